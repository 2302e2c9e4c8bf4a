#pragma once

#include "engine/core/Component.h"
#include "game/core/SoundManager.h"

// On a settings slider: starts at the current value of its sound type.
class SoundSliderController : public engine::Component {
public:
    void Awake() override;

    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;
};

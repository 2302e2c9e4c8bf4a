#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/core/SoundManager.h"

namespace engine::ui {
class Slider;
class Toggle;
} // namespace engine::ui

// Next to a settings toggle of one sound type: the toggle is on exactly while the type's value
// is above 0; checking it gives the value back (0.5 from silence), unchecking silences it.
class SoundButtonToggle : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Start() override;

    void ToggleAction(bool isChecked);
    void ValueChanged(float value);

    engine::Ptr<engine::ui::Slider> ValueSlider;
    SoundManager::SoundType Type = SoundManager::SoundType::Sound;
};

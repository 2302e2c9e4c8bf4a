#pragma once

#include "engine/core/Component.h"

// Re-announces the stored volumes when a scene starts, so listeners that came with the
// scene pick up the player's settings; also the target of volume controls in the scene.
class LocalSoundManager : public engine::Component {
public:
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
};

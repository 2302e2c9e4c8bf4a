#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"

namespace engine {
class GameObject;
}

namespace Game::Character::Modes {

// The camera of the player's shark: behind and above it, tilted with its pitch, looking at a
// point above it and pulled back along the view as far as the way is free. Its numbers are
// the SharkConfig on its object.
class SharkCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::Shark; }
    void Init() override;
    void OnActivate() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    bool dbgRing = false;

protected:
    void ReadConfig();

    engine::Ptr<engine::GameObject> debugRing;
    engine::Vector3 offset;
    float distance = 0.0f;
    float cameraFolloOffset = 0.0f;
    float collisionDistance = 0.0f;
};

} // namespace Game::Character::Modes

#pragma once

#include "engine/core/Ptr.h"
#include "game/missions/Cutscene.h"

namespace engine {
class Transform;
}
namespace Game::Character::Modes {
class CameraMode;
}

namespace Game::GlobalComponent {

// Holds the camera at CameraPosition looking at the player, in a camera mode of its own.
// When the next frame holds the camera too, the game's mode does not come back in between.
class CustscenCameraControl : public Cutscene {
public:
    void StartScene() override;
    void EndScene(bool isCheck) override;
    void LateUpdate() override;

    // The template of the mode taken from the pool while the camera is held.
    engine::Ptr<Game::Character::Modes::CameraMode> CameraMode;
    engine::Ptr<engine::Transform> Target;
    engine::Ptr<engine::Transform> CameraPosition;

private:
    void Place();

    engine::Ptr<engine::Transform> cameraTransform;
    engine::Ptr<Game::Character::Modes::CameraMode> mode;
    bool isChangeMode = false;
};

} // namespace Game::GlobalComponent

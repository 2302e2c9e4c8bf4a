#pragma once

#include "engine/core/Ptr.h"
#include "game/camera/CameraMode.h"

namespace engine {
class GameObject;
}

namespace Game::Character::Modes {

// The camera of a shop stand: glides toward a viewpoint 2 m to the left of the shown item,
// looking at it. It has no configuration.
class ShopCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::Shop; }
    void Init() override;
    // Stores the target and places the viewpoint beside it again.
    void SetCameraTarget(engine::Transform* target) override;
    // A shop has no configuration modes.
    void SetCameraConfigMode(const std::string& modeName) override;
    void GameUpdate() override;

    // The share of the remaining way covered per frame at 60 frames per second.
    float CameraSpeed = 0.01f;

protected:
    void PlaceViewpoint();

    engine::Ptr<engine::GameObject> positionFinder;
};

} // namespace Game::Character::Modes

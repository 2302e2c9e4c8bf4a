#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Camera;
}

namespace Game::Character {

// The hub of the camera rig. For now only the game camera; the modes come with the camera.
class CameraManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static CameraManager* Instance();

    void Awake() override;

    // Filled on creation when empty: the camera on the manager's object, else the main one.
    engine::Ptr<engine::Camera> VelixCamera;

private:
    static engine::Ptr<CameraManager> instance;
};

} // namespace Game::Character

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
namespace Game::Character {
class CameraManager;
}

namespace Game::Character::Examples {

// Takes the camera's body away and brings it back where it last stood: Despawn destroys it
// and leaves the camera without a mode, Spawn creates it from the template, makes it the
// camera target and starts the camera's start mode.
class SpawnDespawn : public engine::Component {
public:
    void Start() override;

    void Spawn();
    void Despawn();

    engine::Ptr<engine::GameObject> CharacterControllerPrefab;
    engine::Ptr<engine::GameObject> CharacterControllerCurrent;
    engine::Ptr<CameraManager> cameraManager;
    engine::Vector3 position;
};

} // namespace Game::Character::Examples

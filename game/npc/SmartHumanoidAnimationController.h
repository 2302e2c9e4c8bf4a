#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

class BaseNPC;
namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine
namespace Game::Character::CharacterController {
class HitEntity;
}

// The body driver of a combat brain, on the brain's own object. For now it takes the NPC's
// body when the brain starts and spawns the smash blast; walking and the animator come with
// the combat brain.
class SmartHumanoidAnimationController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    void Init(BaseNPC* npc);
    // Gives the body back with gravity and root motion on.
    void DeInit();

    // The blast one metre ahead, owned by `owner`, sparing `ignoredObjects`. Nothing without
    // a blast template.
    void Smash(HitEntity* owner, const std::vector<engine::GameObject*>& ignoredObjects);

    // The smash blast's template (an Explosion); none on NPCs that do not smash.
    engine::Ptr<engine::GameObject> SmashPrefab;

    engine::Ptr<engine::Animator> controlledAnimator;
    engine::Ptr<engine::Rigidbody> rbody;
    engine::Ptr<engine::Transform> rootTransform;
};

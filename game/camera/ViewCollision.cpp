#include "game/camera/ViewCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/camera/IgnoreCollision.h"
#include "game/camera/TransparentCollision.h"

namespace Game::Character::Collision {

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const engine::Collider& collider,
                                                               std::string_view ignoreTag,
                                                               std::string_view transparentTag) {
    if (collider.isTrigger()) {
        return CollisionClass::Trigger;
    }
    const engine::GameObject* object = collider.gameObject();
    const auto* ignore = object->GetComponent<IgnoreCollision>();
    if ((ignore != nullptr && ignore->IsWorkingForCurrentCamera()) ||
        object->CompareTag(ignoreTag)) {
        return CollisionClass::Ignore;
    }
    if (object->GetComponent<TransparentCollision>() != nullptr ||
        object->CompareTag(transparentTag)) {
        return CollisionClass::IgnoreTransparent;
    }
    return CollisionClass::Collision;
}

} // namespace Game::Character::Collision

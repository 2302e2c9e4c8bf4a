#pragma once

#include <string_view>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Game::Character::Collision {

// Base of the camera's distance algorithms; here the classification they share.
class ViewCollision {
public:
    enum class CollisionClass {
        Collision = 0,         // solid: blocks the camera
        Trigger = 1,           //
        Ignore = 2,            //
        IgnoreTransparent = 3, // does not block, is faded
    };

    virtual ~ViewCollision() = default;

    // First match wins: a trigger; an object with a working IgnoreCollision or the ignore
    // tag; an object with a TransparentCollision or the transparent tag; else solid.
    [[nodiscard]] static CollisionClass GetCollisionClass(const engine::Collider& collider,
                                                          std::string_view ignoreTag,
                                                          std::string_view transparentTag);
};

} // namespace Game::Character::Collision

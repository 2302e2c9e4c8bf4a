#pragma once

#include <memory>

namespace engine {

namespace detail {
class PhysicsWorldImpl;
}

// The physics state of one engine world, kept as a world service: made on first use, it
// steps Bullet once per fixed step (after the fixed hooks) and then runs the contact and
// trigger callbacks. Components and Physics reach it; game code does not need to.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics, made when missing.
    [[nodiscard]] static PhysicsWorld& Get();
    // The current world's physics, or null (no world, or nothing physical yet).
    [[nodiscard]] static PhysicsWorld* Find();

    [[nodiscard]] detail::PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

} // namespace engine

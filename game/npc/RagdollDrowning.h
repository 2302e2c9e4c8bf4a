#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

// Keeps a ragdoll lying in water afloat at the surface, drifting little; a ragdoll out of the
// player's sight goes back to its pool.
class RagdollDrowning : public engine::Component {
public:
    // Whether the player sees the object; the game installs it at start-up (without it every
    // ragdoll counts as seen).
    using SightTest = bool (*)(const engine::Transform* target);

    static constexpr float FloatingForсe = 1100.0f;
    static constexpr float ClampVelocity = 0.5f;

    static void InstallSightTest(SightTest test);

    void FixedUpdate() override;
    void OnDisable() override;

    // Armed at the water's height with the hips' body, which stops moving.
    void Init(engine::Transform* hips, float hight);

    float waterHight = 0.0f;
    engine::Ptr<engine::Rigidbody> hips;
    bool isInit = false;
};

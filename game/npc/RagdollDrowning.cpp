/*
 * Floats a ragdoll by its hips body. Init arms it with a water height, each physics step then
 * pushes and eases the hips toward that height while limiting drift and spin, and disabling it
 * disarms it until the next Init. A sight test shared by all instances can end this early by
 * sending the whole ragdoll back to the pool.
 */
#include "game/npc/RagdollDrowning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"

namespace {

RagdollDrowning::SightTest installedSightTest = nullptr;

} // namespace

void RagdollDrowning::InstallSightTest(SightTest test) {
    installedSightTest = test;
}

void RagdollDrowning::Init(engine::Transform* hipsTransform, float hight) {
    isInit = true;
    waterHight = hight;
    // A null transform, or one without a rigid body, leaves this empty, and FixedUpdate then does
    // nothing.
    hips = hipsTransform != nullptr ? hipsTransform->GetComponent<engine::Rigidbody>() : nullptr;
    if (engine::Rigidbody* body = hips.get()) {
        body->SetVelocity(engine::Vector3::zero);
    }
}

void RagdollDrowning::OnDisable() {
    isInit = false;
}

void RagdollDrowning::FixedUpdate() {
    engine::Rigidbody* body = hips.get();
    if (!isInit || body == nullptr) {
        return;
    }
    if (installedSightTest != nullptr && !installedSightTest(transform())) {
        // The ragdoll it keeps afloat, whichever of its objects carries this.
        PoolManager::Instance().ReturnToPool(transform()->root()->gameObject());
        return;
    }
    engine::Transform* t = body->transform();
    // The push grows with the distance and reverses above the surface: 0.5 under water gives 1100
    // * 0.5 = 550 upward, 0.5 above it 550 downward.
    body->AddForce(engine::Vector3::up * (FloatingForсe * (waterHight - t->position().y)));
    engine::Vector3 velocity = body->velocity();
    velocity.x = engine::Mathf::Clamp(velocity.x, -ClampVelocity, ClampVelocity);
    velocity.z = engine::Mathf::Clamp(velocity.z, -ClampVelocity, ClampVelocity);
    body->SetVelocity(velocity);
    engine::Vector3 spin = body->angularVelocity();
    spin.y = 0.0f;
    body->SetAngularVelocity(spin);
    engine::Vector3 position = t->position();
    // Closes at most one unit per second and stops at the surface instead of overshooting.
    position.y = engine::Mathf::MoveTowards(position.y, waterHight, engine::Time::deltaTime());
    t->SetPosition(position);
}

/*
 * Turns hits and collisions on one ragdoll bone into damage for a shared RagdollStatus. OnHit
 * scales the damage for the bone, hands it to the status and then has the status push every body
 * of the ragdoll, while OnCollisionEnter reports the impact speed itself as damage. RdStatus must
 * be set for either path to do anything: RagdollStatus::Init sets it along with the multiplier and
 * root, and RagdollStatus::DeInit clears it.
 */
#include "game/characters/RagdollDamageReciever.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RagdollStatus.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollWakeUper.h"

#include <algorithm>

void RagdollDamageReciever::Awake() {
    HitEntity::Awake();
    // The layer numbers are static, so the first bone to wake looks them up for the others too.
    if (TerrainLayerNumber == -1) {
        TerrainLayerNumber = engine::LayerMask::NameToLayer("Terrain");
        SimpleStaticObjectLayerNumber = engine::LayerMask::NameToLayer("SimpleStaticObject");
        ComplexStaticObjectLayerNumber = engine::LayerMask::NameToLayer("ComplexStaticObject");
        WaterLayerNumber = engine::LayerMask::NameToLayer("Water");
    }
    if (!rigidBody) {
        rigidBody = GetComponent<engine::Rigidbody>();
    }
}

engine::Rigidbody* RagdollDamageReciever::BodyPartRigidbody() const {
    return rigidBody.get();
}

float RagdollDamageReciever::Magnitude() const {
    const engine::Rigidbody* body = rigidBody.get();
    return body != nullptr ? body->velocity().magnitude() : 0.0f;
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage,
                                  const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                                  float defenceReduction) {
    RagdollStatus* status = RdStatus.get();
    if (status == nullptr) {
        return;
    }
    // With the head multiplier of 5, a hit of 10 reaches the status as 50.
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector,
                  defenceReduction);
    // The push follows the hit itself, not the bone's damage factor: a head shot hurts more
    // but does not fling the body further.
    if (engine::Rigidbody* body = rigidBody.get()) {
        // The cap limits the push and not the damage: a hit of 40 counts as 15 and gives 15 / 20 =
        // 0.75, one of 10 gives 0.5.
        status->ApplyForce(body, hitVector.normalized() *
                                     (std::min(damage, MaxVelocityCounter) / AppliedForceReducer));
    }
    SpecifficEffect(hitPos);
}

void RagdollDamageReciever::OnCollisionEnter(const engine::Collision& collision) {
    RagdollStatus* status = RdStatus.get();
    const engine::Collider* other = collision.collider();
    if (status == nullptr || other == nullptr || collision.contactCount() == 0) {
        return;
    }
    const engine::GameObject* root = rootParent.get();
    // Bones of the same ragdoll touch each other all the time, and those contacts must not count
    // as impacts.
    if (root != nullptr && other->transform()->IsChildOf(root->transform())) {
        return;
    }
    const int layer = other->gameObject()->layer();
    if (layer == TerrainLayerNumber || layer == SimpleStaticObjectLayerNumber ||
        layer == ComplexStaticObjectLayerNumber) {
        // Ground and static objects hurt only while the controller is in the Ragdolled state; in
        // other states the contact is dropped.
        const RagdollWakeUper* controller = status->wakeUper.get();
        if (controller == nullptr || controller->CurrentState != RagdollState::Ragdolled) {
            return;
        }
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    // Only the speed along the normal counts: 10 straight on gives 10, but 10 at 60 degrees from
    // the normal gives 5, which is below the threshold of 6.
    const float impact = engine::Vector3::Dot(collision.relativeVelocity(), contact.normal);
    // Only an impact hurts: a separating contact must never heal the ragdoll.
    if (impact < OnCollisionKnockingTreshold) {
        return;
    }
    if (status->Faction == Game::Character::CharacterController::Faction::Player &&
        layer == CharacterLayerNumber) {
        return;
    }
    // This goes straight to the status, so neither DamageMultiplier nor the push applies: an
    // impact of 8 on the head is reported as 8, not 40.
    status->OnHit(DamageType::Collision, nullptr, impact, contact.point,
                  contact.normal.normalized(), 0.0f);
}

void RagdollDamageReciever::DeInit() {
    if (engine::GameObject* sensor = RecieverSensor.get()) {
        PoolManager::Instance().ReturnToPool(sensor);
        // With the handle cleared, a second DeInit cannot return the same sensor to the pool
        // twice.
        RecieverSensor = nullptr;
    }
}

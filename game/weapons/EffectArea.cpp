/*
 * Keeps a list of the colliders inside a trigger volume between activation and deactivation.
 * Activate switches the trigger on and fills the list at once from an overlap query shaped like
 * it; after that the enter and exit callbacks keep the list current. FixedUpdate ends a timed area
 * when its duration has passed, while a permanent one follows the enabling of its component. Both
 * ways of filling the list go through UpdateAffectedColliders, which drops nulls, ignored
 * colliders and duplicates.
 */
#include "game/weapons/EffectArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/weapons/BaseFX.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool Contains(const std::vector<engine::Ptr<engine::Collider>>& list,
              const engine::Collider* collider) {
    return std::any_of(list.begin(), list.end(),
                       [collider](const auto& listed) { return listed.get() == collider; });
}

// The radius of a sphere or capsule takes the largest axis, whatever its sign: a scale of (1, -3,
// 2) gives 3.
float LargestScale(const engine::Vector3& scale) {
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

} // namespace

void EffectArea::Awake() {
    if (!TriggerCollider) {
        TriggerCollider = GetComponent<engine::Collider>();
    }
    // Off until Activate and off again after Deactivate, so the volume senses only while the area
    // is active.
    if (engine::Collider* trigger = TriggerCollider.get()) {
        trigger->SetIsTrigger(true);
        trigger->SetEnabled(false);
    }
    if (BaseFX* effects = VisualEffects.get()) {
        effects->EffectDuration = EffectDuration;
        effects->StartEffect();
    }
}

void EffectArea::OnEnable() {
    // A timed area does nothing here: it waits for an explicit Activate.
    if (IsPermanent()) {
        Activate();
    }
}

void EffectArea::OnDisable() {
    if (IsPermanent()) {
        Deactivate();
    }
}

void EffectArea::FixedUpdate() {
    // With an EffectDuration of 2 and an activation at time 10, the area ends on the first physics
    // step at time 12 or later. Deactivate is virtual, so a derived area's own clean-up runs too.
    if (effectIsActive && !IsPermanent() &&
        engine::Time::time() - activationTime >= EffectDuration) {
        Deactivate();
    }
}

void EffectArea::Activate() {
    if (effectIsActive) {
        return;
    }
    effectIsActive = true;
    activationTime = engine::Time::time();
    engine::Collider* trigger = TriggerCollider.get();
    if (trigger != nullptr) {
        trigger->SetEnabled(true);
        // Colliders already inside are listed now instead of waiting for an enter callback; one
        // that is reported both ways is still listed once.
        UpdateAffectedColliders(CheckTrigger(trigger), false);
    }
    // Comes after the list is filled, because its debug line names the listed colliders.
    StartEffect();
    if (BaseFX* effects = VisualEffects.get()) {
        effects->StartEffect();
    }
}

void EffectArea::Activate(HitEntity* initiator) {
    // Stored before the virtual Activate, so overrides can already read it. On an area that is
    // already active the initiator changes while the timer runs on.
    areaInitiator = EntityHandle(initiator);
    Activate();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) {
        return;
    }
    if (engine::Collider* trigger = TriggerCollider.get()) {
        trigger->SetEnabled(false);
    }
    // Emptied directly, without relying on exit callbacks once the trigger is off. The initiator
    // and the ignore list stay as they are.
    affectedColliders.clear();
    effectIsActive = false;
    StopEffect();
    if (BaseFX* effects = VisualEffects.get()) {
        effects->StopEffect();
    }
}

void EffectArea::StartEffect() {
    if (!DebugLog || !GameManager::ShowDebugs) {
        return;
    }
    std::string names;
    for (const auto& listed : affectedColliders) {
        if (const engine::Collider* collider = listed.get()) {
            names += collider->name() + " ";
        }
    }
    engine::Log::Info("Effect area started on: " + names);
}

std::vector<engine::Collider*> EffectArea::CheckTrigger(engine::Collider* sensorCollider) const {
    std::vector<engine::Collider*> found;
    if (sensorCollider == nullptr) {
        return found;
    }
    // The shape's centre is local, so TransformPoint brings it into the world, while radii and box
    // sizes are scaled by hand. A sensor of another shape finds nothing.
    const engine::Transform* place = sensorCollider->transform();
    const engine::Vector3 scale = place->lossyScale();
    const int mask = AffectedLayers.value;
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(sensorCollider)) {
        found = engine::Physics::OverlapSphere(place->TransformPoint(sphere->center()),
                                               sphere->radius() * LargestScale(scale), mask);
    } else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(sensorCollider)) {
        // The query takes half sizes, and fabs keeps them positive on a mirrored object: a size of
        // 4 under a scale of -0.5 gives 1.
        const engine::Vector3 half(box->size().x * std::fabs(scale.x) * 0.5f,
                                   box->size().y * std::fabs(scale.y) * 0.5f,
                                   box->size().z * std::fabs(scale.z) * 0.5f);
        found = engine::Physics::OverlapBox(place->TransformPoint(box->center()), half,
                                            place->rotation(), mask);
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(sensorCollider)) {
        engine::Vector3 axis;
        axis[capsule->direction()] = 1.0f;
        const float radius = capsule->radius();
        // Distance from the centre to the centre of each end cap: height 4 and radius 1 give 2 - 1
        // = 1. A height below the diameter gives 0, so both ends meet and the query is a sphere.
        const float reach = std::max(capsule->height() * 0.5f - radius, 0.0f);
        const engine::Vector3 centre = capsule->center();
        found = engine::Physics::OverlapCapsule(place->TransformPoint(centre - axis * reach),
                                                place->TransformPoint(centre + axis * reach),
                                                radius * LargestScale(scale), mask);
    }
    // The sensor itself may be among the results, and an area must not list its own trigger.
    std::erase(found, sensorCollider);
    return found;
}

void EffectArea::SetIgnorable(const std::vector<engine::Collider*>& colliders) {
    ignoreColliders.assign(colliders.begin(), colliders.end());
}

bool EffectArea::IsListed(const engine::Collider* collider) const {
    return Contains(affectedColliders, collider);
}

void EffectArea::UpdateAffectedColliders(engine::Collider* collider, bool remove) {
    if (collider == nullptr) {
        return;
    }
    if (remove) {
        std::erase_if(affectedColliders,
                      [collider](const auto& listed) { return listed.get() == collider; });
        return;
    }
    // The ignore list is applied only on the way in: SetIgnorable does not take out a collider
    // that is already listed.
    if (!Contains(ignoreColliders, collider) && !IsListed(collider)) {
        affectedColliders.emplace_back(collider);
    }
}

void EffectArea::UpdateAffectedColliders(const std::vector<engine::Collider*>& colliders,
                                         bool remove) {
    for (engine::Collider* collider : colliders) {
        UpdateAffectedColliders(collider, remove);
    }
}

void EffectArea::OnTriggerEnter(engine::Collider* other) {
    // The layer number selects one bit of the mask, so layer 3 tests the value 8. This keeps the
    // callbacks to the same layers as the overlap query.
    if (other != nullptr && (AffectedLayers.value & (1 << other->gameObject()->layer())) != 0) {
        UpdateAffectedColliders(other, false);
    }
}

void EffectArea::OnTriggerExit(engine::Collider* other) {
    if (other != nullptr && (AffectedLayers.value & (1 << other->gameObject()->layer())) != 0) {
        UpdateAffectedColliders(other, true);
    }
}

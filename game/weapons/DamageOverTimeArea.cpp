/*
 * Deals damage at a fixed period to the entities inside a growing area. Trigger events and
 * activation turn colliders into entities and keep them in one list without duplicates or ignored
 * ones. While the area is active, FixedUpdate hits everyone on that list when a tic is due, then
 * drops the dead and the vanished.
 */
#include "game/weapons/DamageOverTimeArea.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/weapons/WeaponHooks.h"

#include <algorithm>

namespace {

// Compares the entity behind each handle; one whose entity is gone gives null and so does not
// match a real entity.
bool Contains(const std::vector<EntityHandle>& list, const DamageOverTimeArea::HitEntity* entity) {
    return std::any_of(list.begin(), list.end(),
                       [entity](const EntityHandle& listed) { return listed.get() == entity; });
}

} // namespace

void DamageOverTimeArea::FixedUpdate() {
    // Runs first, so a change it makes to the active state already counts for the tic below.
    EffectGrowingArea::FixedUpdate();
    const float now = engine::Time::time();
    if (IsActive() && now - lastTicTime >= TicPeriod) {
        HitThemAll();
        // Counted from this step, not from when the tic was due, so missed tics are not made up.
        // With a period of 0.5, a tic due at 1.00 but dealt at 1.01 puts the next at 1.51.
        lastTicTime = now;
    }
}

void DamageOverTimeArea::Activate() {
    if (IsActive()) {
        return;
    }
    EffectGrowingArea::Activate();
    // Due at once: the first tic falls on the first physics step after activation.
    lastTicTime = activationTime - TicPeriod;
    // Lists those whose colliders the base already holds, as they may bring no new enter event.
    UpdateAffectedHitEntities();
}

void DamageOverTimeArea::Deactivate() {
    if (!IsActive()) {
        return;
    }
    EffectGrowingArea::Deactivate();
    affectedHitEntities.clear();
}

void DamageOverTimeArea::OnTriggerEnter(engine::Collider* other) {
    EffectGrowingArea::OnTriggerEnter(other);
    // Entities are listed even while the area is inactive; the duplicate check keeps Activate from
    // adding them again.
    UpdateAffectedHitEntities(WeaponHooks::Get().VictimOf(other), false);
}

void DamageOverTimeArea::OnTriggerExit(engine::Collider* other) {
    EffectGrowingArea::OnTriggerExit(other);
    UpdateAffectedHitEntities(WeaponHooks::Get().VictimOf(other), true);
}

void DamageOverTimeArea::SetIgnorable(const std::vector<HitEntity*>& entities) {
    // Replaces the former ignore list and applies to later additions; entities already listed
    // stay.
    ignoreHitEntities.clear();
    for (HitEntity* entity : entities) {
        ignoreHitEntities.emplace_back(entity);
    }
}

bool DamageOverTimeArea::IsListed(const HitEntity* entity) const {
    return Contains(affectedHitEntities, entity);
}

void DamageOverTimeArea::UpdateAffectedHitEntities(HitEntity* entity, bool remove) {
    if (entity == nullptr) {
        return;
    }
    if (remove) {
        std::erase_if(affectedHitEntities,
                      [entity](const EntityHandle& listed) { return listed.get() == entity; });
        return;
    }
    if (!Contains(ignoreHitEntities, entity) && !IsListed(entity)) {
        affectedHitEntities.emplace_back(entity);
    }
}

void DamageOverTimeArea::UpdateAffectedHitEntities(const std::vector<HitEntity*>& entities,
                                                   bool remove) {
    for (HitEntity* entity : entities) {
        UpdateAffectedHitEntities(entity, remove);
    }
}

void DamageOverTimeArea::UpdateAffectedHitEntities() {
    const WeaponHooks& hooks = WeaponHooks::Get();
    for (const auto& listed : affectedColliders) {
        UpdateAffectedHitEntities(hooks.VictimOf(listed.get()), false);
    }
}

void DamageOverTimeArea::HitThemAll() {
    const WeaponHooks& hooks = WeaponHooks::Get();
    // A copy: a hit may end in a death that changes what is listed.
    const std::vector<EntityHandle> victims = affectedHitEntities;
    for (const EntityHandle& handle : victims) {
        HitEntity* victim = handle.get();
        const engine::Component* body = victim != nullptr ? hooks.ComponentOf(victim) : nullptr;
        // A switched-off body is spared this tic but stays listed, so it is hit again once it is
        // back.
        if (body == nullptr || !body->isActiveAndEnabled()) {
            continue;
        }
        // The tic lands where the victim stands, so its blood shows there.
        hooks.ApplyHit(victim, DamageType, areaInitiator.get(), DamagePerTic,
                       body->transform()->position(), engine::Vector3::zero, 0.0f);
    }
    // Done after the loop, so those killed by this tic are dropped at once.
    std::erase_if(affectedHitEntities, [&hooks](const EntityHandle& listed) {
        HitEntity* entity = listed.get();
        return entity == nullptr || hooks.IsDead(entity);
    });
}

/*
 * Turns contacts of a melee collider into damage events on its weapon. Init comes first, since it
 * supplies the weapon and owner that OnTriggerEnter reads; SetAttackStatus then switches the
 * collider and, on opening, forgets earlier victims.
 */
#include "game/weapons/MeleeDamageTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponHooks.h"

#include <algorithm>

void MeleeDamageTrigger::Init(MeleeWeapon* weapon) {
    parentWeapon = weapon;
    if (!DamageTrigger) {
        DamageTrigger = GetComponent<engine::Collider>();
    }
    owner = WeaponHooks::Get().OwnerOf(this);
}

void MeleeDamageTrigger::SetAttackStatus(bool on) {
    if (engine::Collider* trigger = DamageTrigger.get()) {
        trigger->SetEnabled(on);
    }
    if (on) {
        hitedObjectsList.clear();
    }
}

void MeleeDamageTrigger::OnTriggerEnter(engine::Collider* other) {
    const WeaponHooks& hooks = WeaponHooks::Get();
    HitEntity* victim = hooks.VictimOf(other);
    // An entity can have several colliders; comparing entities keeps a second one from hurting it
    // again.
    if (victim == nullptr || victim == owner ||
        std::find(hitedObjectsList.begin(), hitedObjectsList.end(), victim) !=
            hitedObjectsList.end()) {
        return;
    }
    if (DebugLog && GameManager::ShowDebugs) {
        engine::Log::Info("Boom");
    }
    if (hooks.AreFriendly(owner, victim)) {
        // A friend isn't recorded as hit, so friendship is asked again at its next contact.
        return;
    }
    MeleeWeapon* weapon = parentWeapon.get();
    const engine::Vector3 position = transform()->position();
    if (weapon != nullptr) {
        // The hit pushes from the trigger towards the victim's aim point, whichever way the blade
        // moves.
        const engine::Vector3 hitVector = (hooks.AimPointOf(victim) - position).normalized();
        weapon->InflictDamageEvent.Invoke(weapon, owner, victim, position, hitVector, 0.0f);
        weapon->PlayHitSound(position);
    }
    hitedObjectsList.push_back(victim);
}

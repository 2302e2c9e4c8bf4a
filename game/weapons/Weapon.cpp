/*
 * Supplies what every kind of weapon shares: fallback values, the owner, the cooldown and sounds.
 * The attack forms do nothing here, so a kind ignores the forms it doesn't override.
 */
#include "game/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "game/core/PointSoundManager.h"
#include "game/weapons/WeaponHooks.h"

// The component handle tells whether the entity still exists, which the raw pointer can't.
EntityHandle::EntityHandle(HitEntity* entity)
    : entity(entity), body(WeaponHooks::Get().ComponentOf(entity)) {}

void Weapon::Start() {
    if (AttackDistance <= 0.0f) {
        AttackDistance =
            Archetype == WeaponArchetype::Ranged || Archetype == WeaponArchetype::Grenade
                ? WeaponHooks::Get().FarClip()
                : 1.0f;
    }
    if (Damage <= 0.0f) {
        Damage = 1.0f;
    }
    if (AttackDelay <= 0.0f) {
        AttackDelay = 1.0f;
    }
}

void Weapon::Init() {
    SetWeaponOwner(WeaponHooks::Get().OwnerOf(this));
}

void Weapon::Attack(HitEntity*) {}

void Weapon::Attack(HitEntity*, const engine::Vector3&) {}

void Weapon::Attack(HitEntity*, HitEntity*) {}

bool Weapon::IsOnCooldown() const {
    // With a delay of 0.5, an attack at 10.0 counts as cooling down until 10.5, where the
    // difference is no longer below the delay.
    return engine::Time::time() - lastAttackTime < AttackDelay;
}

void Weapon::PlayHitSound(const engine::Vector3& hitPosition) const {
    if (PointSoundManager* sounds = PointSoundManager::Instance(); sounds != nullptr && SoundHit) {
        sounds->Play3DSoundOnPoint(hitPosition, SoundHit);
    }
}

void Weapon::PlaySound(engine::AudioSource* source,
                       const std::shared_ptr<engine::AudioClip>& clip) {
    if (source != nullptr && clip) {
        source->PlayOneShot(clip);
    }
}

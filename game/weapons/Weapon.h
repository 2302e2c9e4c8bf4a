#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/shop/AmmoTypes.h"
#include "game/weapons/DamageType.h"
#include "game/weapons/WeaponNameList.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Sprite;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
}

enum class WeaponArchetype { Ranged = 0, Grenade = 1, Melee = 2 };

// Decides the slot a weapon goes into.
enum class WeaponTypes {
    None = -1,
    Melee = 0,
    Pistol = 1,
    Rifle = 2,
    Heavy = 3,
    Shotgun = 4,
    SMG = 5
};

// An entity a weapon keeps: read as none once its object is gone.
class EntityHandle {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    EntityHandle() = default;
    explicit EntityHandle(HitEntity* entity);

    [[nodiscard]] HitEntity* get() const { return body ? entity : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    HitEntity* entity = nullptr;
    engine::Ptr<engine::Component> body;
};

// A weapon of any holder: the player, an NPC or a vehicle. It never applies damage itself:
// each hit goes to InflictDamageEvent and each attack to PerformAttackEvent, which the holder
// sets (Clear, then Add) when it takes the weapon and clears when it puts it away; other
// listeners add themselves to the ranged weapons' AfterAttackEvent.
class Weapon : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using AttackEvent = engine::Delegate<void(Weapon* weapon)>;
    using DamageEvent = engine::Delegate<void(
        Weapon* weapon, HitEntity* owner, HitEntity* victim, const engine::Vector3& hitPos,
        const engine::Vector3& hitVector, float defenceReduction)>;

    // The start defaults: a reach, a damage and a delay left at 0 or below.
    void Start() override;
    // Each time the holder makes the weapon current: finds the owner.
    virtual void Init();
    // When the holder puts the weapon away.
    virtual void DeInit() {}
    virtual void Attack(HitEntity* owner);
    virtual void Attack(HitEntity* owner, const engine::Vector3& direction);
    virtual void Attack(HitEntity* owner, HitEntity* victim);

    // Fewer than AttackDelay seconds since the last attack.
    [[nodiscard]] bool IsOnCooldown() const;
    void PlayHitSound(const engine::Vector3& hitPosition) const;
    static void PlaySound(engine::AudioSource* source,
                          const std::shared_ptr<engine::AudioClip>& clip);
    void PlayAttackSound(engine::AudioSource* source) const { PlaySound(source, SoundAttack); }

    [[nodiscard]] HitEntity* WeaponOwner() const { return weaponOwner.get(); }
    void SetWeaponOwner(HitEntity* owner) { weaponOwner = EntityHandle(owner); }

    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Melee;
    WeaponTypes Type = WeaponTypes::None;
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    // Metres; 0 or less: the camera's far clip for guns, 1 for melee.
    float AttackDistance = 0.0f;
    float Damage = 0.0f;
    Game::Character::CharacterController::DamageType WeaponDamageType =
        Game::Character::CharacterController::DamageType::Bullet;
    float DefenceIgnorence = 0.0f;
    // Seconds between two attacks.
    float AttackDelay = 0.0f;
    std::shared_ptr<engine::AudioClip> SoundAttack;
    std::shared_ptr<engine::AudioClip> SoundHit;
    // The HUD's icon.
    std::shared_ptr<engine::Sprite> image;
    bool Unique = false;
    // The visible model parts (a big gun shows them only while in use).
    std::vector<engine::Ptr<engine::GameObject>> WeaponObjects;
    engine::Vector2 AimOffset;
    // Game time of the last attack; far in the past until the first.
    float lastAttackTime = -1.0e6f;
    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

protected:
    EntityHandle weaponOwner;
};

/*
 * Answers the weapons' questions about bodies, the player, aiming and friendship by asking the
 * game's managers and components. A weapon finds its owner, casts a shot through TargetManager,
 * gets back a plain ShotResult, and applies damage through ApplyHit. The class keeps no state:
 * managers are looked up on each call, so a player switched in PlayerManager is seen at once. When
 * a manager or body is absent, most queries fall back to a neutral answer such as null, false,
 * zero or the base class's default.
 */
#include "game/combat/CombatWeaponHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/EffectManager.h"
#include "game/camera/FireKick.h"
#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/RagdollDamageReciever.h"
#include "game/characters/RagdollStatus.h"
#include "game/characters/StatsManager.h"
#include "game/characters/TargetManager.h"
#include "game/npc/EntityManager.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <memory>

namespace {

using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;
using PlayerBody = Game::Character::CharacterController::Player;
using Game::Character::CharacterController::Relations;

// The const is dropped so that one helper serves both the read-only queries and the calls that
// change stamina. Null and non-players both give null.
PlayerBody* AsPlayer(const HitEntity* entity) {
    return dynamic_cast<PlayerBody*>(const_cast<HitEntity*>(entity));
}

// The entity handle becomes a raw pointer here, so the result should be used at once and not
// stored past the entity's life. HitObject can be true with a null HitEntity, when the shot met
// something that is no entity.
ShotResult FromCast(const CastResult& cast) {
    ShotResult result;
    result.Enemy = cast.TargetType == TargetType::Enemy;
    result.HitEntity = cast.HitEntity.get();
    result.HitPosition = cast.HitPosition;
    result.HitVector = cast.HitVector;
    result.RayLength = cast.RayLength;
    result.HitObject = static_cast<bool>(cast.TargetObject);
    return result;
}

// With no factions manager nobody counts as friendly.
bool Friendly(Faction a, Faction b) {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    return factions != nullptr && factions->GetRelations(a, b) == Relations::Friendly;
}

} // namespace

// The base class takes ownership of the hooks made here.
void CombatWeaponHooks::Install() {
    WeaponHooks::Install(std::make_unique<CombatWeaponHooks>());
}

engine::Component* CombatWeaponHooks::ComponentOf(HitEntity* entity) const {
    return entity;
}

// Searches up the hierarchy from the weapon. If the nearest entity is a body part, the body it
// reroutes to is the owner, so that hits are credited to the whole character. Null if that link is
// empty.
HitEntity* CombatWeaponHooks::OwnerOf(const engine::Component* weapon) const {
    HitEntity* owner = weapon != nullptr ? weapon->GetComponentInParent<HitEntity>() : nullptr;
    if (const auto* part = dynamic_cast<const BodyPartDamageReciever*>(owner)) {
        return part->RerouteEntity.get();
    }
    return owner;
}

// Asks the component's own object alone and does not follow body parts, unlike OwnerOf and
// VictimOf.
HitEntity* CombatWeaponHooks::EntityOn(const engine::Component* component) const {
    return component != nullptr ? component->GetComponent<HitEntity>() : nullptr;
}

bool CombatWeaponHooks::IsTransformer(const HitEntity* entity) const {
    const auto* body = dynamic_cast<const Human*>(entity);
    return body != nullptr && body->IsTransformer;
}

// A missing entity counts as not dead, so false does not prove there is a living one.
bool CombatWeaponHooks::IsDead(const HitEntity* entity) const {
    return entity != nullptr && entity->IsDead();
}

void CombatWeaponHooks::ApplyHit(HitEntity* victim,
                                 Game::Character::CharacterController::DamageType type,
                                 HitEntity* owner, float damage, const engine::Vector3& hitPos,
                                 const engine::Vector3& hitVector, float defenceReduction) const {
    if (victim != nullptr) {
        victim->OnHit(type, owner, damage, hitPos, hitVector, defenceReduction);
    }
}

// Damage must land on the entity that holds the health, so both kinds of receiver are swapped for
// what they stand in for: a body part for its RerouteEntity, a ragdoll part for its RdStatus.
// Either link may be empty, so a collider with a receiver can still give null.
HitEntity* CombatWeaponHooks::VictimOf(const engine::Collider* collider) const {
    HitEntity* victim = collider != nullptr ? collider->GetComponentInParent<HitEntity>() : nullptr;
    if (const auto* part = dynamic_cast<const BodyPartDamageReciever*>(victim)) {
        return part->RerouteEntity.get();
    }
    if (const auto* part = dynamic_cast<const RagdollDamageReciever*>(victim)) {
        return part->RdStatus.get();
    }
    return victim;
}

// Null gives the world origin, which looks like a real point; callers need to check the entity
// first.
engine::Vector3 CombatWeaponHooks::AimPointOf(HitEntity* entity) const {
    return entity != nullptr ? entity->transform()->position() + entity->NPCShootVectorOffset()
                             : engine::Vector3::zero;
}

bool CombatWeaponHooks::IsPlayer(const HitEntity* entity) const {
    return AsPlayer(entity) != nullptr;
}

// The null test on entity keeps an unset DefaulPlayer from matching a null entity.
bool CombatWeaponHooks::IsDefaultPlayer(const HitEntity* entity) const {
    const PlayerManager* players = PlayerManager::Instance();
    return entity != nullptr && players != nullptr && players->DefaulPlayer.get() == entity;
}

bool CombatWeaponHooks::IsCurrentWeapon(HitEntity* player, const Weapon* weapon) const {
    PlayerBody* body = AsPlayer(player);
    return body != nullptr && body->CheckIsPlayerWeapon(weapon);
}

// Someone who is not the player reads as having 0 stamina, and ChangeStamina does nothing for
// them.
float CombatWeaponHooks::Stamina(HitEntity* player) const {
    const PlayerBody* body = AsPlayer(player);
    return body != nullptr ? body->stats.stamina.Current : 0.0f;
}

void CombatWeaponHooks::ChangeStamina(HitEntity* player, float amount) const {
    if (PlayerBody* body = AsPlayer(player)) {
        body->stats.stamina.Change(amount);
    }
}

// Anyone but the player gets 0 here, not the neutral 1 that the blasts' PlayerStat gives, so the
// two must not be treated alike.
float CombatWeaponHooks::PlayerStat(HitEntity* player, WeaponStat stat) const {
    const PlayerBody* body = AsPlayer(player);
    if (body == nullptr) {
        return 0.0f;
    }
    using Game::Character::Stats::StatsList;
    switch (stat) {
    case WeaponStat::MeleeWeaponAttackSpeed:
        return body->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    case WeaponStat::ScatterBullets:
        return body->stats.GetPlayerStat(StatsList::ScatterBullets);
    case WeaponStat::MeleeWeaponDamage:
        return body->stats.GetPlayerStat(StatsList::MeleeWeaponDamage);
    }
    // Reached only by a value outside the cases above.
    return 0.0f;
}

HitEntity* CombatWeaponHooks::Player() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->Player.get() : nullptr;
}

// Length of the whole velocity, so falling counts as speed too. Zero when the player has no main
// rigid body.
float CombatWeaponHooks::PlayerSpeed() const {
    auto* body = AsPlayer(Player());
    const engine::Rigidbody* rigidbody = body != nullptr ? body->MainRigidbody() : nullptr;
    return rigidbody != nullptr ? rigidbody->velocity().magnitude() : 0.0f;
}

WeaponController* CombatWeaponHooks::PlayerWeaponController() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->WeaponController.get() : nullptr;
}

WeaponController* CombatWeaponHooks::DefaultPlayerWeaponController() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->DefaultWeaponController.get() : nullptr;
}

// The angle is set before Play so that the effect starts with it.
void CombatWeaponHooks::MakeFireKick(float kickAngle) const {
    using Game::Character::Effects::EffectManager;
    using Game::Character::Effects::FireKick;
    if (EffectManager* effects = EffectManager::Instance()) {
        FireKick* kick = effects->Create<FireKick>();
        kick->KickAngle = kickAngle;
        kick->Play();
    }
}

// A null entity is judged as NoneFaction; the relations table still decides the answer.
bool CombatWeaponHooks::AreFriendly(const HitEntity* a, const HitEntity* b) const {
    return Friendly(a != nullptr ? a->Faction : Faction::NoneFaction,
                    b != nullptr ? b->Faction : Faction::NoneFaction);
}

bool CombatWeaponHooks::CanShoot() const {
    return TargetManager::Instance() != nullptr;
}

// The return value says whether a cast could be made, not whether it hit; what it hit is in
// result. On false, result is left untouched and holds whatever the caller put there.
bool CombatWeaponHooks::ShootFromCamera(HitEntity* owner, const engine::Vector3& scatterVector,
                                        engine::Vector3& shotDirVector, float maxShotDistance,
                                        RangedWeapon* weapon, bool humanoidShoot,
                                        ShotResult& result) const {
    TargetManager* targets = TargetManager::Instance();
    if (targets == nullptr) {
        return false;
    }
    result = FromCast(targets->ShootFromCamera(owner, scatterVector, shotDirVector, maxShotDistance,
                                               weapon, humanoidShoot));
    return true;
}

bool CombatWeaponHooks::ShootFromAt(HitEntity* owner, const engine::Vector3& fromPos,
                                    const engine::Vector3& direction, float maxShootDistance,
                                    ShotResult& result) const {
    TargetManager* targets = TargetManager::Instance();
    if (targets == nullptr) {
        return false;
    }
    result = FromCast(targets->ShootFromAt(owner, fromPos, direction, maxShootDistance));
    return true;
}

bool CombatWeaponHooks::ShootAt(HitEntity* owner, const engine::Vector3& direction,
                                float maxShootDistance, ShotResult& result) const {
    TargetManager* targets = TargetManager::Instance();
    if (targets == nullptr) {
        return false;
    }
    result = FromCast(targets->ShootAt(owner, direction, maxShootDistance));
    return true;
}

// Without a TargetManager the base class supplies the ray.
engine::Ray CombatWeaponHooks::CrosshairRay() const {
    const TargetManager* targets = TargetManager::Instance();
    return targets != nullptr ? targets->GetCameraScreenPointToRay() : WeaponHooks::CrosshairRay();
}

// Looks along the ray for the nearest human other than the owner and tells whether it is a friend.
bool CombatWeaponHooks::FriendOnRay(HitEntity* owner, const engine::Ray& ray,
                                    float distance) const {
    const int layer = engine::LayerMask::NameToLayer("Character");
    // A negative layer means the name is unknown, and shifting by it below would be undefined. For
    // layer 8 the mask would be 1 << 8, that is 256.
    if (owner == nullptr || layer < 0) {
        return false;
    }
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray, distance, 1 << layer);
    // The cast promises no order, and the loop below relies on meeting the nearest hit first.
    std::sort(hits.begin(), hits.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                  return a.distance < b.distance;
              });
    // The first hit that is not the owner settles it. With the owner at 0.5, an enemy at 4 and a
    // friend at 6 the answer is false, as the enemy stands in front. A collider with no Human
    // above it also ends the search with false.
    for (const engine::RaycastHit& hit : hits) {
        const Human* human =
            hit.collider != nullptr ? hit.collider->GetComponentInParent<Human>() : nullptr;
        // The shooter's own body on the line is no friend to spare: the player's camera ray
        // starts behind it.
        if (human == owner) {
            continue;
        }
        return human != nullptr && Friendly(human->Faction, owner->Faction);
    }
    return false;
}

float CombatWeaponHooks::FarClip() const {
    const auto* cameras = Game::Character::CameraManager::Instance();
    const engine::Camera* camera = cameras != nullptr ? cameras->VelixCamera.get() : nullptr;
    return camera != nullptr ? camera->farClipPlane() : WeaponHooks::FarClip();
}

// This registry comes as a reference, so there is no missing-manager case here.
void CombatWeaponHooks::OverallAlarm(HitEntity* disturber, HitEntity* victim,
                                     const engine::Vector3& position, float range) const {
    EntityManager::Instance().OverallAlarm(disturber, victim, position, range);
}

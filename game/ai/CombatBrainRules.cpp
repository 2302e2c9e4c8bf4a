/*
 * Answers the combat brain's questions about targets by looking into the game's own types and
 * managers, so the brain can ask through the rules it was given. Install hands one shared object
 * to the brain and a mask callback to the animation controller. The object holds no state of its
 * own: answers are worked out on each call from the entity passed in or from the current manager
 * instances. Questions of kind are settled with dynamic_cast, which gives null for a null target
 * and so answers false. The position and health readers and both listening methods need an entity
 * that is not null.
 */
#include "game/ai/CombatBrainRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/characters/AnimationController.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/RagdollDamageReciever.h"
#include "game/characters/TargetManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/vehicles/DrivableVehicle.h"

namespace {

using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::Relations;

// Asks for the relation between the target's faction and the NPC's own. Missing data gives false
// for every relation, so a target that is not hostile is not thereby friendly.
bool Relation(HitEntity* target, BaseNPC& npc, Relations relation) {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    const BaseStatusNPC* status = npc.StatusNpc.get();
    if (factions == nullptr || status == nullptr || target == nullptr) {
        return false;
    }
    return factions->GetRelations(target->Faction, status->Faction) == relation;
}

} // namespace

void CombatBrainRules::Install() {
    // Static because the brain is given its address, which must stay valid after Install returns.
    static CombatBrainRules rules;
    SmartHumanoidController::InstallRules(&rules);
    // A callback and not a stored number, so the mask is read from the target manager when asked
    // for. Without a manager it is 0, which selects no layer.
    SmartHumanoidAnimationController::InstallShootingLayerMask([] {
        const TargetManager* targets = TargetManager::Instance();
        return targets != nullptr ? targets->ShootingLayerMask : 0;
    });
}

bool CombatBrainRules::IsFriendly(HitEntity* target, BaseNPC& npc) {
    return Relation(target, npc, Relations::Friendly);
}

bool CombatBrainRules::IsHostile(HitEntity* target, BaseNPC& npc) {
    return Relation(target, npc, Relations::Hostile);
}

bool CombatBrainRules::IsActive(HitEntity* target) {
    return target != nullptr && target->gameObject()->activeInHierarchy();
}

// A null target counts as dead, so a caller needs no separate null test before giving it up.
bool CombatBrainRules::IsDead(HitEntity* target) {
    return target == nullptr || target->Dead;
}

// True for the player on foot and also for a driver seat marked as the player's, whose entity is
// not a Player. IsPlayer below accepts only the first.
bool CombatBrainRules::IsPlayerForm(HitEntity* target) {
    if (IsPlayer(target)) {
        return true;
    }
    const auto* seat = dynamic_cast<const DriverStatus*>(target);
    return seat != nullptr && seat->IsPlayer;
}

bool CombatBrainRules::IsPlayer(HitEntity* target) {
    return dynamic_cast<const Player*>(target) != nullptr;
}

CombatBrainRules::HitEntity* CombatBrainRules::PlayerAsTarget() {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->PlayerAsTarget() : nullptr;
}

// Without a manager the player counts as not dead.
bool CombatBrainRules::PlayerDied() {
    const PlayerDieManager* dying = PlayerDieManager::Instance();
    return dying != nullptr && dying->isDied;
}

engine::Vector3 CombatBrainRules::Position(HitEntity* target) {
    return target->transform()->position();
}

// Measures to the collider's bounds where there is one, so a large target is as near as its
// closest side and not its centre. Without a collider the transform's position has to do.
engine::Vector3 CombatBrainRules::NearestPoint(HitEntity* target, const engine::Vector3& from) {
    if (const engine::Collider* collider = target->MainCollider.get()) {
        return collider->ClosestPointOnBounds(from);
    }
    return target->transform()->position();
}

engine::Vector3 CombatBrainRules::ShootOffset(HitEntity* target) {
    return target != nullptr ? target->NPCShootVectorOffset() : engine::Vector3::zero;
}

bool CombatBrainRules::IsDriverSeat(HitEntity* target) {
    return dynamic_cast<const DriverStatus*>(target) != nullptr;
}

bool CombatBrainRules::IsVehicle(HitEntity* target) {
    return dynamic_cast<const VehicleStatus*>(target) != nullptr;
}

bool CombatBrainRules::IsRagdollPart(HitEntity* target) {
    return dynamic_cast<const RagdollDamageReciever*>(target) != nullptr;
}

// Goes from a driver seat up to the vehicle around it and returns that vehicle's status. Null when
// the target is not a seat, the vehicle is not armoured, or no vehicle is found among the parents.
CombatBrainRules::HitEntity* CombatBrainRules::ArmouredVehicleOf(HitEntity* target) {
    const auto* seat = dynamic_cast<const DriverStatus*>(target);
    if (seat == nullptr || !seat->InArmoredVehicle) {
        return nullptr;
    }
    auto* vehicle = seat->GetComponentInParent<DrivableVehicle>();
    return vehicle != nullptr ? vehicle->GetVehicleStatus() : nullptr;
}

engine::Transform* CombatBrainRules::TransformOf(HitEntity* target) {
    return target != nullptr ? target->transform() : nullptr;
}

// Compiles only where HitEntity is a complete type, since the conversion to its Component base
// needs the full definition.
engine::Component* CombatBrainRules::BodyOf(HitEntity* target) {
    return target;
}

float CombatBrainRules::Health(HitEntity* status) {
    return status->Health->Current;
}

float CombatBrainRules::MaxHealth(HitEntity* status) {
    return status->Health->Max;
}

bool CombatBrainRules::InWater(HitEntity* status) {
    return status->IsInWater;
}

// The flag lives on the NPC status type, so any other entity, the player included, answers false
// here.
bool CombatBrainRules::IsTransformer(HitEntity* status) {
    const auto* npc = dynamic_cast<const BaseStatusNPC*>(status);
    return npc != nullptr && npc->isTransformer;
}

// Remove names the same brain and methods as Add, so the two branches must be kept in step: a
// handler added in one only would stay subscribed to the status after the brain stops listening.
void CombatBrainRules::Listen(HitEntity* status, SmartHumanoidController& brain, bool listen) {
    if (listen) {
        status->OnHitEvent.Add(&brain, &SmartHumanoidController::AggroOnHitEvent);
        status->DiedEvent.Add(&brain, &SmartHumanoidController::DropGunOnDeath);
    } else {
        status->OnHitEvent.Remove(&brain, &SmartHumanoidController::AggroOnHitEvent);
        status->DiedEvent.Remove(&brain, &SmartHumanoidController::DropGunOnDeath);
    }
}

// Kept apart from Listen so that the search timer's handler can come and go while the aggro
// handler on the same event stays.
void CombatBrainRules::ListenForSearchReset(HitEntity* status, SmartHumanoidController& brain,
                                            bool listen) {
    if (listen) {
        status->OnHitEvent.Add(&brain, &SmartHumanoidController::ResetSearchTimer);
    } else {
        status->OnHitEvent.Remove(&brain, &SmartHumanoidController::ResetSearchTimer);
    }
}

// Uses the obstacle mask of the player's animation controller. Without a manager or controller it
// falls back to the default raycast layers and not to 0, so a ray still has layers to hit.
int CombatBrainRules::ProjectionLayerMask() {
    const PlayerManager* players = PlayerManager::Instance();
    const auto* animation = players != nullptr ? players->DefaulAnimationController.get() : nullptr;
    return animation != nullptr ? animation->ObstaclesLayerMask
                                : engine::Physics::DefaultRaycastLayers;
}

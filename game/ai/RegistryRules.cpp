/*
 * Connects the entity registry and the NPC layer to the game's managers. Install hands
 * EntityManager one shared rules object and gives the ragdoll, NPC and respawner classes small
 * callbacks, and Uninstall sets hooks back to null. The rules object holds no data: factions,
 * levels, player and pools are looked up again on each call, and a missing faction, level or
 * player manager has a defined answer. For alarms, AlarmCandidate narrows an entity down to an NPC
 * that may be alarmed, and Alarm then decides whether that NPC reacts.
 */
#include "game/ai/RegistryRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/CombatBrainRules.h"
#include "game/ai/DriverLeaving.h"
#include "game/ai/RagdollGetUp.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Human.h"
#include "game/characters/LevelManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/ObjectRespawner.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollWakeUper.h"

#include <stdexcept>

namespace {

using ::FactionsManager;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Relations;

// Without a FactionsManager nobody counts as friendly, so a player's kill still earns experience
// and no friends join an alarm.
bool Friendly(Faction a, Faction b) {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    return factions != nullptr && factions->GetRelations(a, b) == Relations::Friendly;
}

// An NPC status whose BaseNPC or links are missing counts as Neutral, so it never passes for a
// coward in Alarm.
ActionType Temperament(const BaseStatusNPC& npc) {
    const BaseNPC* root = npc.BaseNPC.get();
    const SpecificNPCLinks* links = root != nullptr ? root->SpecificNpcLinks.get() : nullptr;
    return links != nullptr ? links->SmartActionType : ActionType::Neutral;
}

} // namespace

void RegistryRules::Install() {
    // EntityManager receives a plain pointer, so the object must outlive the call. Being a local
    // static, it does, and a repeated Install passes the same object again.
    static RegistryRules rules;
    EntityManager::InstallRules(&rules);
    RagdollGetUp::Install();
    CombatBrainRules::Install();
    DriverLeaving::Install();
    RagdollDrowning::InstallSightTest([](const engine::Transform* target) {
        const PlayerManager* players = PlayerManager::Instance();
        // With no player manager there is nobody to ask, and the target counts as in sight.
        // AlarmCandidate answers the same situation the other way round and rejects the NPC.
        return players == nullptr || players->OnPlayerSignline(target);
    });
    BaseNPC::InstallFriendlyTest([](HitEntity* disturber, BaseNPC& npc) {
        const BaseStatusNPC* status = npc.StatusNpc.get();
        // The faction to compare lives in the health entity, so an NPC without one is refused by
        // name instead of being treated as a stranger.
        if (status == nullptr) {
            throw std::invalid_argument("BaseNPC: NPC '" + npc.gameObject()->name() +
                                        "' has no health");
        }
        FactionsManager* factions = FactionsManager::InstanceOrNull();
        return factions != nullptr && factions->GetRelations(disturber->Faction, status->Faction) ==
                                          Game::Character::CharacterController::Relations::Friendly;
    });
    BaseNPC::InstallHealthEntityOf([](BaseNPC& npc) -> HitEntity* { return npc.StatusNpc.get(); });
    // Whether a respawn spot's entity was killed is asked by its health entity.
    Game::GlobalComponent::ObjectRespawner::InstallEntityOf(
        [](engine::GameObject& object) { return object.GetComponentInChildren<HitEntity>(true); });
}

void RegistryRules::Uninstall() {
    EntityManager::InstallRules(nullptr);
    RagdollWakeUper::InstallBehaviour(nullptr);
    DummyDriver::InstallBehaviour(nullptr);
    RagdollDrowning::InstallSightTest(nullptr);
    BaseNPC::InstallFriendlyTest(nullptr);
    BaseNPC::InstallHealthEntityOf(nullptr);
    Game::GlobalComponent::ObjectRespawner::InstallEntityOf(nullptr);
}

// Counts a kill only when the player's own body struck the last hit. With no interactions manager
// or no player nothing is reported.
void RegistryRules::ReportKill(EntityManager& registry, HitEntity* killed) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    HitEntity* player = interactions != nullptr ? interactions->Player() : nullptr;
    if (player == nullptr || killed->LastHitOwner.get() != player) {
        return;
    }
    // Experience is for victims that are not friendly, while the event below fires for friends as
    // well. The cast drops a fraction: 12.7 would add 12.
    if (!Friendly(player->Faction, killed->Faction)) {
        if (LevelManager* levels = LevelManager::Instance()) {
            levels->AddExperience(static_cast<int>(killed->ExperienceForAKill), true);
        }
    }
    registry.PlayerKillEvent.Invoke(killed);
}

// Returns the entity as an NPC, or null when it must not be alarmed: a null entity, something
// other than an NPC, or a member of the player's faction. The radius matters only when
// onPlayerSignlineOnly is set.
BaseStatusNPC* RegistryRules::AlarmCandidate(HitEntity* entity, float radius,
                                             bool onPlayerSignlineOnly) {
    auto* npc = dynamic_cast<BaseStatusNPC*>(entity);
    if (npc == nullptr || npc->Faction == Faction::Player) {
        return nullptr;
    }
    if (onPlayerSignlineOnly) {
        const PlayerManager* players = PlayerManager::Instance();
        if (players == nullptr || !players->OnPlayerSignline(npc, radius)) {
            return nullptr;
        }
    }
    return npc;
}

void RegistryRules::Alarm(BaseStatusNPC* npc, HitEntity* disturber, HitEntity* victim) {
    // Whoever caused the alarm must not be alarmed against itself.
    if (npc == disturber) {
        return;
    }
    // This group reacts whoever the victim is, even when there is none. A neutral NPC gets past
    // here silently and reacts only as a friend of the victim: a friendly coward is alarmed twice,
    // a friendly neutral once, an unfriendly neutral not at all.
    if (Temperament(*npc) == ActionType::Coward || npc->Faction == Faction::Police) {
        npc->OnStatusAlarm(disturber);
    }
    // Friends of the victim join in, cowards and police a second time.
    if (victim != nullptr && npc != victim && Friendly(npc->Faction, victim->Faction)) {
        npc->OnStatusAlarm(disturber);
    }
}

// Alarms the victim alone, without asking for temperament or faction. A null victim, or one that
// is no NPC, fails the cast and nothing happens.
void RegistryRules::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    if (auto* npc = dynamic_cast<BaseStatusNPC*>(victim)) {
        npc->OnStatusAlarm(disturber);
    }
}

// Handles NPCs and vehicles; an entity of another kind is left where it is.
void RegistryRules::ReturnToPool(HitEntity* entity) {
    if (dynamic_cast<BaseStatusNPC*>(entity) != nullptr) {
        PoolManager::Instance().ReturnToPool(static_cast<engine::Component*>(entity));
    } else if (dynamic_cast<VehicleStatus*>(entity) != nullptr) {
        // For a vehicle the pooled object is the parent of the status's transform, so returning
        // the status's own object would leave the rest behind. Without a parent nothing is
        // returned.
        if (engine::Transform* root = entity->transform()->parent()) {
            PoolManager::Instance().ReturnToPool(root->gameObject());
        }
    }
}

bool RegistryRules::IsPlayerBody(HitEntity* entity) {
    // The cast also yields null for a null entity, so that, a non-human and a remote human all
    // answer false.
    const auto* human = dynamic_cast<const Game::Character::CharacterController::Human*>(entity);
    return human != nullptr && !human->Remote();
}

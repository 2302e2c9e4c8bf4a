/*
 * Stands for whoever sits in the driver's seat and passes damage, drowning and death to the right
 * target. Init has to run for each new driver, as it replaces the old driver's links and flags and
 * takes over the new one's stats. OnHit filters by armour, reports the player's attacks, then
 * forwards the hit to the player's body or takes it itself. OnDie tells the player's interactions
 * or the rider, then returns the object to the pool.
 */
#include "game/characters/DriverStatus.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DummyDriver.h"

using Game::Character::CharacterController::Player;

void DriverStatus::Init(engine::GameObject* originalDriverGO, bool Vulnerable) {
    Initialization(true, true);
    InArmoredVehicle = !Vulnerable;
    Dead = false;
    OriginalDriver = originalDriverGO;
    IsPlayer = false;
    dummyDriver =
        originalDriverGO != nullptr ? originalDriverGO->GetComponent<DummyDriver>() : nullptr;
    playerScript = nullptr;
    // A DummyDriver settles the case: the Player lookup is skipped even when the rider's NPC has
    // no status to copy from.
    if (const DummyDriver* rider = dummyDriver.get()) {
        const engine::GameObject* npc = rider->DriverNPC.get();
        if (const auto* status = npc != nullptr ? npc->GetComponent<BaseStatusNPC>() : nullptr) {
            // Copies the numbers instead of sharing the stat object, so the seat and the NPC do
            // not wear down together.
            Health->Setup(status->Health->Current, status->Health->Max);
            Defence = status->Defence;
            Faction = status->Faction;
        }
        return;
    }
    if (Player* player =
            originalDriverGO != nullptr ? originalDriverGO->GetComponent<Player>() : nullptr) {
        playerScript = player;
        Health->Setup(player->Health->Current, player->Health->Max);
        Defence = player->Defence;
        Faction = player->Faction;
        IsPlayer = true;
    }
}

void DriverStatus::Drowning(float waterHeight, float counter) {
    if (Player* player = playerScript.get(); IsPlayer && player != nullptr) {
        player->Drowning(waterHeight, counter);
    }
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage,
                         const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                         float defenceReduction) {
    Player* player = IsPlayer ? playerScript.get() : nullptr;
    if (InArmoredVehicle && damageType != DamageType::Instant &&
        !(player != nullptr && player->IsTransformer)) {
        // Leaves before the faction report, so a shot stopped by the armour is not counted here as
        // an attack.
        return;
    }
    if (owner != nullptr &&
        owner->Faction == Game::Character::CharacterController::Faction::Player) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
            factions->PlayerAttackHuman(this);
        }
    }
    if (player != nullptr) {
        if (player->IsTransformer && MainCollider) {
            MainCollider->SetEnabled(false);
        }
        // The player's own body loses the health; the numbers copied in Init are not reduced here.
        player->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie() {
    // Once Dead is set, a further call neither notifies anyone nor returns the object to the pool
    // again.
    if (Dead) {
        return;
    }
    HitEntity::OnDie();
    if (IsPlayer) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            interactions->DieInCar();
        }
    } else if (DummyDriver* rider = dummyDriver.get()) {
        rider->DriverDie();
    }
    // Comes last because the steps above still read this object's driver links.
    PoolManager::Instance().ReturnToPool(static_cast<engine::Component*>(this));
}

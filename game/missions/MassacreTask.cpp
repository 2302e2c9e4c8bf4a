/*
 * Starting the task raises the hub's massacre flag, lends the weapon and subscribes to player
 * kills. Each kill that is not a vehicle raises the count, and reaching the requirement calms the
 * police, clears ragdolls and advances the quest. Finished and Failed both end in Release, which
 * undoes the start using lentSlot and listening to know what was really done.
 */
#include "game/missions/MassacreTask.h"

#include "game/characters/FactionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/TrafficManager.h"
#include "game/npc/EntityManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/weapons/WeaponController.h"

namespace Game::GlobalComponent::Qwest {

namespace {

WeaponController* PlayerWeapons() {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->WeaponController.get() : nullptr;
}

// Id 0 means no item, and an item that is not a weapon gives null through the cast, so callers
// need a single null check.
GameItemWeapon* WeaponItem(int id) {
    const ItemsManager* items = id != 0 ? ItemsManager::Instance() : nullptr;
    return items != nullptr ? dynamic_cast<GameItemWeapon*>(items->GetItem(id)) : nullptr;
}

} // namespace

void MassacreTask::TaskStart() {
    BaseTask::TaskStart();
    currVictimsCount = 0;
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->MassacreTaskActive = true;
    }
    LendWeapon();
    // The flag prevents a second subscription, which would count each kill twice.
    if (!listening) {
        EntityManager::Instance().PlayerKillEvent.Add(this, &MassacreTask::OnPlayerKill);
        listening = true;
    }
}

void MassacreTask::LendWeapon() {
    // Cleared before anything can fail, so every early return leaves the mark for nothing lent and
    // Release keeps its hands off the weapons.
    lentSlot = -1;
    GameItemWeapon* item = WeaponItem(WeaponItemID);
    WeaponController* holder = PlayerWeapons();
    if (item == nullptr || holder == nullptr) {
        return;
    }
    const int slot =
        holder->WeaponSet.FirstSlotOfType(WeaponController::GetTargetSlot(item->Weapon.get()));
    // Lent for the task only: not saved, and what the slot held comes back at the end.
    const int previous = holder->EquipWeapon(item, slot, true);
    // A negative result means the weapon was not equipped, so the set is not locked and there is
    // nothing to give back.
    if (previous < 0) {
        return;
    }
    // The id of what the slot held is kept for Release to equip again.
    defaultWeaponID = previous;
    lentSlot = slot;
    holder->ChooseSlot(slot);
    holder->LockWeponSet();
}

void MassacreTask::OnPlayerKill(HitEntity* killed) {
    if (dynamic_cast<VehicleStatus*>(killed) != nullptr) {
        return;
    }
    ++currVictimsCount;
    // With 50 required, the 49th kill stops here and the 50th goes on to end the task.
    if (currVictimsCount < RequiredVictimsCount) {
        return;
    }
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        // The change is the negated current value, so a relation of -6 is changed by +6 to cancel
        // it out.
        factions->ChangePlayerRelations(Faction::Police,
                                        -factions->GetPlayerRelationsValue(Faction::Police));
    }
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) {
        traffic->CalmDownCops();
    }
    EntityManager::Instance().ReturnAllLivingRagdollsAroundPoint(QwestHooks::Get().PlayerPosition(),
                                                                 RagdollKeepRadius);
    MoveToNext();
}

// After 12 kills of 50 the second line ends in 12/50.
std::string MassacreTask::TaskStatus() const {
    return TaskText + "\nKilled  " + std::to_string(currVictimsCount) + "/" +
           std::to_string(RequiredVictimsCount);
}

void MassacreTask::Finished() {
    BaseTask::Finished();
    Release();
}

void MassacreTask::Failed() {
    BaseTask::Failed();
    Release();
}

// Each part is guarded by its own mark, so a repeated call does not return the weapon or
// unsubscribe twice.
void MassacreTask::Release() {
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->MassacreTaskActive = false;
    }
    if (WeaponController* holder = PlayerWeapons(); holder != nullptr && lentSlot >= 0) {
        // The set was locked when the weapon was lent, so it is unlocked before the slot is
        // changed.
        holder->UnlockWeponSet();
        holder->UnEquipWeapon(lentSlot);
        // If the stored id names no weapon, as with 0, the slot is left empty. The last argument
        // is false, unlike for the loan, because this is the player's own weapon.
        if (GameItemWeapon* own = WeaponItem(defaultWeaponID)) {
            holder->EquipWeapon(own, lentSlot, false);
        }
    }
    lentSlot = -1;
    currVictimsCount = 0;
    // Unsubscribing stops kills made after the task from reaching the counter.
    if (listening) {
        EntityManager::Instance().PlayerKillEvent.Remove(this, &MassacreTask::OnPlayerKill);
        listening = false;
    }
}

// Only the two settings are registered; the count and the loan state are runtime values.
void MassacreTask::Reflect(engine::TypeBuilder<MassacreTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.MassacreTask")
        .Base<BaseTask>()
        .Field("WeaponItemID", &MassacreTask::WeaponItemID)
        .Field("RequiredVictimsCount", &MassacreTask::RequiredVictimsCount);
}

} // namespace Game::GlobalComponent::Qwest

/*
 * Answers the quests' questions and carries out their requests by passing them on to the game's
 * managers. Install puts one object of this class in place as the quests' hooks, and from then on
 * calls arrive through the QwestHooks interface. Nothing is cached here: the manager or player is
 * looked up again on each call that needs one, so a scene change leaves no old pointer behind in
 * this class. Where a looked-up manager is absent, a query gives a neutral answer such as zero,
 * false or null, and a command does nothing.
 */
#include "game/missions/QwestWorldHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/CharacterSource.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/LevelManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/UseMedic.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/GPSManager.h"
#include "game/city/MarkForMiniMap.h"
#include "game/city/ObjectRespawner.h"
#include "game/sound/BackgroundMusic.h"
#include "game/traffic/UIMarkManager.h"
#include "game/vehicles/DrivableVehicle.h"

namespace {

// Maps a quest's payout kind to the player value it changes. Money leaves the switch and shares
// the final return, so a value outside the three cases would count as money too.
PlayerInfoType InfoType(QwestHooks::Payout payout) {
    switch (payout) {
    case QwestHooks::Payout::Gems:
        return PlayerInfoType::Gems;
    case QwestHooks::Payout::Experience:
        return PlayerInfoType::Experience;
    case QwestHooks::Payout::Money:
        break;
    }
    return PlayerInfoType::Money;
}

} // namespace

// Ownership of the new object passes to QwestHooks. The object carries no state from one call to
// the next, so installing a fresh one loses nothing.
void QwestWorldHooks::Install() {
    QwestHooks::Install(std::make_unique<QwestWorldHooks>());
}

// Without the interactions manager the answer is the world origin, which a caller can't tell from
// a player who really stands there.
engine::Vector3 QwestWorldHooks::PlayerPosition() const {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr ? interactions->GetPlayerPosition() : engine::Vector3::zero;
}

// Recognises the player's sensor by its CharacterSensor component, not by name or layer. A null
// collider is simply not the sensor.
bool QwestWorldHooks::IsPlayerSensor(const engine::Collider* collider) const {
    return collider != nullptr &&
           collider->GetComponent<Game::Character::CharacterSensor>() != nullptr;
}

bool QwestWorldHooks::IsPlayerSource(const engine::Collider* collider) const {
    return collider != nullptr &&
           collider->GetComponent<Game::Character::CharacterSource>() != nullptr;
}

bool QwestWorldHooks::IsPlayerDriving() const {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr && interactions->IsDrivingAVehicle();
}

// Hands out a plain pointer without ownership, null when no vehicle is recorded. It names the last
// vehicle driven, so a non-null result doesn't mean the player is driving now; IsPlayerDriving
// tells that.
DrivableVehicle* QwestWorldHooks::LastDrivenVehicle() const {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr ? interactions->LastDrivableVehicle.get() : nullptr;
}

namespace {

// Shared by the health and stamina methods, so that a missing manager and an empty player pointer
// both come out as one null to check.
Game::Character::CharacterController::Player* ThePlayer() {
    const PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->Player.get() : nullptr;
}

} // namespace

bool QwestWorldHooks::IsPlayerVehicle(const engine::Collider* collider) const {
    // The search starts at the collider's direct parent and goes down from there, so the status
    // may sit on a sibling of the collider. A collider without a parent is never the player's
    // vehicle.
    const engine::Transform* parent =
        collider != nullptr ? collider->transform()->parent() : nullptr;
    const VehicleStatus* status =
        parent != nullptr ? parent->gameObject()->GetComponentInChildren<VehicleStatus>() : nullptr;
    // Ownership is judged by faction alone: a status found with another faction gives false even
    // if the player has just been near the vehicle.
    return status != nullptr &&
           status->Faction == Game::Character::CharacterController::Faction::Player;
}

std::pair<float, float> QwestWorldHooks::PlayerHealth() const {
    const auto* player = ThePlayer();
    // A missing player reads as 0 of 0, so a caller that works out a share of health must check
    // the maximum before dividing by it.
    return player != nullptr ? std::pair{player->Health->Current, player->Health->Max}
                             : std::pair{0.0f, 0.0f};
}

void QwestWorldHooks::AddPlayerHealth(float amount) const {
    if (auto* player = ThePlayer()) {
        player->AddHealth(amount);
    }
}

void QwestWorldHooks::AddPlayerStamina(float amount) const {
    if (auto* player = ThePlayer()) {
        player->stats.stamina.SetAmount(amount); // adds, clamped to the maximum
    }
}

// Reads the flag that UseMedic keeps and doesn't reset it, so asking twice gives the same answer
// until UseMedic changes it.
bool QwestWorldHooks::UseMedicine() const {
    const UseMedic* medic = UseMedic::Instance();
    return medic != nullptr && medic->useMedicine;
}

void QwestWorldHooks::AddMedicine() const {
    if (UseMedic* medic = UseMedic::Instance()) {
        // One pack is added to the current count, so 2 becomes 3. The text is refreshed afterwards
        // because it has to show the new number.
        medic->SetMedicCount(medic->MedicCount() + 1);
        medic->UpdateValueText();
    }
}

std::vector<QwestHooks::ObjectRespawner*>
QwestWorldHooks::RespawnersUnder(const engine::Transform* container) const {
    if (container == nullptr) {
        return {};
    }
    return container->gameObject()->GetComponentsInChildren<ObjectRespawner>(true);
}

// Turns the spot into a collection spot and then records whether its item is already taken. The
// same call with false marks the item as not taken.
void QwestWorldHooks::SetCollectionSpot(ObjectRespawner* spot, bool collected) const {
    if (spot == nullptr) {
        return;
    }
    spot->SetCollectionRespawner();
    spot->SetIsTaken(collected);
}

// Gives the prefab the spot is set up with, whereas SpotObject gives the object the spot currently
// controls. Either can be null for a valid spot.
engine::GameObject* QwestWorldHooks::SpotTemplate(const ObjectRespawner* spot) const {
    return spot != nullptr ? spot->ObjectPrefab.get() : nullptr;
}

engine::GameObject* QwestWorldHooks::SpotObject(const ObjectRespawner* spot) const {
    return spot != nullptr ? spot->controlledObject.get() : nullptr;
}

int QwestWorldHooks::VipLevel() const {
    return PlayerInfoManager::VipLevel();
}

// Without the player's values the multiplier is 0, not 1, so a product built from it comes to
// nothing.
float QwestWorldHooks::VipMult(Payout payout) const {
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    return info != nullptr ? info->GetVipMult(InfoType(payout)) : 0.0f;
}

void QwestWorldHooks::Pay(Payout payout, int amount, bool useVipMultipler) const {
    // Experience goes through LevelManager and not through the plain value change below. The early
    // return keeps it from ever being added a second time as a PlayerInfoType value.
    if (payout == Payout::Experience) {
        if (LevelManager* levels = LevelManager::Instance()) {
            levels->AddExperience(amount, useVipMultipler);
        }
        return;
    }
    if (PlayerInfoManager* info = PlayerInfoManager::Instance()) {
        info->ChangeInfoValue(InfoType(payout), amount, useVipMultipler);
    }
}

// Changes the relation without asking for a save. After a run of changes the caller uses
// SaveRelations once to have them stored.
void QwestWorldHooks::ChangeRelation(Faction faction, float value) const {
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        factions->ChangePlayerRelations(faction, value);
    }
}

void QwestWorldHooks::SaveRelations() const {
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        factions->SavePlayerRelations();
    }
}

void QwestWorldHooks::SetQuestMark(engine::Transform* target) const {
    using Game::GlobalComponent::UIMarkManager;
    UIMarkManager* marks = UIMarkManager::Instance();
    if (marks == nullptr) {
        return;
    }
    // The target is set before the mark is switched on, so the mark doesn't appear at its former
    // place. With a null target the old one stays set and the mark is only switched off.
    if (target != nullptr) {
        marks->SetTargetStaticMark(target);
    }
    marks->ActivateStaticMark(target != nullptr);
}

void QwestWorldHooks::ShowMapMarkIcon(engine::GameObject* mark, bool shown) const {
    // A null object and an object without a MarkForMiniMap component are treated alike: there is
    // no icon to switch.
    MarkForMiniMap* map = mark != nullptr ? mark->GetComponent<MarkForMiniMap>() : nullptr;
    if (map == nullptr) {
        return;
    }
    if (shown) {
        map->ShowIcon();
    } else {
        map->HideIcon();
    }
}

void QwestWorldHooks::SetQwestPointPosition(const engine::Vector3& position) const {
    // Existence is asked first, so Instance() is reached only when there is a GPS manager to
    // receive the point.
    if (Game::GPS::GPSManager::Exists()) {
        Game::GPS::GPSManager* gps = Game::GPS::GPSManager::Instance();
        gps->SetQwestPointPosition(position);
    }
}

void QwestWorldHooks::DeleteQwestPoint() const {
    if (Game::GPS::GPSManager::Exists()) {
        Game::GPS::GPSManager* gps = Game::GPS::GPSManager::Instance();
        gps->DeleteQwestPoint();
    }
}

void QwestWorldHooks::PlayTimeQuestClip() const {
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->PlayTimeQuestClip();
    }
}

void QwestWorldHooks::StopTimeQuestClip() const {
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->StopTimeQuestClip();
    }
}

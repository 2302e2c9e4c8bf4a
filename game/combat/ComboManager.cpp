/*
 * Counts the player's kills in a row and tells listeners about two chains: overall, and with the
 * same weapon. EntityManager's kill event drives ComboCount, which raises both counts and sends
 * them out; Update ends the chains once the time between kills runs out, and the player's death
 * ends them at once. previousKillTime and previousWeapon are the shared state: the first measures
 * the window and feeds the meter, the second marks whether a chain is running. Start must run
 * before kills are counted, since it sets the window and adds the listeners.
 */
#include "game/combat/ComboManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/npc/EntityManager.h"
#include "game/ui/QualityManager.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

// With MultAsStackCount and MaxStacks 3, a multiplier of 5 is clamped to 3 and stored as 2. The
// inner max keeps the clamp's bounds in order when MaxStacks is below 1.
void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& info) {
    if (MultAsStackCount) {
        // One below the stacks wanted: the start adds the last one and applies the effect
        // for them all, even at the cap.
        currStacks = std::clamp(info.ComboMultiplier, 1, std::max(MaxStacks, 1)) - 1;
    }
    StartEffect();
}

void ComboManager::BaseComboEffect::StopEffect(const ComboInfo&) {
    StopEffect();
}

// The search serves callers that come before Awake, and is repeated for as long as no manager is
// found.
ComboManager* ComboManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<ComboManager>();
    }
    return instance.get();
}

// More pedestrians mean quicker kills, so less time. The division is in whole numbers: 25
// pedestrians give 3, and factor 2 makes that 6 seconds. Zero or fewer count as 1, which avoids
// dividing by zero.
float ComboManager::CalculateMaxTime(int countPedestrians, float factor) {
    return factor * static_cast<float>(90 / std::max(countPedestrians, 1));
}

void ComboManager::Awake() {
    instance = this;
}

void ComboManager::Start() {
    if (DebugLog) {
        engine::Log::Info("Combo manager started");
    }
    // Kept for the scene: the registry and the death manager skip this manager once it is
    // destroyed, and OnDestroy takes the listeners back.
    EntityManager::Instance().PlayerKillEvent.Add(this, &ComboManager::ComboCount);
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        deaths->PlayerDiedEvent.Add(this, &ComboManager::OnPlayerDie);
    }
    if (PlayerManager* players = PlayerManager::Instance()) {
        player = players->Player;
        weaponController = players->WeaponController;
    }
    // The window is fixed once, here. In the automatic case it is also written back to the public
    // setting, so both hold the same value.
    if (AutoСalculateMaxTime) {
        maxTimeBetweenKills =
            CalculateMaxTime(QualityManager::CountPedestrians(), AutoCalculateMult);
        MaxTimeBetweenKills = maxTimeBetweenKills;
    } else {
        maxTimeBetweenKills = MaxTimeBetweenKills;
    }
    if (MeterIsSet()) {
        ComboPanel->gameObject()->SetActive(false);
    } else {
        engine::Log::Info(
            "Some components of ComboManager was NOT be seted. It's may cause some problems.");
    }
}

// Mirrors the two Add calls in Start; a listener added there needs its Remove here.
void ComboManager::OnDestroy() {
    EntityManager::Instance().PlayerKillEvent.Remove(this, &ComboManager::ComboCount);
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        deaths->PlayerDiedEvent.Remove(this, &ComboManager::OnPlayerDie);
    }
}

void ComboManager::Update() {
    // True on every idle frame, not just once, so the resets must stay harmless when repeated.
    if (engine::Time::time() - previousKillTime > maxTimeBetweenKills) {
        ResetAllCombos();
    }
    ManageComboMeter();
}

// Kills with weapons A, A, B inside the window give overall counts 1, 2, 3 and weapon counts 1, 2,
// 1.
void ComboManager::ComboCount(HitEntity* enemy) {
    // Wrecked vehicles neither raise a chain nor prolong its window.
    if (enemy == nullptr || dynamic_cast<VehicleStatus*>(enemy) != nullptr) {
        return;
    }
    const float now = engine::Time::time();
    WeaponNameList weapon = WeaponNameList::None;
    // An empty previousWeapon means no chain is running, so the first kill counts however long ago
    // the last one was.
    if (now - previousKillTime <= maxTimeBetweenKills || previousWeapon == WeaponNameList::None) {
        // A kill by an ability is credited to it, not to the weapon in hand.
        weapon = enemy->KilledByAbillity != WeaponNameList::None ? enemy->KilledByAbillity
                                                                 : CurrentWeapon();
        ++overallComboMultiplier;
        overallComboInfo.ComboMultiplier = overallComboMultiplier;
        weaponComboInfo.ComboMultiplier =
            weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
        overallComboInfo.WeaponNameInList = weapon;
        weaponComboInfo.WeaponNameInList = weapon;
        overallComboInfo.LastVictim = enemy;
        weaponComboInfo.LastVictim = enemy;
    }
    // Stored before the events go out, so a listener that asks for TimeLeft sees the window
    // already renewed.
    previousKillTime = now;
    previousWeapon = weapon;
    OverallComboEvent.Invoke(overallComboInfo);
    // In a vehicle the weapon chain still counts, but its listeners are not told.
    if (!PlayerInVehicle()) {
        WeaponComboEvent.Invoke(weaponComboInfo);
    }
    if (DebugLog) {
        const std::string name(enemy->gameObject() != nullptr ? enemy->name() : "");
        const std::string by(engine::EnumName(weapon));
        engine::Log::Info(name + " killed. X" + std::to_string(overallComboInfo.ComboMultiplier) +
                          " overallCOMBO by " + by);
        engine::Log::Info(name + " killed. X" + std::to_string(weaponComboInfo.ComboMultiplier) +
                          " weaponCOMBO by " + by);
    }
}

// Clearing previousWeapon is what lets the next kill start a new chain. The last victims stay in
// both infos, so LastVictim does not show that a chain is alive.
void ComboManager::ResetAllCombos() {
    UpdateComboMeter(0, "", true);
    ResetWeaponCombo();
    previousWeapon = WeaponNameList::None;
    ResetOverallCombo();
}

void ComboManager::ResetWeaponCombo() {
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    weaponComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetOverallCombo() {
    overallComboMultiplier = 0;
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboInfo.ComboMultiplier = 0;
}

// Turning off ignores the cooldown but restarts it, so a request to show the meter soon afterwards
// is dropped. Dropped requests are not kept for later.
void ComboManager::UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) {
    if (!MeterIsSet()) {
        return;
    }
    if (DebugLog) {
        engine::Log::Info("Обновляю стату на экране.");
    }
    const float now = engine::Time::time();
    if (turnOff) {
        ComboPanel->gameObject()->SetActive(false);
        ComboMeterText->gameObject()->SetActive(false);
        ComboMeterSlider->gameObject()->SetActive(false);
        ComboMeterText->SetText("");
        previousComboMeterUpdateTime = now;
        return;
    }
    if (now - previousComboMeterUpdateTime < ComboMeterUpdateCooldown) {
        return;
    }
    ComboPanel->gameObject()->SetActive(true);
    ComboMeterText->gameObject()->SetActive(true);
    ComboMeterSlider->gameObject()->SetActive(true);
    ComboMeterText->SetText("使用" + weaponName + " X" + std::to_string(comboMult) + " 连击");
    previousComboMeterUpdateTime = now;
}

void ComboManager::ManageComboMeter() {
    const float timeLeft = TimeLeft();
    // A previousKillTime of 0 stands for no kill pending, so this branch closes the meter once per
    // lapse.
    if (timeLeft <= 0.001f && previousKillTime != 0.0f) {
        UpdateComboMeter(0, "", true);
        previousKillTime = 0.0f;
    }
    if (ComboMeterSlider && ComboMeterSlider->gameObject()->activeInHierarchy() &&
        maxTimeBetweenKills > 0.0f) {
        // The slider shows the share of the window left: 2 seconds of 8 set it to 0.25. The test
        // above keeps a zero window from being divided by.
        ComboMeterSlider->SetValue(timeLeft / maxTimeBetweenKills);
    }
}

// Never negative; 0 once the window has passed.
float ComboManager::TimeLeft() const {
    return std::max(previousKillTime + maxTimeBetweenKills - engine::Time::time(), 0.0f);
}

float ComboManager::KillingDellay() const {
    return engine::Time::time() - previousKillTime;
}

// The event's number is not used: any death ends both chains.
void ComboManager::OnPlayerDie(float) {
    ResetAllCombos();
}

// All three parts are needed, as UpdateComboMeter uses them together without further checks.
bool ComboManager::MeterIsSet() const {
    return ComboPanel && ComboMeterText && ComboMeterSlider;
}

// Refreshes the stored player and controller when the manager has a controller; otherwise the ones
// from before are used. None when no weapon is held.
WeaponNameList ComboManager::CurrentWeapon() {
    if (PlayerManager* players = PlayerManager::Instance(); players && players->WeaponController) {
        // The model may have been switched since the start.
        player = players->Player;
        weaponController = players->WeaponController;
    }
    const Weapon* weapon = weaponController ? weaponController->CurrentWeapon() : nullptr;
    return weapon != nullptr ? weapon->WeaponNameInList : WeaponNameList::None;
}

bool ComboManager::PlayerInVehicle() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr && interactions->inVehicle;
}

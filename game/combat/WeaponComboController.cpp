/*
 * Turns combo events into buffs and meter updates. Start subscribes to one of the manager's two
 * combo events, and OnCombo then filters each combo, shows it and starts the effects whose
 * threshold it reaches. A block consists of comboAllowed and stopCDTime together: a finisher or
 * DisallowCombo sets both, and Update polls for its end. Death and vehicle events stop the effects
 * but leave a block running.
 */
#include "game/combat/WeaponComboController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerManager.h"
#include "game/weapons/Weapon.h"

void SpecialWeaponComboController::Start() {
    manager = ComboManager::Instance();
    if (WeaponDependent && !LinkedWeapon) {
        LinkedWeapon = GetComponent<Weapon>();
    }
    if (WeaponDependent && !LinkedWeapon) {
        // stopCDTime stays 0 here, so AutoAllowCombo does not take this for a timed block and lift
        // it.
        comboAllowed = false;
        if (DebugLog) {
            engine::Log::Error("Не выставленно комбо-оружие! Комбо заблокированно!");
        }
    }
    // The listeners are taken back in OnDestroy; the lists skip a destroyed controller too.
    if (manager) {
        (WeaponDependent ? manager->WeaponComboEvent : manager->OverallComboEvent)
            .Add(this, &SpecialWeaponComboController::OnCombo);
    }
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        deaths->PlayerDiedEvent.Add(this, &SpecialWeaponComboController::OnPlayerDie);
    }
    // Added beside the other listeners rather than replacing them: every controller stops
    // its buffs at a vehicle.
    if (PlayerManager* players = PlayerManager::Instance()) {
        player = players->Player;
    }
    if (player) {
        player->PlayerGetInOutVehicleEvent.Add(this,
                                               &SpecialWeaponComboController::OnPlayerEnterVehicle);
    }
}

void SpecialWeaponComboController::OnDestroy() {
    if (ComboManager* combos = manager.get()) {
        // Start used only one of the two events; removing from both covers a WeaponDependent
        // changed since then.
        combos->WeaponComboEvent.Remove(this, &SpecialWeaponComboController::OnCombo);
        combos->OverallComboEvent.Remove(this, &SpecialWeaponComboController::OnCombo);
    }
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        deaths->PlayerDiedEvent.Remove(this, &SpecialWeaponComboController::OnPlayerDie);
    }
    if (player) {
        player->PlayerGetInOutVehicleEvent.Remove(
            this, &SpecialWeaponComboController::OnPlayerEnterVehicle);
    }
}

void SpecialWeaponComboController::Update() {
    AutoAllowCombo();
}

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& info) {
    ComboManager* combos = manager.get();
    if (combos == nullptr) {
        return;
    }
    // A blocked controller, or one whose weapon did not make the combo, sends the meter 0 and
    // starts nothing.
    if (!comboAllowed || (WeaponDependent && (!LinkedWeapon || LinkedWeapon->WeaponNameInList !=
                                                                   info.WeaponNameInList))) {
        combos->UpdateComboMeter(0, "", true);
        return;
    }
    if (DebugLog) {
        std::string message = "X";
        message += std::to_string(info.ComboMultiplier);
        message += " COMBO with ";
        message += engine::EnumName(info.WeaponNameInList);
        message += "!";
        engine::Log::Info(message);
    }
    combos->UpdateComboMeter(info.ComboMultiplier, CaptionName(info), false);
    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        // The threshold is a minimum, not an exact match: a combo of 5 starts the triggers set at
        // 2 and at 5, but not one at 6.
        if (trigger.ComboTriggerMultiplier > info.ComboMultiplier) {
            continue;
        }
        for (const engine::Ptr<ComboManager::BaseComboEffect>& handle : trigger.ComboEffects) {
            ComboManager::BaseComboEffect* effect = handle.get();
            if (effect == nullptr) {
                continue;
            }
            if (effect->IsFinisher) {
                // Has to come before StartEffect, since the finisher is in the same lists and
                // would be stopped as well. comboAllowed is tested only on entry to OnCombo, so
                // the block counts from the next combo on.
                StopAllEffects();
                stopCDTime = engine::Time::time() + effect->EffectDuration;
                comboAllowed = false;
            }
            effect->StartEffect(info);
        }
    }
}

std::string SpecialWeaponComboController::CaptionName(const ComboManager::ComboInfo& info) const {
    if (WeaponDependent && LinkedWeapon) {
        // A weapon without a display name falls back to its enumerator's name.
        return LinkedWeapon->Name.empty()
                   ? std::string(engine::EnumName(LinkedWeapon->WeaponNameInList))
                   : LinkedWeapon->Name;
    }
    return std::string(engine::EnumName(info.WeaponNameInList));
}

void SpecialWeaponComboController::DisallowCombo(float cooldown) {
    // Called at time 20 with a cooldown of 3, this blocks until 23. A later call replaces the end
    // time, even with an earlier one.
    stopCDTime = engine::Time::time() + cooldown;
    comboAllowed = false;
}

void SpecialWeaponComboController::AutoAllowCombo() {
    if (stopCDTime == 0.0f || engine::Time::time() < stopCDTime) {
        return;
    }
    // Back to 0 first of all, so the reset below runs once per block and not on every later frame.
    stopCDTime = 0.0f;
    comboAllowed = true;
    if (ComboManager* combos = manager.get()) {
        combos->ResetWeaponCombo();
        combos->UpdateComboMeter(0, "", true);
    }
}

void SpecialWeaponComboController::StopAllEffects() {
    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        for (const engine::Ptr<ComboManager::BaseComboEffect>& effect : trigger.ComboEffects) {
            if (effect) {
                effect->StopEffect();
            }
        }
    }
}

void SpecialWeaponComboController::OnPlayerDie(float) {
    StopAllEffects();
}

void SpecialWeaponComboController::OnPlayerEnterVehicle(bool) {
    StopAllEffects();
}

/*
 * Tracks the best combo reached during a quest task. TaskStart subscribes to one of the combo
 * manager's two events, OnCombo updates the meter and the maximum, and a sufficient maximum moves
 * the quest on. Finished and Failed both go through StopListening, which drops the subscription
 * and the manager pointer.
 */
#include "game/missions/ComboTask.h"

#include "engine/core/Log.h"

namespace Game::GlobalComponent::Qwest {

void ComboTask::TaskStart() {
    BaseTask::TaskStart();
    maxComboAchieved = 0;
    // Runs before combos is replaced, so a restarted task drops its earlier subscription from the
    // manager that holds it instead of receiving reports twice.
    StopListening();
    combos = ComboManager::Instance();
    ComboManager* manager = combos.get();
    if (manager == nullptr) {
        engine::Log::Error("ComboTask: no combo counter in the scene");
        return;
    }
    if (WeaponDependent) {
        manager->WeaponComboEvent.Add(this, &ComboTask::OnCombo);
    } else {
        manager->OverallComboEvent.Add(this, &ComboTask::OnCombo);
    }
}

void ComboTask::OnCombo(const ComboManager::ComboInfo& combo) {
    ComboManager* manager = combos.get();
    if (manager == nullptr) {
        return;
    }
    // A report for another weapon returns before the maximum is touched: with 4 reached so far, an
    // X15 from a different weapon leaves it at 4. Any lets every weapon through.
    if (WeaponDependent && RequiredWeapon != WeaponNameList::Any &&
        combo.WeaponNameInList != RequiredWeapon) {
        manager->UpdateComboMeter(0, "", true);
        return;
    }
    manager->UpdateComboMeter(combo.ComboMultiplier,
                              std::string(engine::EnumName(combo.WeaponNameInList)), false);
    // Requiring a new maximum keeps equal or lower reports from moving the quest on. With 10
    // required, reports of 8, 9 and 12 raise the maximum each time and the 12 moves on.
    if (combo.ComboMultiplier > maxComboAchieved) {
        maxComboAchieved = combo.ComboMultiplier;
        // Reaching or passing: a combo already running when the task started may skip the
        // exact count.
        if (maxComboAchieved >= RequiredComboCount) {
            MoveToNext();
        }
    }
}

std::string ComboTask::TaskStatus() const {
    return TaskText + "\nMax combo achieved with " + std::string(engine::EnumName(RequiredWeapon)) +
           ": X" + std::to_string(maxComboAchieved) + "/" + std::to_string(RequiredComboCount);
}

void ComboTask::Finished() {
    BaseTask::Finished();
    StopListening();
}

void ComboTask::Failed() {
    // A failed or cancelled quest must not be moved on by a later combo.
    BaseTask::Failed();
    StopListening();
}

void ComboTask::StopListening() {
    if (ComboManager* manager = combos.get()) {
        // Both events are cleared, so the result does not depend on what WeaponDependent holds by
        // now.
        manager->WeaponComboEvent.Remove(this, &ComboTask::OnCombo);
        manager->OverallComboEvent.Remove(this, &ComboTask::OnCombo);
        manager->UpdateComboMeter(0, "", true);
    }
    // With the pointer cleared, a second call changes nothing and leaves the meter alone.
    combos = nullptr;
}

void ComboTask::Reflect(engine::TypeBuilder<ComboTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.ComboTask")
        .Base<BaseTask>()
        .Field("WeaponDependent", &ComboTask::WeaponDependent)
        .Field("RequiredWeapon", &ComboTask::RequiredWeapon)
        .Field("RequiredComboCount", &ComboTask::RequiredComboCount);
}

} // namespace Game::GlobalComponent::Qwest

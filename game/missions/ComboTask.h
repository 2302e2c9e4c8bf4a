#pragma once

#include "engine/core/Ptr.h"
#include "game/combat/ComboManager.h"
#include "game/quests/BaseTask.h"
#include "game/weapons/WeaponNameList.h"

#include <string>

namespace Game::GlobalComponent::Qwest {

// Reach a combo: the combo counter's reports (the weapon combo when WeaponDependent, else the
// overall one) show on the meter; a maximum that reaches RequiredComboCount moves the quest
// on. Bound to a weapon, another weapon's report switches the meter off.
class ComboTask : public BaseTask {
public:
    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    [[nodiscard]] std::string TaskStatus() const override;

    void OnCombo(const ComboManager::ComboInfo& combo);

    bool WeaponDependent = true;
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int RequiredComboCount = 10;

    [[nodiscard]] int MaxComboAchieved() const { return maxComboAchieved; }

    static void Reflect(engine::TypeBuilder<ComboTask>& type);

private:
    // Stops listening and switches the meter off.
    void StopListening();

    int maxComboAchieved = 0;
    engine::Ptr<ComboManager> combos;
};

} // namespace Game::GlobalComponent::Qwest

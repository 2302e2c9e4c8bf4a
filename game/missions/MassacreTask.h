#pragma once

#include "game/quests/BaseTask.h"

#include <string>

namespace Game::GlobalComponent::Qwest {

// A massacre: the player's kills (vehicles aside) count up to RequiredVictimsCount. While it
// runs no other quest starts and, when WeaponItemID names a weapon item, that weapon is in the
// player's hand for the task alone with the weapon set locked. At the count the police forget
// him and the far ragdolls go; every end gives back the slot's own weapon and the set.
class MassacreTask : public BaseTask {
public:
    static constexpr float RagdollKeepRadius = 100.0f;

    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    [[nodiscard]] std::string TaskStatus() const override;

    void OnPlayerKill(HitEntity* killed);

    int WeaponItemID = 0;
    int RequiredVictimsCount = 50;

    [[nodiscard]] int VictimsCount() const { return currVictimsCount; }
    [[nodiscard]] int DefaultWeaponID() const { return defaultWeaponID; }

    static void Reflect(engine::TypeBuilder<MassacreTask>& type);

private:
    void LendWeapon();
    void Release();

    int currVictimsCount = 0;
    int defaultWeaponID = 0;
    // The slot the massacre weapon was lent into; -1 when none was.
    int lentSlot = -1;
    bool listening = false;
};

} // namespace Game::GlobalComponent::Qwest

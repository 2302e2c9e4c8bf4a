#pragma once

#include "game/npc/SmartHumanoidController.h"

// The brain of a humanoid boss: the combat brain with the player as a standing grudge (kept
// through the pool), closing in on the player directly beyond 10 m, stepping aside at half
// speed while the player aims at one of its parts, drawing a random weapon at middle range
// and its melee weapon up close. It shows the HUD's boss bar while it runs.
class BossSmartHumanoidController : public SmartHumanoidController {
public:
    enum class BossStatus { Easy = 0, Normal = 1, Hard = 2 };

    void Start() override;
    void OnEnable() override;

    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    // The holder's weapon 1, 2 or 3 for Easy, Normal and Hard.
    void UpdateOnStatusWeapon(BossStatus status);
    // A weapon of the whole kit at random; a gun drawn shoots without spread.
    void RandomRangedWeapon();
    [[nodiscard]] BossStatus CurrentBossStatus() const { return bossStatus; }

    // A squared distance: 10 m.
    float DistancePursuit = 100.0f;

protected:
    void ProceedMove() override;
    void SwitchOnComfortWeapon(float rangeToClosestTarget) override;
    void SlowUpdate() override;

private:
    [[nodiscard]] bool PlayerAimsAtBoss(bool& atOtherPart) const;
    void SetBarMaximum() const;

    BossStatus bossStatus = BossStatus::Easy;
};

#pragma once

#include "game/quests/Achievement.h"

// Ten minutes at the wheel of a taxi, over as many rides and sessions as it takes. The
// progress stored is the whole seconds driven.
class TaxiDriverAchievement : public Achievement {
public:
    static constexpr float TaxiTime = 600.0f;

    void Init() override;
    void SaveAchiev() override;
    void LoadAchiev() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    void PlayerDeadEvent(DethType type) override;

    float timeLeft = TaxiTime;
    bool isTimerOn = false;
};

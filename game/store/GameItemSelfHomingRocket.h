#pragma once

#include "game/shop/GameItemAbility.h"
#include "game/weapons/LaunchParameters.h"

// The homing-rocket ability: its launch button, whose launcher fires by these parameters.
class GameItemSelfHomingRocket : public GameItemAbility {
public:
    [[nodiscard]] AbilityType GetAbilityType() const override { return AbilityType::Unique; }
    void Enable() override;
    void Disable() override;

    engine::Ptr<engine::GameObject> LaunchButton;
    LaunchParameters parameters;
};

#pragma once

#include "game/shop/GameItemAbility.h"

// The rope ability: the rope with its button, or with UseInFly only the rope in flight.
class GameItemRope : public GameItemAbility {
public:
    [[nodiscard]] AbilityType GetAbilityType() const override { return AbilityType::Active; }
    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

    engine::Ptr<engine::GameObject> ShotRopeButton;
    bool UseInFly = false;

private:
    void Switch(bool on);
};

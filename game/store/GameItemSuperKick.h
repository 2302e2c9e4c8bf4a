#pragma once

#include "game/shop/GameItemAbility.h"

// The super kick: the kick among the player body's children and its button.
class GameItemSuperKick : public GameItemAbility {
public:
    [[nodiscard]] AbilityType GetAbilityType() const override { return AbilityType::Active; }
    void Enable() override { Switch(true); }
    void Disable() override { Switch(false); }

    engine::Ptr<engine::GameObject> KickButton;

private:
    void Switch(bool on);
};

#pragma once

#include "game/shop/GameItemAbility.h"

// The flight ability: the super flight with its button, or with one of the invulnerability
// flags only that flag.
class GameItemFly : public GameItemAbility {
public:
    [[nodiscard]] AbilityType GetAbilityType() const override { return AbilityType::Active; }
    void Enable() override;
    // Also resets the animation controller and the player's move state.
    void Disable() override;

    engine::Ptr<engine::GameObject> FlyButton;
    bool ExplosionInvulnerInFly = false;
    bool CollisionInvulnerInFly = false;

private:
    void Switch(bool on);
};

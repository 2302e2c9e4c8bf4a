#pragma once

#include "game/characters/HitEntity.h"

// The shield around the player. For now its charge and what its owner's death does to it;
// the collider, renderer, resize and shop side come with the shield.
class PowerShield : public Game::Character::CharacterController::HitEntity {
public:
    // The charge of the shield, kept from model to model.
    static inline float currentProportionOfHealth = 1.0f;

    // Health from the kept charge; a used-up active shield switches off.
    void SetUp();
    // The shield never becomes dead: it empties instead.
    void OnDie() override;
    // The owner died: an active shield empties and goes back to the robot's size.
    void OnOwnerDie();
    void SetShieldCondition(float condition);

    bool powerShieldIsActive = false;
    float shieldCondition = 0.0f;
};

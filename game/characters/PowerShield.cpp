#include "game/characters/PowerShield.h"

#include <algorithm>

void PowerShield::SetUp() {
    Health->Current = Health->Max * currentProportionOfHealth;
    if (powerShieldIsActive && Health->Current <= 0.0f) {
        powerShieldIsActive = false;
    }
}

void PowerShield::OnDie() {
    currentProportionOfHealth = 0.0f;
    SetUp();
}

void PowerShield::OnOwnerDie() {
    if (!powerShieldIsActive) {
        return;
    }
    OnDie();
    SetShieldCondition(0.0f);
}

void PowerShield::SetShieldCondition(float condition) {
    shieldCondition = std::clamp(condition, 0.0f, 1.0f);
}

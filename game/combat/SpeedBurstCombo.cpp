/*
 * Scales the player's animation multipliers, air speed and climbing speed with the stack count.
 * Start captures the baseline that both effect methods multiply through WriteSpeeds, so it has to
 * run before them.
 */
#include "game/combat/SpeedBurstCombo.h"

#include "game/characters/AnimationController.h"
#include "game/characters/PlayerManager.h"

void SpeedBurstCombo::Start() {
    BaseComboEffect::Start();
    if (PlayerManager* players = PlayerManager::Instance()) {
        animationController = players->AnimationController;
    }
    if (auto* animation = animationController.get()) {
        originalSpeedMults = animation->SpeedMults();
        originalAirSpeed = animation->AirSpeed();
        originalClimbeSpeed = animation->ClimbingSpeed;
    }
}

void SpeedBurstCombo::AddStackEffect() {
    // At the default 10 percent, 3 stacks give 1 + 10 * 3 / 100 = 1.3.
    WriteSpeeds(1.0f + SpeedPercentPerStack * static_cast<float>(currStacks) / 100.0f);
}

void SpeedBurstCombo::ClearStacksEffects() {
    WriteSpeeds(1.0f);
}

void SpeedBurstCombo::WriteSpeeds(float factor) {
    auto* animation = animationController.get();
    if (animation == nullptr) {
        return;
    }
    // Scaling the captured values, not the current ones, keeps repeated calls from compounding.
    animation->SetSpeedMults(originalSpeedMults * factor);
    animation->SetAirSpeed(originalAirSpeed * factor);
    animation->ClimbingSpeed = originalClimbeSpeed * factor;
}

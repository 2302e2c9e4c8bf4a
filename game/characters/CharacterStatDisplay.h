#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Stats {

// Shows a CharacterStat, as a bar or a number (the kinds come with the player's HUD).
class CharacterStatDisplay : public engine::Component {
public:
    // Shows the value; the kinds draw it.
    virtual void UpdateDisplayValue() = 0;
    // Lets a display flash or animate a change.
    virtual void OnChanged(float amount) = 0;

    // The maximum when above 0, and the current value.
    void Setup(float newMax, float newCurrent);
    // Clamped to [0, max] when max is above 0.
    void SetCurrent(float value);
    // Only a positive maximum is taken.
    void SetMax(float value);
    // Repeats the display refresh every SlowUpdateRate seconds when DoSlowUpdate is set.
    void Update() override;

    float current = 0.0f;
    float max = 100.0f;
    bool DoSlowUpdate = false;
    float SlowUpdateRate = 0.5f;

private:
    float slowUpdateTimer = 0.0f;
};

} // namespace Game::Character::Stats

/*
 * Holds a bounded stat, regenerates it in fixed steps and passes new values to an optional
 * display. Change and SetAmount show their result at once, while regeneration in DoFixedUpdate
 * leaves the display to a slower tick. The stat is not a component, so its owner has to drive it.
 */
#include "game/characters/CharacterStat.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace Game::Character::Stats {

CharacterStat::CharacterStat(std::string name, float max, float regenPerSecond)
    : Name(std::move(name)), Max(max), Current(max), RegenPerSecond(regenPerSecond) {}

// The tick is left out because its callback captures this: a copied one would go on refreshing the
// source's display.
CharacterStat::CharacterStat(const CharacterStat& other)
    : Name(other.Name), Max(other.Max), Current(other.Current),
      RegenPerSecond(other.RegenPerSecond), StatDisplay(other.StatDisplay) {}

CharacterStat& CharacterStat::operator=(const CharacterStat& other) {
    if (this != &other) {
        Name = other.Name;
        Max = other.Max;
        Current = other.Current;
        RegenPerSecond = other.RegenPerSecond;
        regenStore = 0.0f;
        slowUpdateProc.reset();
        StatDisplay = other.StatDisplay;
    }
    return *this;
}

void CharacterStat::Setup(float current, float max) {
    if (max > 0.0f && max != Max) {
        Max = max;
    }
    Current = current;
    if (CharacterStatDisplay* display = StatDisplay.get()) {
        // The maximum goes first because the display clamps to it: when 100 grows to 200, a
        // current value of 150 would otherwise be cut to 100.
        if (Max > 0.0f) {
            display->SetMax(Max);
        }
        display->SetCurrent(Current);
    }
}

void CharacterStat::Change(float amount) {
    Current = std::max(std::min(Current + amount, Max), 0.0f);
    if (CharacterStatDisplay* display = StatDisplay.get()) {
        display->SetCurrent(Current);
        // The display hears the requested amount, not the applied one: -30 at a value of 10 leaves
        // 0 and still reports -30.
        display->OnChanged(amount);
    }
}

void CharacterStat::SetAmount(float amount) {
    Current = std::max(std::min(Current + amount, Max), 0.0f);
    if (CharacterStatDisplay* display = StatDisplay.get()) {
        display->SetCurrent(Current);
    }
}

float CharacterStat::RegenModifier() {
    const float step = engine::Time::fixedDeltaTime();
    // A rate of 5 per second with a step of 0.02 s gives 0.1 per step.
    if (regenStore == 0.0f || regenStoreRate != RegenPerSecond || regenStoreStep != step) {
        regenStore = RegenPerSecond * step;
        regenStoreRate = RegenPerSecond;
        regenStoreStep = step;
    }
    return regenStore;
}

void CharacterStat::DoFixedUpdate() {
    const float step = RegenModifier();
    if (step == 0.0f) {
        return;
    }
    if (!slowUpdateProc) {
        slowUpdateProc.emplace([this] { SlowUpdate(); }, static_cast<float>(SlowUpdatePeriod));
    }
    if (Current >= Max) {
        Current = Max;
        return;
    }
    // An overshoot is capped by the next step; a drain stops at 0.
    Current = step > 0.0f ? Current + step : std::max(Current + step, 0.0f);
    slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterStat::SlowUpdate() {
    if (CharacterStatDisplay* display = StatDisplay.get()) {
        display->SetCurrent(Current);
    }
}

} // namespace Game::Character::Stats

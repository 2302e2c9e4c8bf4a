#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>
#include <string>

namespace Game::Character::Stats {

// A named value with a maximum and a regeneration per second, kept in [0, Max] by its changes.
class CharacterStat {
public:
    static constexpr int SlowUpdatePeriod = 1;

    CharacterStat() = default;
    CharacterStat(std::string name, float max, float regenPerSecond);
    // A copy has its own display refresh.
    CharacterStat(const CharacterStat& other);
    CharacterStat& operator=(const CharacterStat& other);

    void Setup() { Setup(Max, Max); }
    // Max when max is above 0; Current as given (not clamped).
    void Setup(float current, float max);
    // Clamped addition; the display is told of the change.
    void Change(float amount);
    // Clamped addition; the display only shows the new value.
    void SetAmount(float amount);
    // The regeneration per fixed step, cached.
    [[nodiscard]] float RegenModifier();
    // The owner's fixed-step call.
    void DoFixedUpdate();
    void SlowUpdate();

    std::string Name;
    float Max = 100.0f;
    // Starts full.
    float Current = 100.0f;
    float RegenPerSecond = 0.0f;
    float regenStore = 0.0f;
    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Ptr<CharacterStatDisplay> StatDisplay;

private:
    // What regenStore was computed from: an upgrade of the rate or a new step length
    // recomputes it.
    float regenStoreRate = 0.0f;
    float regenStoreStep = 0.0f;
};

} // namespace Game::Character::Stats

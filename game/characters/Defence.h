#pragma once

#include "game/weapons/DamageType.h"

#include <vector>

namespace Game::Character::CharacterController {

// Damage multipliers by damage type: the share of a hit that is absorbed (1 = immune).
class Defence {
public:
    struct DefencePrimitive {
        DefencePrimitive() = default;
        DefencePrimitive(CharacterController::DamageType type, float multiplier)
            : DamageType(type), DefenceMultiplier(multiplier) {}

        CharacterController::DamageType DamageType = CharacterController::DamageType::Instant;
        float DefenceMultiplier = 0.0f;
    };

    void Init(int capacity) { defencePrimitives.reserve(static_cast<std::size_t>(capacity)); }
    // The multiplier of the last entry of that type; 0 when there is none.
    [[nodiscard]] float GetValue(DamageType type) const;
    // Clamped to the limits, stored in the first entry of that type (appended when none).
    void SetValue(DamageType type, float value);
    void Set(const Defence& other);
    void Add(const Defence& other);
    void Sub(const Defence& other);

    friend Defence operator+(const Defence& a, const Defence& b);
    friend Defence operator-(const Defence& a, const Defence& b);
    friend Defence operator*(const Defence& a, float k);

    std::vector<DefencePrimitive> defencePrimitives;
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;
};

} // namespace Game::Character::CharacterController

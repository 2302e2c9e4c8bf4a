/*
 * Looks up and combines damage multipliers kept as a list of type and value pairs. Set, Add, Sub
 * and the operators all write through SetValue, so their results are clamped to the limits of the
 * object written to. The operators leave their operands alone and build on a new object filled by
 * Set.
 */
#include "game/characters/Defence.h"

namespace Game::Character::CharacterController {

float Defence::GetValue(DamageType type) const {
    float value = 0.0f;
    for (const DefencePrimitive& primitive : defencePrimitives) {
        if (primitive.DamageType == type) {
            value = primitive.DefenceMultiplier;
        }
    }
    return value;
}

void Defence::SetValue(DamageType type, float value) {
    if (value < MinLimit) {
        value = MinLimit;
    } else if (value > MaxLimit) {
        value = MaxLimit;
    }
    for (DefencePrimitive& primitive : defencePrimitives) {
        if (primitive.DamageType == type) {
            primitive.DefenceMultiplier = value;
            return;
        }
    }
    defencePrimitives.emplace_back(type, value);
}

void Defence::Set(const Defence& other) {
    // The limits come first because SetValue clamps against them. Types that the other defence
    // lacks keep their present value.
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    for (const DefencePrimitive& primitive : other.defencePrimitives) {
        SetValue(primitive.DamageType, primitive.DefenceMultiplier);
    }
}

void Defence::Add(const Defence& other) {
    // The limits grow before the values are added, so two defences with a maximum of 1 can reach
    // 2: 0.7 plus 0.6 gives 1.3.
    MinLimit += other.MinLimit;
    MaxLimit += other.MaxLimit;
    for (const DefencePrimitive& primitive : other.defencePrimitives) {
        SetValue(primitive.DamageType,
                 GetValue(primitive.DamageType) + primitive.DefenceMultiplier);
    }
}

void Defence::Sub(const Defence& other) {
    // The limits stay as they are. Under a lower limit of 0, a type held only by the other one is
    // stored as 0.
    for (const DefencePrimitive& primitive : other.defencePrimitives) {
        SetValue(primitive.DamageType,
                 GetValue(primitive.DamageType) - primitive.DefenceMultiplier);
    }
}

Defence operator+(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Add(b);
    return result;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Sub(b);
    return result;
}

Defence operator*(const Defence& a, float k) {
    Defence result;
    result.Set(a);
    // Walks a copy: SetValue writes into the list being walked.
    const std::vector<Defence::DefencePrimitive> entries = result.defencePrimitives;
    for (const Defence::DefencePrimitive& primitive : entries) {
        result.SetValue(primitive.DamageType, result.GetValue(primitive.DamageType) * k);
    }
    return result;
}

} // namespace Game::Character::CharacterController

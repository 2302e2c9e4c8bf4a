#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/input/InputType.h"

#include <variant>

namespace Game::Character::Input {

// One input slot: the value a preset stored this frame.
class Input {
public:
    using ValueType = std::variant<std::monostate, bool, float, engine::Vector2, engine::Vector3>;

    bool Valid = false;
    InputType Type = InputType::Pan;
    ValueType Value;
    bool Enabled = false;

    template <class T> [[nodiscard]] bool Is() const { return std::holds_alternative<T>(Value); }
    // Throws std::bad_variant_access when the slot holds another type.
    template <class T> [[nodiscard]] const T& As() const { return std::get<T>(Value); }
};

} // namespace Game::Character::Input

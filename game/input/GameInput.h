#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/input/Input.h"
#include "game/input/InputFilter.h"

#include <array>

namespace Game::Character::Input {

using InputArray = std::array<Input, InputCount>;

// Base of the input presets: a preset translates one control scheme into the input slots.
class GameInput : public engine::Component {
public:
    [[nodiscard]] virtual InputPreset PresetType() const = 0;
    // The creation step: the filters and the slot clear.
    void Awake() override;
    virtual void UpdateInput(InputArray& inputs) = 0;

    // Stores the value when the slot is enabled; a disabled slot is left untouched.
    static void SetInput(InputArray& inputs, InputType type, Input::ValueType value);
    // The nearest solid point under the screen point, from the game camera; zero (and true)
    // when every hit is of another class, zero and false without a hit.
    static bool FindWaypointPosition(const engine::Vector2& screenPos, engine::Vector3& pos);

    [[nodiscard]] bool ResetInputArray() const { return resetInputArray; }
    void SetResetInputArray(bool reset) { resetInputArray = reset; }

protected:
    InputFilter mouseFilter{10, 0.5f};
    InputFilter padFilter{10, 0.6f};
    float doubleClickTimeout = 0.0f;

private:
    bool resetInputArray = true;
};

} // namespace Game::Character::Input

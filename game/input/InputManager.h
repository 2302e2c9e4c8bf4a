#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/input/GameInput.h"
#include "game/input/Input.h"
#include "game/input/InputType.h"

#include <vector>

namespace Game::Character::Input {

// The 19 input slots, polled once a frame from the current preset by the camera manager.
// Readers later in the frame, or in the fixed step, see the same values.
class InputManager : public engine::Component {
public:
    using Preset = Game::Character::Input::InputPreset;

    static inline float DoubleClickTimeout = 0.25f;

    // The stored manager; else one found under the camera root "GameCamera", else a new one
    // on a new child "CameraInput" of the root.
    [[nodiscard]] static InputManager* Instance();

    void Awake() override;
    void Start() override;

    // The slot's value when it holds one this frame, else the default. Asking for another
    // type than the slot stores throws std::bad_variant_access.
    template <class T> [[nodiscard]] T GetInput(InputType type, T defaultValue) const {
        const Input& slot = inputs.at(static_cast<std::size_t>(type));
        return slot.Valid ? std::get<T>(slot.Value) : defaultValue;
    }
    [[nodiscard]] const Input& GetInput(InputType type) const {
        return inputs.at(static_cast<std::size_t>(type));
    }
    [[nodiscard]] InputArray& GetInputArray() { return inputs; }
    [[nodiscard]] GameInput* GetInputPresetCurrent() const { return currInput.get(); }
    // The first preset component of that type becomes current; nothing changes without one.
    void SetInputPreset(Preset preset);
    // Writes the Enabled flag of the group's slots; values are not touched.
    void EnableInputGroup(InputGroup group, bool status);
    void ResetInputArray();
    // The per-frame poll.
    void GameUpdate();

    bool FilterInput = true;
    Preset InputPreset = Preset::ThirdPerson;
    bool MobileInput = false;
    bool IsValid = false;

private:
    static engine::Ptr<InputManager> instance;

    InputArray inputs;
    std::vector<engine::Ptr<GameInput>> GameInputs;
    engine::Ptr<GameInput> currInput;
};

} // namespace Game::Character::Input

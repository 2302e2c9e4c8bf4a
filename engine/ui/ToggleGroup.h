#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on, and exactly one unless allowSwitchOff.
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // Members join on their own; a copy starts empty.
    ToggleGroup(const ToggleGroup& other)
        : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other member off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // One on when switching off is not allowed; never more than one.
    void EnsureValidState();
    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    [[nodiscard]] std::vector<Toggle*> toggles() const;

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ptr<Toggle>> toggles_;
};

} // namespace engine::ui

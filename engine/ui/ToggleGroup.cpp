/*
 * Holds a set of toggles to the one-on rule by calling their setters, not by writing their state.
 * A toggle registers while enabled and reports being turned on through NotifyToggleOn; the members
 * switched off there pass through Toggle::Set, which asks the group whether another is still on.
 * EnsureValidState restores the rule on start and on enabling.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

// Returns a separate list in registration order, so callbacks run during a walk over it can
// register or unregister members without upsetting the loop.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ptr<Toggle>& toggle : toggles_) {
        if (Toggle* live = toggle.get()) {
            out.push_back(live);
        }
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const Ptr<Toggle>& entry : toggles_) {
        if (entry.get() == toggle) {
            return;
        }
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are dropped on the same pass.
    std::erase_if(toggles_,
                  [toggle](const Ptr<Toggle>& t) { return t.get() == toggle || t == nullptr; });
}

// The given toggle must already be on. Otherwise, with allowSwitchOff false, the last member
// turned off would find none on and turn itself on again.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* other : toggles()) {
        if (other == toggle) {
            continue;
        }
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* toggle : toggles()) {
        if (toggle->isOn()) {
            return true;
        }
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* toggle : toggles()) {
        if (toggle->isOn()) {
            out.push_back(toggle);
        }
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    std::vector<Toggle*> active = ActiveToggles();
    return active.empty() ? nullptr : active.front();
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> members = toggles();
    if (members.empty()) {
        return;
    }
    if (!allowSwitchOff && !AnyTogglesOn()) {
        members.front()->SetIsOn(true);
        // Toggle::Set skips the group while either of them is inactive, so the others are told
        // here as well.
        NotifyToggleOn(members.front());
    }
    std::vector<Toggle*> active = ActiveToggles();
    if (active.size() > 1) {
        // When several are on, the one registered earliest stays.
        NotifyToggleOn(GetFirstActiveToggle());
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool previous = allowSwitchOff;
    // Lifted for the loop, as Toggle::Set would otherwise turn the last member straight back on.
    allowSwitchOff = true;
    for (Toggle* toggle : toggles()) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = previous;
}

void ToggleGroup::Start() {
    EnsureValidState();
}
void ToggleGroup::OnEnable() {
    EnsureValidState();
}

} // namespace engine::ui

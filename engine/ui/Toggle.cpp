/*
 * Keeps an on/off state driven by clicks, submits and setter calls, and fades a graphic to match
 * it. Those paths meet in Set, where an active group can turn the other members off or refuse the
 * change before the effect and the callback run. Membership follows enabling: OnEnable registers
 * with the stored group, and OnDisable leaves its list but keeps the pointer for the next time.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// The copy points at the same group but is not put on its list here; OnEnable does that.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), toggleTransition(other.toggleTransition), graphic(other.graphic),
      onValueChanged(other.onValueChanged), isOn_(other.isOn_), group_(other.group_) {}

void Toggle::SetGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
}

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
    if (group_ != nullptr) {
        // Leaving first also covers OnEnable passing the current group again: the toggle is taken
        // off and appended once, not listed twice.
        group_->UnregisterToggle(this);
    }
    if (setMemberValue) {
        group_ = group;
    }
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins over the members already on.
        if (isOn_) {
            group->NotifyToggleOn(this);
        }
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    const bool before = isOn_;
    if (isOn_ == value) {
        return;
    }
    // Stored before the group is told: members being turned off ask AnyTogglesOn, and unless they
    // find this one on they would switch themselves back on.
    isOn_ = value;
    ToggleGroup* owner = group_.get();
    if (owner != nullptr && owner->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (isOn_ || (!owner->AnyTogglesOn() && !owner->allowSwitchOff)) {
            isOn_ = true;
            owner->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // A refused switch-off goes from true to false and back to true, so it matches the earlier
    // state and sends nothing.
    if (sendCallback && isOn_ != before) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        InternalToggle();
    }
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* mark = graphic.get()) {
        mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::RegisterMethods(MethodTable& table) {
    table.Add("SetIsOn", &Toggle::SetIsOn);
    table.Add("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

} // namespace engine::ui

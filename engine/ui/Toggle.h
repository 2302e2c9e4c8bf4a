/*
 * Declares a switch whose public setters share one private Set, so the group's rules hold whether
 * or not callbacks are wanted.
 */
#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// An on/off switch; clicking flips it. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // None changes the graphic's alpha at once; Fade takes 0.1.
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = Event<bool>;

    Toggle() = default;
    Toggle(const Toggle& other);

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // Shown while on (a checkmark).
    Ptr<Graphic> graphic;
    // Invoked with the new value once the group has settled, and only if the state really changed.
    ToggleEvent onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    // The group's rules still apply; the callbacks of the members turned off as a result are left
    // out as well.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    [[nodiscard]] ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterMethods(MethodTable& table);

private:
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* group, bool setMemberValue);
    void InternalToggle();
    void PlayEffect(bool instant);

    bool isOn_ = true;
    // Stays set while the toggle is disabled, so that enabling it can rejoin the same group.
    Ptr<ToggleGroup> group_;
};

} // namespace engine::ui

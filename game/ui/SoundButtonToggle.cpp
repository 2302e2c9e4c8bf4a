/*
 * Keeps a toggle, an optional slider and SoundManager's value for one sound type in step. Start
 * shows the initial value, and ValueChanged, registered in Awake, follows later ones. ToggleAction
 * goes the other way, from the player's click to the manager and the slider.
 */
#include "game/ui/SoundButtonToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

void SoundButtonToggle::RegisterMethods(engine::MethodTable& table) {
    table.Add("ToggleAction", &SoundButtonToggle::ToggleAction);
}

void SoundButtonToggle::Awake() {
    (void)SoundManager::instance().AddValueChangeByType(Type, this,
                                                        &SoundButtonToggle::ValueChanged);
}

void SoundButtonToggle::Start() {
    ValueChanged(SoundManager::instance().GetValueByType(Type));
}

void SoundButtonToggle::ValueChanged(float value) {
    if (auto* toggle = GetComponent<engine::ui::Toggle>()) {
        // Set without notifying, so that a change coming from the manager does not run
        // ToggleAction.
        toggle->SetIsOnWithoutNotify(value > 0.0f);
    }
}

void SoundButtonToggle::ToggleAction(bool isChecked) {
    SoundManager& sounds = SoundManager::instance();
    float value = 0.0f;
    if (isChecked) {
        value = sounds.GetValueByType(Type);
        // A stored 0.8 is kept, while 0 becomes 0.5, so that checking the toggle is always
        // audible.
        if (value <= 0.0f) {
            value = 0.5f;
        }
    }
    sounds.SetValueByType(value, Type);
    if (!ValueSlider) {
        return;
    }
    // The slider is moved when it disagrees with the toggle; one already above 0 keeps its
    // position on checking.
    if (!isChecked && ValueSlider->value() > 0.0f) {
        ValueSlider->SetValue(0.0f);
    } else if (isChecked && ValueSlider->value() == 0.0f) {
        ValueSlider->SetValue(value);
    }
}

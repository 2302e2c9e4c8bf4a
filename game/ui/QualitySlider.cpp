/*
 * Links a slider to the stored far clip in both directions. ChangeValue writes the player's
 * movement, while UpdateState shows the stored number on enabling and whenever UpdateQuality is
 * raised.
 */
#include "game/ui/QualitySlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/ui/QualityManager.h"

void QualitySlider::RegisterMethods(engine::MethodTable& table) {
    table.Add("ChangeValue", &QualitySlider::ChangeValue);
}

void QualitySlider::Awake() {
    slider = GetComponentInChildren<engine::ui::Slider>(true);
    if (slider) {
        // The range is set before UpdateState places a value on the slider.
        slider->SetMinValue(static_cast<float>(QualityManager::MinFarClipPlane));
        slider->SetMaxValue(static_cast<float>(QualityManager::MaxFarClipPlane));
    }
    QualityManager::UpdateQuality().Add(this, &QualitySlider::UpdateState);
}

void QualitySlider::OnDestroy() {
    QualityManager::UpdateQuality().Remove(this, &QualitySlider::UpdateState);
}

void QualitySlider::OnEnable() {
    UpdateState();
}

void QualitySlider::ChangeValue(float value) {
    if (ApplyNow) {
        // This path needs a living manager, as Instance throws without one; the store-only path
        // below is static and does not.
        QualityManager::Instance().ChangeCameraCliping(value);
        return;
    }
    QualityManager::SetFarClipPlane(static_cast<int>(value));
}

void QualitySlider::UpdateState() {
    if (slider) {
        // Set without notifying, so that showing the stored number does not come back as a
        // player's change.
        slider->SetValueWithoutNotify(static_cast<float>(QualityManager::FarClipPlane()));
    }
}

/*
 * Links the density slider to the quality settings in both directions. Awake finds the slider and
 * subscribes to its changes, then Start shows the stored value, which relies on the slider found
 * in Awake.
 */
#include "game/ui/TrafficSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/ui/QualityManager.h"

void TrafficSlider::Awake() {
    DensitySlider = GetComponent<engine::ui::Slider>();
    if (DensitySlider) {
        DensitySlider->onValueChanged.AddListener(this, &TrafficSlider::ChangeDensity);
    }
}

void TrafficSlider::Start() {
    UpdteValue();
}

void TrafficSlider::UpdteValue() {
    if (DensitySlider) {
        DensitySlider->SetValue(static_cast<float>(QualityManager::CountPedestrians()));
    }
}

void TrafficSlider::ChangeDensity(float density) {
    // 12.7 gives 12 for pedestrians and vehicles alike.
    const int count = static_cast<int>(density);
    QualityManager::SetCountPedestrians(count);
    QualityManager::SetCountVehicles(count);
}

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Slider;
}

// The settings slider of traffic density: it shows the stored pedestrian cap and sets both
// caps from its value.
class TrafficSlider : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    // Shows the stored pedestrian cap on the last created slider, when there is one.
    static void UpdteValue();
    // Both caps from the slider's value, truncated to a whole number.
    void ChangeDensity(float density);

    static inline engine::Ptr<engine::ui::Slider> DensitySlider;
};

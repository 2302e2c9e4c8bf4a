#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Slider;
}

// The settings slider of the far clip distance (180 to 650), showing the stored value.
class QualitySlider : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The slider's action: applied at once with ApplyNow, else only stored (truncated).
    void ChangeValue(float value);
    void UpdateState();

    bool ApplyNow = false;
    engine::Ptr<engine::ui::Slider> slider;
};

#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "game/traffic/UIMarkViewBase.h"

namespace engine::ui {
class Text;
}

namespace Game::GlobalComponent {

// A pulsing mark with a distance label: its colour blends m_ColorA into m_ColorB by m_Curve
// over the unscaled time.
class UIMarkView : public UIMarkViewBase {
public:
    void Update() override;
    // Whole metres followed by " M", written only when they change.
    void UpdateDistanceLabel(float dist);

    engine::Ptr<engine::ui::Text> m_DistanceLabel;
    engine::Color m_ColorA = engine::Color::white;
    engine::Color m_ColorB = engine::Color::white;
    engine::AnimationCurve m_Curve;
    int lastDistance = 0;
};

} // namespace Game::GlobalComponent

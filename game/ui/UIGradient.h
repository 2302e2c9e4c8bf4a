#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine::ui {
class Graphic;
}

// Colours the graphic of its object from `m_Gradient` along `animCurve`, in real time.
class UIGradient : public engine::Component {
public:
    engine::Gradient m_Gradient;
    engine::AnimationCurve animCurve;
    float speed = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    engine::Ptr<engine::ui::Graphic> m_Graphic;
    float t = 0.0f;
};

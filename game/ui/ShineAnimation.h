#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"

class UIColorShine;

// Moves the shine of its object along `animCurve`, in real time.
class ShineAnimation : public engine::Component {
public:
    engine::AnimationCurve animCurve;
    float speed = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    float t = 0.0f;
    engine::Ptr<UIColorShine> m_UIColorShine;
};

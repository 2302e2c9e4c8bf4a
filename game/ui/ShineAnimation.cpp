/*
 * Advances a curve time from 0 at each enabling and never wraps it, so any repetition must come
 * from the curve.
 */
#include "game/ui/ShineAnimation.h"

#include "engine/time/Time.h"
#include "game/ui/UIColorShine.h"

void ShineAnimation::OnEnable() {
    t = 0.0f;
    m_UIColorShine = GetComponent<UIColorShine>();
}

void ShineAnimation::Update() {
    t += speed * engine::Time::unscaledDeltaTime();
    if (m_UIColorShine) {
        m_UIColorShine->shinePositon = animCurve.Evaluate(t);
    }
}

/*
 * Advances t by unscaled time and speed, maps it through the curve to a gradient position, and
 * restarts at zero on enabling.
 */
#include "game/ui/UIGradient.h"

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

void UIGradient::OnEnable() {
    t = 0.0f;
    m_Graphic = GetComponent<engine::ui::Graphic>();
}

void UIGradient::Update() {
    t += speed * engine::Time::unscaledDeltaTime();
    if (m_Graphic) {
        m_Graphic->SetColor(m_Gradient.Evaluate(animCurve.Evaluate(t)));
    }
}

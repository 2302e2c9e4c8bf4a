/*
 * Drives a panel's entrance from one progress value that OnEnable sets to 0 and Update advances by
 * unscaled time. The config's curve turns progress into a value that Apply uses for both alpha and
 * slide.
 */
#include "game/ui/PresentationUIComponent.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PresentationConfig.h"

void PresentationUIComponent::OnEnable() {
    if (!m_AnimationTarget) {
        m_AnimationTarget = GetComponent<engine::CanvasGroup>();
    }
    m_AnimationProgress = 0.0f;
    if (m_AnimationTarget) {
        m_AnimationTarget->SetAlpha(0.0f);
    }
    // Enabling wipes the delay, so SetActivationDelay has to be called after it to take effect.
    m_Delay = 0.0f;
}

void PresentationUIComponent::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (m_Delay > 0.0f) {
        m_Delay -= dt;
        Apply(0.0f);
        return;
    }
    if (!m_Config) {
        return;
    }
    // The last step may overshoot: 0.98 plus 0.05 gives 1.03, and the curve is evaluated there
    // from then on.
    if (m_AnimationProgress <= 1.0f) {
        m_Config->IncreaseAnimationProgress(m_AnimationProgress, dt);
    }
    Apply(m_Config->EvaluateAnimation(m_AnimationProgress));
}

void PresentationUIComponent::Apply(float value) {
    if (m_AnimationTarget) {
        m_AnimationTarget->SetAlpha(value);
    }
    // The slide shrinks as the value grows: with a delta of 100, value 0 gives 100, 0.25 gives 75
    // and 1 gives 0. The local position is overwritten, so the panel's resting place is its
    // parent's origin.
    const float offset = m_Config ? (1.0f - value) * m_Config->DeltaPosition() : 0.0f;
    const bool alongX = m_Config && m_Config->Axis() == PresentationConfig::MoveAxis::X;
    engine::Transform* target = m_AnimationTarget ? m_AnimationTarget->transform() : transform();
    target->SetLocalPosition(engine::Vector3(alongX ? offset : 0.0f, alongX ? 0.0f : offset, 0.0f));
}

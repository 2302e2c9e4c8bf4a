#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>

namespace engine {
class CanvasGroup;
}

class PresentationConfig;

// Fades and slides a panel in when it is enabled, in real time, after an optional delay.
class PresentationUIComponent : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    void SetActivationDelay(float value) { m_Delay = value; }

    engine::Ptr<engine::CanvasGroup> m_AnimationTarget;
    std::shared_ptr<PresentationConfig> m_Config;
    float m_AnimationProgress = 0.0f;
    float m_Delay = 0.0f;

private:
    void Apply(float value);
};

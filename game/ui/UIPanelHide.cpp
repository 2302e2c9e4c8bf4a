#include "game/ui/UIPanelHide.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

void UIPanelHide::OnEnable() {
    if (!m_AnimationTarget) {
        m_AnimationTarget = GetComponent<engine::CanvasGroup>();
    }
}

void UIPanelHide::Update() {
    if (engine::CanvasGroup* group = m_AnimationTarget.get()) {
        const float dt = engine::Time::unscaledDeltaTime();
        group->SetAlpha(group->alpha() + (hide ? -5.0f : 2.0f) * dt);
        group->SetBlocksRaycasts(!hide);
    }
    // Read after the fade: a panel that just came up hides this one from the next frame.
    hide = std::ranges::any_of(m_ObservObjects, [](const engine::Ptr<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    });
}

/*
 * Switches a canvas group's alpha and interactability together; without a group nothing happens.
 */
#include "game/ui/UIHiderComponent.h"

#include "engine/ui/CanvasGroup.h"

void UIHiderComponent::SetVisible(bool value) {
    if (engine::CanvasGroup* group = m_CanvasGroup.get()) {
        group->SetAlpha(value ? 1.0f : 0.0f);
        group->SetInteractable(value);
    }
}

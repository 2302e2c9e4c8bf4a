/*
 * Holds a group's settings and works out, by walking parent links upward from a transform, what
 * alpha and interactivity the enabled groups leave it. Nothing is cached here: each query reads
 * the hierarchy as it stands. Changes that can alter interactivity (the flag, the ignore setting,
 * enabling and disabling) are passed down to selectables, while alpha and raycast changes notify
 * nobody.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAnimatedProperties.h"

namespace engine {

CanvasGroup::CanvasGroup() {
    ui::RegisterAnimatedProperties();
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ != value) {
        interactable_ = value;
        NotifySelectables();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ != value) {
        ignoreParentGroups_ = value;
        NotifySelectables();
    }
}

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, Camera*) const {
    return blocksRaycasts_;
}

void CanvasGroup::OnEnable() {
    NotifySelectables();
}
void CanvasGroup::OnDisable() {
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    if (gameObject() == nullptr) {
        return;
    }
    for (ui::Selectable* selectable : GetComponentsInChildren<ui::Selectable>(true)) {
        selectable->OnCanvasGroupChanged();
    }
}

float CanvasGroup::InheritedAlpha(const Transform* transform) {
    float alpha = 1.0f;
    for (const Transform* t = transform; t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject()->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->isActiveAndEnabled()) {
                alpha *= group->alpha_;
                // Stopping waits until every component of this object was looked at, so several
                // groups on one object all count. With 0.5 here and 0.8 on the parent the result
                // is 0.4; if this group ignores its parents it stays 0.5.
                stop = stop || group->ignoreParentGroups_;
            }
        }
        if (stop) {
            break;
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Transform* transform) {
    for (const Transform* t = transform; t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject()->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->isActiveAndEnabled()) {
                // Tested before the stop flag, so a non-interactable group refuses even when it
                // ignores its parents.
                if (!group->interactable_) {
                    return false;
                }
                stop = stop || group->ignoreParentGroups_;
            }
        }
        if (stop) {
            break;
        }
    }
    return true;
}

} // namespace engine

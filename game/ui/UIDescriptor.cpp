/*
 * Lends one pop-up to whichever element needs describing. ShowInfo moves this object under the
 * target, places it and starts a timed hide; HideInfo brings it back to the parent remembered in
 * Awake. pendingHide holds the single running timer, which a new ShowInfo replaces.
 */
#include "game/ui/UIDescriptor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UIDescriptor::Awake() {
    instance = this;
    myRectTransform = GetComponent<engine::RectTransform>();
    ownParent = transform()->parent();
}

void UIDescriptor::OnDisable() {
    // No re-parenting while the hierarchy is being switched off.
    if (Container) {
        Container->gameObject()->SetActive(false);
    }
    if (pendingHide.valid()) {
        StopRoutine(pendingHide);
        pendingHide = {};
    }
}

void UIDescriptor::ShowInfo(engine::RectTransform* target, const std::string& description,
                            float showedTime) {
    if (target == nullptr) {
        return;
    }
    if (Container) {
        Container->gameObject()->SetActive(true);
    }
    transform()->SetParent(target, false);
    // Sitting at the target's origin first makes the position read next the target's own, from
    // which the side is chosen.
    transform()->SetLocalPosition(engine::Vector3::zero);
    const engine::Vector3 at = transform()->position();
    const float down = at.y > static_cast<float>(engine::Screen::height()) * 0.5f ? -1.0f : 1.0f;
    const float left = at.x > static_cast<float>(engine::Screen::width()) * 0.5f ? -1.0f : 1.0f;
    const engine::Vector2 own =
        myRectTransform ? myRectTransform->rect().size() : engine::Vector2(0.0f, 0.0f);
    const engine::Vector2 other = target->rect().size();
    // Half of both sizes sets the two edge to edge when pivots are centred. On a screen 1080 high,
    // a target at y 900 gives down = -1; heights 60 and 40 then put the pop-up 50 below.
    transform()->SetLocalPosition(
        engine::Vector3(left * (own.x + other.x) * 0.5f, down * (own.y + other.y) * 0.5f, 0.0f));
    transform()->SetLocalScale(engine::Vector3::one);
    if (DescriptionText) {
        DescriptionText->SetText(description);
    }
    // The earlier timer would otherwise hide the new description too soon.
    if (pendingHide.valid()) {
        StopRoutine(pendingHide);
    }
    pendingHide = StartRoutine(HideAfter(showedTime));
}

engine::Routine UIDescriptor::HideAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared first so that HideInfo does not stop the routine it is being called from.
    pendingHide = {};
    HideInfo();
}

void UIDescriptor::HideInfo() {
    if (Container) {
        Container->gameObject()->SetActive(false);
    }
    if (pendingHide.valid()) {
        StopRoutine(pendingHide);
        pendingHide = {};
    }
    if (transform()->parent() != ownParent.get()) {
        transform()->SetParent(ownParent.get(), false);
    }
}

/*
 * Shows a stat as a scaled sprite and a percentage. Start fills in the links that were left empty,
 * then UpdateDisplayValue works from current and max: it first decides whether the children are
 * visible, and updates sprite, text and rotation only when they are.
 */
#include "game/hud/WorldStatBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

#include <cmath>
#include <string>

WorldStatBar::WorldStatBar() {
    max = 100.0f;
    SlowUpdateRate = 0.5f;
}

void WorldStatBar::Start() {
    if (!CamTrf) {
        if (engine::Camera* camera = engine::Camera::main()) {
            CamTrf = camera->transform();
        }
    }
    if (!TextMesh) {
        TextMesh = GetComponentInChildren<engine::TextMesh>();
    }
    if (Children.empty()) {
        for (int i = 0; i < transform()->childCount(); ++i) {
            Children.emplace_back(transform()->GetChild(i)->gameObject());
        }
    }
}

void WorldStatBar::SetChildrenActive(bool active) {
    // isSetActive remembers the last state, so the children are touched only when it changes.
    if (isSetActive == active) {
        return;
    }
    isSetActive = active;
    for (const auto& child : Children) {
        if (child) {
            child->SetActive(active);
        }
    }
}

void WorldStatBar::UpdateDisplayValue() {
    // This also guards the division below: with max at 0, a positive current is already at or past
    // max.
    if (current <= 0.0f || current >= max) {
        SetChildrenActive(false);
        return;
    }
    SetChildrenActive(true);
    percentage = current / max;
    if (SpriteFrontTrf) {
        engine::Vector3 scale = SpriteFrontTrf->localScale();
        scale.x = percentage;
        SpriteFrontTrf->SetLocalScale(scale);
    }
    if (TextMesh) {
        // The text is a rounded percentage, not the raw value: 50 of 200 gives 0.25 and "25/100".
        TextMesh->SetText(std::to_string(static_cast<int>(std::lround(percentage * 100.0f))) +
                          ofHundredString);
    }
    if (CamTrf) {
        transform()->SetRotation(CamTrf->rotation());
    }
}

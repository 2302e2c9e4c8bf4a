/*
 * Follows one or two fingers over an area and keeps PanPosition at the place they point to.
 * GameUpdate first lets CountOperations judge the previous frame's Active and Operating, then
 * claims or releases the fingers, and last compares their directions to tell a pan from a pinch.
 * Operations is the running measure of how steadily the fingers pan, and negTimeout holds it at
 * zero after a pinch.
 */
#include "game/input/Pan.h"

#include "engine/time/Time.h"
#include "game/input/TouchProcessor.h"

#include <algorithm>

namespace Game::Character::Input {

engine::JsonObject Pan::SerializeJSON() const {
    engine::JsonObject data = BaseControl::SerializeJSON();
    data.Set("Sensitivity", engine::JsonValue(static_cast<double>(Sensitivity)));
    data.Set("DoublePan", engine::JsonValue(DoublePan));
    return data;
}

void Pan::DeserializeJSON(const engine::JsonObject& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity = layout::Float(data, "Sensitivity");
    DoublePan = layout::Bool(data, "DoublePan");
}

void Pan::CountOperations() {
    const float deltaTime = engine::Time::deltaTime();
    if (!Active) {
        OperationTimer = 0.0f;
        Operations = 0;
        // Leaves negTimeout as it is, so the block after a pinch runs down only while the control
        // is active.
        return;
    }
    OperationTimer += deltaTime;
    if (Operating) {
        // Each moving frame adds one up to 20, and every period of over 0.1 s takes one away. At
        // 0.03 s a frame, the fourth frame brings the timer to 0.12, so four moving frames from
        // zero leave 4 - 1 = 3.
        Operations = std::min(Operations + 1, 20);
    }
    if (OperationTimer > 0.1f) {
        OperationTimer = 0.0f;
        Operations = std::max(Operations - 1, 0);
    }
    negTimeout -= deltaTime;
    if (negTimeout > 0.0f) {
        Operations = 0;
    }
}

void Pan::GameUpdate() {
    CountOperations();
    // Both touches are read by index below, so fewer than two entries must not get past this test.
    if (touchProcessor == nullptr || touchProcessor->GetActiveTouchCount() == 0 ||
        touchProcessor->GetTouchCount() < 2) {
        Active = false;
        Operating = false;
        TouchIndex = -1;
        TouchIndexAux = -1;
        PanPosition = engine::Vector2(0.0f, 0.0f);
        offset = engine::Vector2(0.0f, 0.0f);
        return;
    }
    const SimTouch& finger0 = touchProcessor->GetTouch(0);
    const SimTouch& finger1 = touchProcessor->GetTouch(1);
    const auto held = [](const SimTouch& t) {
        return t.Status == TouchStatus::Stationary || t.Status == TouchStatus::Moving ||
               t.Status == TouchStatus::Start;
    };
    if (finger0.Status == TouchStatus::End) {
        TouchIndex = -1;
        if (held(finger1)) {
            // Keeps the pan from jumping when the first finger lifts and the second carries on.
            // With finger0 at (300, 200) and finger1 at (500, 200) the offset is (-200, 0), so
            // finger1 plus offset is still (300, 200).
            offset = finger0.Position - finger1.Position;
        }
    } else if (finger0.Status == TouchStatus::Start && ContainPoint(finger0.StartPosition)) {
        TouchIndex = 0;
        offset = engine::Vector2(0.0f, 0.0f);
        start0 = finger0.Position;
        start1 = finger1.Position;
    }
    if (finger1.Status == TouchStatus::End) {
        TouchIndexAux = -1;
    } else if (finger1.Status == TouchStatus::Start && ContainPoint(finger0.StartPosition)) {
        TouchIndexAux = 1;
        start0 = finger0.Position;
        start1 = finger1.Position;
    }
    Active = TouchIndex != -1 || TouchIndexAux != -1;
    if (!Active) {
        return;
    }
    // Taken before the two-finger code below changes offset, so such a change shows in PanPosition
    // one frame later.
    const engine::Vector2 p = (TouchIndex != -1 ? finger0.Position : finger1.Position) + offset;
    Operating = p != PanPosition;
    const bool two = TouchIndex != -1 && TouchIndexAux != -1;
    if (!two) {
        Operations = 4; // one finger pans at once
    } else if (!DoublePan) {
        Operations = 0;
    } else {
        if (negTimeout > 0.0f) {
            start0 = finger0.Position;
            start1 = finger1.Position;
            offset = engine::Vector2(0.0f, 0.0f);
        } else {
            const float t = engine::Time::deltaTime() * 10.0f;
            // The start points trail the fingers, so the difference between them gives each
            // finger's recent direction. At 0.02 s a frame, t is 0.2 and a start point covers a
            // fifth of the gap.
            start0 = engine::Vector2::Lerp(start0, finger0.Position, t);
            start1 = engine::Vector2::Lerp(start1, finger1.Position, t);
            if (offset != engine::Vector2(0.0f, 0.0f)) {
                offset = start0 - start1;
            }
        }
        const engine::Vector2 move0 = (finger0.Position - start0).normalized();
        const engine::Vector2 move1 = (finger1.Position - start1).normalized();
        const float dot = engine::Vector2::Dot(move0, move1);
        // For unit directions the dot is 1 when the fingers move alike and -1 when they move
        // oppositely. Directions (1, 0) and (0.6, 0.8) give 0.6: this frame does not count as
        // panning, yet no block starts.
        if (dot < 0.8f) {
            Operating = false;
        }
        if (dot < 0.0f) {
            negTimeout = 1.0f; // pinching, not panning
        }
        // Without a running pan the start points are put back on the fingers, so old movement does
        // not colour the next comparison.
        if (Operations == 0) {
            start0 = finger0.Position;
            start1 = finger1.Position;
            offset = engine::Vector2(0.0f, 0.0f);
        }
    }
    PanPosition = p;
}

void Pan::Draw() {
    DrawLabel("Pan area");
}

} // namespace Game::Character::Input

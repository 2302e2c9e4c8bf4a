/*
 * Converts the changing distance between two fingers into ZoomDelta. With fewer than two active
 * touches everything is reset; otherwise a pair is claimed first, and later frames compare a
 * smoothed distance with the previous one.
 */
#include "game/input/Zoom.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/input/TouchProcessor.h"

namespace Game::Character::Input {

engine::JsonObject Zoom::SerializeJSON() const {
    engine::JsonObject data = BaseControl::SerializeJSON();
    data.Set("Sensitivity", engine::JsonValue(static_cast<double>(Sensitivity)));
    data.Set("ReverseZoom", engine::JsonValue(ReverseZoom));
    return data;
}

void Zoom::DeserializeJSON(const engine::JsonObject& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity = layout::Float(data, "Sensitivity");
    ReverseZoom = layout::Bool(data, "ReverseZoom");
}

void Zoom::GameUpdate() {
    if (touchProcessor == nullptr || touchProcessor->GetActiveTouchCount() < 2) {
        lastDistance = 0.0f;
        Active = false;
        TouchIndex = -1;
        TouchIndexAux = -1;
        ZoomDelta = 0.0f;
        return;
    }
    if (!Active) {
        Active = ClaimTouchPair();
        // The starting distance is taken from the claimed pair, so fingers that land far apart
        // cause no zoom jump.
        if (Active) {
            lastDistance = (touchProcessor->GetTouch(TouchIndex).Position -
                            touchProcessor->GetTouch(TouchIndexAux).Position)
                               .magnitude();
        }
        OperationTimer = 0.0f;
        return;
    }
    if (!TouchValid(TouchIndex) || !TouchValid(TouchIndexAux)) {
        return;
    }
    const float distance = (touchProcessor->GetTouch(TouchIndex).Position -
                            touchProcessor->GetTouch(TouchIndexAux).Position)
                               .magnitude();
    // Moves part of the way to the real distance. With a 0.02 second frame, 100 moves to 120 when
    // the fingers are 200 apart, giving -0.2 at sensitivity 1; the next frame reaches 136 and
    // gives -0.16.
    const float smoothed =
        engine::Mathf::Lerp(lastDistance, distance, engine::Time::deltaTime() * 10.0f);
    ZoomDelta = lastDistance > 0.0f ? (lastDistance - smoothed) * 0.01f * Sensitivity : 0.0f;
    if (ReverseZoom) {
        ZoomDelta = -ZoomDelta;
    }
    lastDistance = smoothed;
}

void Zoom::Draw() {
    DrawLabel("Zoom area");
}

} // namespace Game::Character::Input

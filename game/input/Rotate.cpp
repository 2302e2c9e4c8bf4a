/*
 * Measures how far two fingers twist around each other from one frame to the next. GameUpdate
 * first claims a pair of touches, then stores a direction between them, and from then on compares
 * each new direction with the stored one.
 */
#include "game/input/Rotate.h"

#include "game/input/TouchProcessor.h"

#include <cmath>

namespace Game::Character::Input {

engine::JsonObject Rotate::SerializeJSON() const {
    engine::JsonObject data = BaseControl::SerializeJSON();
    // DeserializeJSON reads this same key, so the two names must change together.
    data.Set("Sensitivity", engine::JsonValue(static_cast<double>(Sensitivity)));
    return data;
}

void Rotate::DeserializeJSON(const engine::JsonObject& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity = layout::Float(data, "Sensitivity");
}

void Rotate::GameUpdate() {
    if (touchProcessor == nullptr || touchProcessor->GetActiveTouchCount() < 2) {
        Active = false;
        TouchIndex = -1;
        TouchIndexAux = -1;
        RotateAngle = 0.0f;
        // Makes the next pair start afresh; otherwise its first direction would be compared with
        // that of the old pair.
        hasLastVector = false;
        return;
    }
    if (!Active) {
        Active = ClaimTouchPair();
        OperationTimer = 0.0f;
        return;
    }
    if (!TouchValid(TouchIndex) || !TouchValid(TouchIndexAux)) {
        return;
    }
    const engine::Vector2 u = (touchProcessor->GetTouch(TouchIndexAux).Position -
                               touchProcessor->GetTouch(TouchIndex).Position)
                                  .normalized();
    if (!hasLastVector) {
        // The first direction is compared with itself, so a new pair starts with a turn of 0.
        lastVector = u;
        hasLastVector = true;
    }
    // Not wrapped: a twist across the ±π seam reads as nearly a full turn for that frame.
    const float turn = std::atan2(u.y, u.x) - std::atan2(lastVector.y, lastVector.x);
    // With Sensitivity 1, a line going from angle 0 to 0.1 radians gives 1 × 20 × 0.1 = 2.
    RotateAngle = Sensitivity * 20.0f * turn;
    lastVector = u;
}

void Rotate::Draw() {
    DrawLabel("Rotate area");
}

} // namespace Game::Character::Input

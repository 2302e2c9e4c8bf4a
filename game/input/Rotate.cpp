#include "game/input/Rotate.h"

#include "game/input/TouchProcessor.h"

#include <cmath>
#include <numbers>

namespace Game::Character::Input {

engine::JsonObject Rotate::SerializeJSON() const {
    engine::JsonObject data = BaseControl::SerializeJSON();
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
        lastVector = u;
        hasLastVector = true;
    }
    // The turn is wrapped into [−π, π]: a twist across the ±π seam is a small turn, not one
    // of nearly a full circle.
    constexpr float pi = std::numbers::pi_v<float>;
    float turn = std::atan2(u.y, u.x) - std::atan2(lastVector.y, lastVector.x);
    if (turn > pi) {
        turn -= 2.0f * pi;
    } else if (turn < -pi) {
        turn += 2.0f * pi;
    }
    RotateAngle = Sensitivity * 20.0f * turn;
    lastVector = u;
}

void Rotate::Draw() {
    DrawLabel("Rotate area");
}

} // namespace Game::Character::Input

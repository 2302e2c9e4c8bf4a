/*
 * Turns the drag of one claimed touch into a filtered camera input. GameUpdate claims a touch
 * through the base class, scales its movement by Sensitivity and passes it through cameraFilter.
 * The two sensitivities are stored in the layout next to the base fields.
 */
#include "game/input/CameraPanel.h"

#include "game/input/TouchProcessor.h"

namespace Game::Character::Input {

engine::JsonObject CameraPanel::SerializeJSON() const {
    engine::JsonObject data = BaseControl::SerializeJSON();
    data.Set("SensitivityX", engine::JsonValue(static_cast<double>(Sensitivity.x)));
    data.Set("SensitivityY", engine::JsonValue(static_cast<double>(Sensitivity.y)));
    return data;
}

void CameraPanel::DeserializeJSON(const engine::JsonObject& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity =
        engine::Vector2(layout::Float(data, "SensitivityX"), layout::Float(data, "SensitivityY"));
}

void CameraPanel::GameUpdate() {
    DetectTouches();
    // Cleared first, so the early returns below leave no movement from the last update.
    input = engine::Vector2(0.0f, 0.0f);
    if (TouchIndex == -1 || touchProcessor == nullptr) {
        return;
    }
    const SimTouch& touch = touchProcessor->GetTouch(TouchIndex);
    if (touch.Status == TouchStatus::Invalid) {
        // Giving up the index lets DetectTouches claim another touch on the next update.
        TouchIndex = -1;
        return;
    }
    // Each axis is scaled before filtering: a move of (4, -2) with a sensitivity of (0.5, 2) adds
    // the sample (2, -4).
    cameraFilter.AddSample(engine::Vector2(touch.DeltaPosition.x * Sensitivity.x,
                                           touch.DeltaPosition.y * Sensitivity.y));
    input = cameraFilter.GetValue();
}

} // namespace Game::Character::Input

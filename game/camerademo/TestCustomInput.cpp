/*
 * Translates the mouse state of each frame into calls on the custom input preset, and does nothing
 * without an input manager.
 */
#include "game/camerademo/TestCustomInput.h"

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/input/CustomInput.h"
#include "game/input/InputManager.h"

namespace Game::Character::Examples {

void TestCustomInput::Update() {
    Input::InputManager* manager = Input::InputManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // The slots are cleared before the preset is checked, so they are emptied even in frames where
    // another preset is current.
    manager->ResetInputArray();
    auto* custom = dynamic_cast<Input::CustomInput*>(manager->GetInputPresetCurrent());
    if (custom == nullptr) {
        return;
    }
    custom->OnZoom(engine::Input::GetAxis("Mouse ScrollWheel"));
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector2 pointer(mouse.x, mouse.y);
    engine::Vector3 point;
    // The search for a scene point runs only in a frame where the button was released, and a
    // release that finds no point sets no waypoint.
    if (engine::Input::GetMouseButtonUp(0) &&
        Input::GameInput::FindWaypointPosition(pointer, point)) {
        custom->OnWaypoint(point);
    }
    if (engine::Input::GetMouseButton(0)) {
        custom->OnPan(pointer);
    }
}

} // namespace Game::Character::Examples

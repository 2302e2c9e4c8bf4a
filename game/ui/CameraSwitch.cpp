/*
 * Steps through a list of objects so that one is active at a time, and writes that object's name
 * to a text. Enabling the component only refreshes the text; it does not change which objects are
 * active.
 */
#include "game/ui/CameraSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void CameraSwitch::RegisterMethods(engine::MethodTable& table) {
    table.Add("NextCamera", &CameraSwitch::NextCamera);
}

void CameraSwitch::OnEnable() {
    ShowName();
}

void CameraSwitch::NextCamera() {
    // Nothing to switch between: no index to take a remainder by.
    if (objects.empty()) {
        return;
    }
    const int count = static_cast<int>(objects.size());
    // The second remainder lifts a negative index into range: with 3 objects, -5 gives -4 % 3 =
    // -1, then (-1 + 3) % 3 = 2.
    currentActiveObject = ((currentActiveObject + 1) % count + count) % count;
    for (int i = 0; i < count; ++i) {
        if (objects[i]) {
            objects[i]->SetActive(i == currentActiveObject);
        }
    }
    ShowName();
}

void CameraSwitch::ShowName() {
    if (!text || currentActiveObject < 0 ||
        currentActiveObject >= static_cast<int>(objects.size()) || !objects[currentActiveObject]) {
        return;
    }
    text->SetText(objects[currentActiveObject]->name());
}

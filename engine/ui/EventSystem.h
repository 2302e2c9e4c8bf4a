#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class StandaloneInputModule;

// Turns the frame's input into UI events: runs its input module once a frame at the frame
// start (after the input is fixed), raycasts pointers against the enabled raycasters and
// keeps the selected object. The first enabled one in a world is the current one.
class EventSystem : public Component {
public:
    [[nodiscard]] static EventSystem* current();

    // Pixels a pointer moves before a press becomes a drag.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    Ptr<GameObject> firstSelectedGameObject;

    [[nodiscard]] GameObject* currentSelectedGameObject() const { return currentSelected_.get(); }
    // Sends deselect to the old object and select to the new one.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    [[nodiscard]] bool alreadySelecting() const { return selecting_; }

    // True when the pointer (a finger id, or -1 for the mouse) is over a UI object that
    // some raycaster hit.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every hit under the pointer, top-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // The module on this object; one is added when there is none.
    [[nodiscard]] StandaloneInputModule* currentInputModule();
    // One frame of events.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Ptr<GameObject> currentSelected_;
    bool selecting_ = false;
};

} // namespace engine

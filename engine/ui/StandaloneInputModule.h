#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class EventSystem;
struct Touch;

// The input module of the event system: touches when there are any this frame, the mouse
// otherwise (once one is present), and navigation, submit and cancel for the selected
// object from the named axes and buttons.
class StandaloneInputModule : public Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;

    // Seconds between two presses that count as one multi-click.
    static constexpr float MultiClickTime = 0.3f;

    void Process(EventSystem& eventSystem);
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId) const;
    // The data of a pointer seen so far, or null.
    [[nodiscard]] const PointerEventData* GetPointerData(int pointerId) const;

    StandaloneInputModule() = default;
    // Pointer state belongs to the running module, not to its copies.
    StandaloneInputModule(const StandaloneInputModule& other);

private:
    PointerEventData& PointerData(int pointerId, bool& created);
    void Raycast(PointerEventData& data);
    bool ProcessTouches();
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();

    Ptr<EventSystem> eventSystem_; // set for the duration of Process
    std::map<int, PointerEventData> pointers_;
    std::vector<RaycastResult> hits_;
    float previousActionTime_ = 0.0f;
    Vector2 lastMoveVector_;
    int consecutiveMoveCount_ = 0;
};

} // namespace engine

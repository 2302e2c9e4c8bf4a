/*
 * Converts the frame's touches, mouse, axes and buttons into event calls on game objects. Process
 * runs one frame: the selected object's update event, then touches or the mouse, then navigation
 * or submit and cancel. Each pointer keeps its PointerEventData in pointers_ between frames, and
 * that record links a press to its later drag, click and release. For each pointer the raycast
 * comes first, then press and release, then hover and drag, since each step reads what the earlier
 * ones stored. The private steps need eventSystem_, which is set only while Process runs.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/ExecuteEvents.h"

#include <cmath>

namespace engine {

namespace {

// Keys of the mouse buttons in pointers_. Touches share that map under their fingerId, so these
// must not coincide with a finger's id.
constexpr int LeftMouseId = -1;
constexpr int RightMouseId = -2;
constexpr int MiddleMouseId = -3;

// Finds the nearest object that is an ancestor of both, where an object counts as its own
// ancestor. Null when either is null or they sit in separate hierarchies.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    for (Transform* t1 = a->transform(); t1 != nullptr; t1 = t1->parent()) {
        for (Transform* t2 = b->transform(); t2 != nullptr; t2 = t2->parent()) {
            if (t1 == t2) {
                return t1->gameObject();
            }
        }
    }
    return nullptr;
}

bool ShouldStartDrag(const Vector2& press, const Vector2& current, float threshold,
                     bool useDragThreshold) {
    // Compares squares to avoid a square root. With a threshold of 10, a move of (6, 8) gives 100
    // >= 100 and starts the drag.
    return !useDragThreshold || (press - current).sqrMagnitude() >= threshold * threshold;
}

// Picks the stronger axis; a tie goes to the vertical one. With a dead zone of 0.6, (0.5, 0) has a
// squared length of 0.25, under 0.36, and gives None, while (0.5, 0.5) gives Up.
MoveDirection DirectionOf(const Vector2& move, float deadZone) {
    if (move.sqrMagnitude() < deadZone * deadZone) {
        return MoveDirection::None;
    }
    if (std::fabs(move.x) > std::fabs(move.y)) {
        return move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    }
    return move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

} // namespace

// Only the settings are copied; the repeat timing of moves starts afresh as well.
StandaloneInputModule::StandaloneInputModule(const StandaloneInputModule& other)
    : Component(other), horizontalAxis(other.horizontalAxis), verticalAxis(other.verticalAxis),
      submitButton(other.submitButton), cancelButton(other.cancelButton),
      inputActionsPerSecond(other.inputActionsPerSecond), repeatDelay(other.repeatDelay) {}

// The result points into the map. A touch's entry is erased when the finger lifts, so the pointer
// should not be kept across frames.
const PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data != nullptr && data->pointerEnter != nullptr;
}

// Finds or creates the record of a pointer and resets it for the new frame. The reference stays
// valid while other pointers are added, because std::map does not move its elements; ProcessMouse
// relies on this.
PointerEventData& StandaloneInputModule::PointerData(int pointerId, bool& created) {
    auto it = pointers_.find(pointerId);
    created = it == pointers_.end();
    if (created) {
        it = pointers_.emplace(pointerId, PointerEventData(eventSystem_.get())).first;
        it->second.pointerId = pointerId;
    }
    it->second.Reset();
    return it->second;
}

void StandaloneInputModule::Raycast(PointerEventData& data) {
    eventSystem_->RaycastAll(data, hits_);
    // Cleared first, so a frame without hits does not keep the previous frame's object. The first
    // hit that still has an object wins, in the order RaycastAll gives.
    data.pointerCurrentRaycast.Clear();
    for (const RaycastResult& hit : hits_) {
        if (hit.gameObject != nullptr) {
            data.pointerCurrentRaycast = hit;
            break;
        }
    }
    hits_.clear();
}

void StandaloneInputModule::Process(EventSystem& eventSystem) {
    eventSystem_ = &eventSystem;
    // Sent before other input. If the selected object uses this event, navigation, submit and
    // cancel are held back for the frame.
    const bool usedEvent = SendUpdateEventToSelectedObject();
    if (!ProcessTouches() && Input::mousePresent()) {
        ProcessMouse();
    }
    if (eventSystem.sendNavigationEvents && !usedEvent) {
        // A used move also suppresses submit and cancel this frame.
        if (!SendMoveEventToSelectedObject()) {
            SendSubmitEventToSelectedObject();
        }
    }
    eventSystem_ = nullptr;
}

bool StandaloneInputModule::ProcessTouches() {
    const std::span<const Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        if (touch.type != TouchType::Indirect) {
            ProcessTouch(touch);
        }
    }
    // Indirect touches are not processed, yet they count here, so the mouse is skipped while they
    // are present.
    return !touches.empty();
}

void StandaloneInputModule::ProcessTouch(const Touch& touch) {
    bool created = false;
    PointerEventData& data = PointerData(touch.fingerId, created);
    // A finger seen for the first time counts as a press even if its phase is no longer Began, so
    // the later steps have press data to work with.
    const bool pressed = created || touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (created) {
        data.position = touch.position;
    }
    data.delta = pressed ? Vector2::zero : touch.position - data.position;
    data.position = touch.position;
    data.button = PointerEventData::InputButton::Left;
    if (touch.phase == TouchPhase::Canceled) {
        // A cancelled touch is released with nothing under it, rather than over whatever lies at
        // its last position.
        data.pointerCurrentRaycast.Clear();
    } else {
        Raycast(data);
    }
    // Comes before hover and drag because it sets the press position and drag target that they
    // use. A touch that begins and ends in one frame is only erased afterwards.
    ProcessPress(data, pressed, released, true);
    if (!released) {
        ProcessMove(data);
        ProcessDrag(data);
    } else {
        // Forgetting the finger makes a later touch with the same id start as a new pointer.
        pointers_.erase(touch.fingerId);
    }
}

void StandaloneInputModule::ProcessMouse() {
    bool created = false;
    PointerEventData& left = PointerData(LeftMouseId, created);
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position{mouse.x, mouse.y};
    // The first frame has no earlier position to measure from, so it reports no movement.
    left.delta = created ? Vector2::zero : position - left.position;
    left.position = position;
    left.scrollDelta = Input::mouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    Raycast(left);

    struct Button {
        int id;
        int index;
        PointerEventData::InputButton button;
    };
    const Button buttons[] = {{LeftMouseId, 0, PointerEventData::InputButton::Left},
                              {RightMouseId, 1, PointerEventData::InputButton::Right},
                              {MiddleMouseId, 2, PointerEventData::InputButton::Middle}};
    for (const Button& button : buttons) {
        PointerEventData* data = &left;
        // Right and middle buttons keep their own press and drag state but borrow the left
        // pointer's position and raycast, so the scene is cast against once per frame.
        if (button.id != LeftMouseId) {
            bool fresh = false;
            data = &PointerData(button.id, fresh);
            data->position = left.position;
            data->delta = left.delta;
            data->scrollDelta = left.scrollDelta;
            data->pointerCurrentRaycast = left.pointerCurrentRaycast;
            data->button = button.button;
        }
        ProcessPress(*data, Input::GetMouseButtonDown(button.index),
                     Input::GetMouseButtonUp(button.index), false);
        // The left pointer alone follows the hover each frame; otherwise one mouse would send
        // enter and exit events for each button.
        if (button.id == LeftMouseId) {
            ProcessMove(*data);
        }
        ProcessDrag(*data);
    }

    if (left.IsScrolling()) {
        // Scrolling is offered from the object under the mouse, whichever object is pressed or
        // selected.
        GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(
            left.pointerCurrentRaycast.gameObject.get());
        ExecuteEvents::ExecuteHierarchy(handler, left, &IScrollHandler::OnScroll);
    }
}

// Press and release are handled in turn, and both may occur in one frame. The press fixes the
// targets for click and drag; the release finishes whichever of them took place and clears them.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released,
                                         bool isTouch) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Done before the down handlers run, so a selection they make is not undone here.
        DeselectIfSelectionChanged(currentOverGo, data);
        // A finger has no hover before it lands, so the enter events are sent now, ahead of the
        // down event.
        if (isTouch && data.pointerEnter.get() != currentOverGo) {
            HandlePointerExitAndEnter(data, currentOverGo);
            data.pointerEnter = currentOverGo;
        }
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(
            currentOverGo, data, &IPointerDownHandler::OnPointerDown);
        // When nothing handles the down event, the object that would take the click becomes the
        // pressed one, so a click-only object still works.
        if (newPressed == nullptr) {
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        }
        const float time = Time::unscaledTime();
        if (newPressed == data.lastPress() && newPressed != nullptr) {
            // Measured from the previous press on the same object. Presses at 10.0 and 10.2
            // seconds count 1 and 2; another at 10.6 is 0.4 later and counts 1 again.
            data.clickCount = time - data.clickTime < MultiClickTime ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.SetPointerPress(newPressed);
        data.rawPointerPress = currentOverGo;
        data.clickTime = time;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (data.pointerDrag != nullptr) {
            // The drag target may turn off useDragThreshold here, as Slider does. The flag was set
            // back to true above, so the choice lasts for this press only.
            ExecuteEvents::Execute(data.pointerDrag.get(), data,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler =
            ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to be over the same click handler that was pressed, and no
        // drag to have taken the press away. Otherwise a running drag ends as a drop on the object
        // under the pointer.
        if (data.pointerPress() != nullptr && data.pointerPress() == clickHandler &&
            data.eligibleForClick) {
            ExecuteEvents::Execute(data.pointerPress(), data,
                                   &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag != nullptr && data.dragging) {
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IDropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
        // The drop is sent before the end of the drag, so the drop target acts while the dragged
        // object is still in its dragging state.
        if (data.pointerDrag != nullptr && data.dragging) {
            ExecuteEvents::Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
        }
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (isTouch) {
            // A finger that lifts also leaves what it was over.
            ExecuteEvents::ExecuteHierarchy(data.pointerEnter.get(), data,
                                            &IPointerExitHandler::OnPointerExit);
            data.pointerEnter = nullptr;
        } else if (currentOverGo != data.pointerEnter.get()) {
            // The null call exits everything still hovered and clears pointerEnter; the second
            // then enters the current object and all its ancestors afresh.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    // A locked cursor or a pointer at rest sends no drag events, but the drag stays open and
    // resumes with the next movement.
    if (!data.IsPointerMoving() || Cursor::lockState() == CursorLockMode::Locked ||
        data.pointerDrag == nullptr) {
        return;
    }
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position,
                                          static_cast<float>(eventSystem_->pixelDragThreshold),
                                          data.useDragThreshold)) {
        ExecuteEvents::Execute(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (data.dragging) {
        // Once a drag starts on another object than the pressed one, the pressed one gets its up
        // event and loses the click. If both are the same object, it stays pressed and can still
        // be clicked on release.
        if (data.pointerPress() != data.pointerDrag.get()) {
            ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.SetPointerPress(nullptr);
            data.rawPointerPress = nullptr;
        }
        // The first drag event follows the begin event in the same frame, so the movement that
        // crossed the threshold is delivered too.
        ExecuteEvents::Execute(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
    }
}

// Moves the hover from one object to another, telling only the objects whose state changes. Going
// from A/B/C to A/D exits C and then B, enters D, and leaves the shared parent A alone.
void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data,
                                                      GameObject* newEnterTarget) {
    if (newEnterTarget == nullptr || data.pointerEnter == nullptr) {
        // Iterates over a copy, so a handler that changes the hovered list cannot disturb the
        // loop.
        const std::vector<Ptr<GameObject>> hovered = data.hovered;
        for (const Ptr<GameObject>& object : hovered) {
            ExecuteEvents::Execute(object.get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (newEnterTarget == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnterTarget && newEnterTarget != nullptr) {
        return;
    }
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
    if (GameObject* previous = data.pointerEnter.get()) {
        for (Transform* t = previous->transform(); t != nullptr; t = t->parent()) {
            // Ancestors from the common one upward stay hovered. Without a common one the walk
            // goes on to the root.
            if (commonRoot != nullptr && commonRoot->transform() == t) {
                break;
            }
            ExecuteEvents::Execute(t->gameObject(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered,
                          [t](const Ptr<GameObject>& o) { return o.get() == t->gameObject(); });
        }
    }
    // Stored before the enter events, so handlers already see the new target. They run from the
    // target outward, up to but not including the common ancestor.
    data.pointerEnter = newEnterTarget;
    for (Transform* t = newEnterTarget->transform(); t != nullptr && t->gameObject() != commonRoot;
         t = t->parent()) {
        ExecuteEvents::Execute(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t->gameObject());
    }
}

void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo,
                                                       BaseEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Pressing something that leads to the selected object keeps the selection; pressing
    // elsewhere, or on nothing selectable, clears it.
    if (selectHandler != eventSystem_->currentSelectedGameObject()) {
        eventSystem_->SetSelectedGameObject(nullptr, data);
    }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    GameObject* selected = eventSystem_->currentSelectedGameObject();
    if (selected == nullptr) {
        return false;
    }
    BaseEventData data(eventSystem_.get());
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    // True when the object consumed the event, which Process takes as a reason to skip navigation.
    return data.used();
}

// Sends arrow moves with key-repeat timing. By default the first move goes out at once, the second
// after more than 0.5 seconds of holding, and the following ones more than 0.1 seconds apart.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    GameObject* selected = eventSystem_->currentSelectedGameObject();
    if (selected == nullptr || !Input::HasAxis(horizontalAxis) || !Input::HasAxis(verticalAxis)) {
        return false;
    }
    const Vector2 movement{Input::GetAxisRaw(horizontalAxis), Input::GetAxisRaw(verticalAxis)};
    if (movement.x == 0.0f && movement.y == 0.0f) {
        // Letting go restarts the sequence, so the next hold waits out the long delay again.
        consecutiveMoveCount_ = 0;
        return false;
    }
    const float time = Time::unscaledTime();
    // A fresh button press bypasses the timing, so quick taps are not lost.
    bool allow = Input::GetButtonDown(horizontalAxis) || Input::GetButtonDown(verticalAxis);
    // A positive dot product means less than 90 degrees from the last move. A turn or reversal is
    // not similar and uses the short interval instead of the long delay.
    const bool similar = Vector2::Dot(movement, lastMoveVector_) > 0.0f;
    if (!allow) {
        allow = similar && consecutiveMoveCount_ == 1
                    ? time > previousActionTime_ + repeatDelay
                    : time > previousActionTime_ + 1.0f / inputActionsPerSecond;
    }
    if (!allow) {
        return false;
    }
    AxisEventData data(eventSystem_.get());
    data.moveVector = movement;
    data.moveDir = DirectionOf(movement, 0.6f);
    // Too weak a tilt sends nothing and also restarts the repeat count.
    if (data.moveDir == MoveDirection::None) {
        consecutiveMoveCount_ = 0;
        return false;
    }
    ExecuteEvents::Execute(selected, data, &IMoveHandler::OnMove);
    // A new direction begins its own sequence: the count becomes 1, so the next repeat waits for
    // repeatDelay.
    if (!similar) {
        consecutiveMoveCount_ = 0;
    }
    ++consecutiveMoveCount_;
    previousActionTime_ = time;
    lastMoveVector_ = movement;
    return data.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    GameObject* selected = eventSystem_->currentSelectedGameObject();
    if (selected == nullptr) {
        return false;
    }
    // One event record serves both submit and cancel, so if both are pressed in a frame the cancel
    // handler receives the record submit has already seen.
    BaseEventData data(eventSystem_.get());
    if (Input::HasAxis(submitButton) && Input::GetButtonDown(submitButton)) {
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    }
    if (Input::HasAxis(cancelButton) && Input::GetButtonDown(cancelButton)) {
        ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
    }
    return data.used();
}

} // namespace engine

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class Camera;
class EventSystem;

// What every UI event carries.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr);
    virtual ~BaseEventData() = default;

    [[nodiscard]] EventSystem* eventSystem() const;
    [[nodiscard]] GameObject* selectedObject() const;
    [[nodiscard]] bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    Ptr<EventSystem> eventSystem_;
    bool used_ = false;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// A navigation step (arrow keys or a stick).
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

// One pointer (a finger, or a mouse button) and what it did: ids are finger ids for
// touches and -1, -2, -3 for the left, right and middle mouse buttons. Positions are screen
// pixels from the bottom-left corner.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    // The object under the pointer that got the enter event.
    Ptr<GameObject> pointerEnter;
    // The object that got the press (or would take the click), and the one before it.
    [[nodiscard]] GameObject* pointerPress() const { return pointerPress_.get(); }
    void SetPointerPress(GameObject* object);
    [[nodiscard]] GameObject* lastPress() const { return lastPress_.get(); }
    // The object under the pointer at the press, whether or not it handles presses.
    Ptr<GameObject> rawPointerPress;
    Ptr<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ptr<GameObject>> hovered;

    [[nodiscard]] bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    [[nodiscard]] bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    [[nodiscard]] Camera* enterEventCamera() const;
    [[nodiscard]] Camera* pressEventCamera() const;

private:
    Ptr<GameObject> pointerPress_;
    Ptr<GameObject> lastPress_;
};

} // namespace engine

/*
 * Turns each call into one or two InputEvent values and puts them on the queue of the current
 * world's InputSystem. No key, touch or axis changes here; the events wait for that system's next
 * poll, which applies them in queue order. Calls made while no world is current leave nothing
 * behind.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Current also installs the poll on first use, so the first queued event is enough to start input
// in a world.
void Queue(InputEvent event) {
    if (InputSystem* input = InputSystem::Current()) {
        input->Queue(std::move(event));
    }
}

InputEvent TouchEvent(InputEvent::Kind kind, int fingerId) {
    InputEvent event;
    event.kind = kind;
    event.id = fingerId;
    return event;
}

// hasPosition marks the point as given; an end event without it leaves the finger where it last
// was.
InputEvent TouchEvent(InputEvent::Kind kind, int fingerId, const Vector2& position) {
    InputEvent event = TouchEvent(kind, fingerId);
    event.hasPosition = true;
    event.position = position;
    return event;
}

InputEvent KeyEvent(InputEvent::Kind kind, KeyCode key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
}

} // namespace

void InputFeed::TouchBegan(int fingerId, const Vector2& position) {
    Queue(TouchEvent(InputEvent::Kind::TouchBegan, fingerId, position));
}

void InputFeed::TouchMoved(int fingerId, const Vector2& position) {
    Queue(TouchEvent(InputEvent::Kind::TouchMoved, fingerId, position));
}

void InputFeed::TouchEnded(int fingerId) {
    Queue(TouchEvent(InputEvent::Kind::TouchEnded, fingerId));
}

void InputFeed::TouchEnded(int fingerId, const Vector2& position) {
    Queue(TouchEvent(InputEvent::Kind::TouchEnded, fingerId, position));
}

void InputFeed::TouchCanceled(int fingerId) {
    Queue(TouchEvent(InputEvent::Kind::TouchCanceled, fingerId));
}

void InputFeed::Tap(int fingerId, const Vector2& position) {
    TouchBegan(fingerId, position);
    TouchEnded(fingerId, position);
}

void InputFeed::KeyDown(KeyCode key) {
    Queue(KeyEvent(InputEvent::Kind::KeyDown, key));
}
void InputFeed::KeyUp(KeyCode key) {
    Queue(KeyEvent(InputEvent::Kind::KeyUp, key));
}

// If the key is already held, the press adds no edge and only the release shows.
void InputFeed::KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void InputFeed::MouseMove(const Vector2& position) {
    InputEvent event;
    event.kind = InputEvent::Kind::MouseMove;
    event.hasPosition = true;
    event.position = position;
    Queue(std::move(event));
}

// Mouse buttons are keys, so they share the held state and edges of the keyboard path.
void InputFeed::MouseDown(int button) {
    KeyDown(MouseButtonKey(button));
}
void InputFeed::MouseUp(int button) {
    KeyUp(MouseButtonKey(button));
}

// The delta travels in the position field and is added to the frame's scroll when applied.
void InputFeed::Scroll(const Vector2& delta) {
    InputEvent event;
    event.kind = InputEvent::Kind::Scroll;
    event.position = delta;
    Queue(std::move(event));
}

// The name is copied because the event outlives the caller's view.
void InputFeed::SetAxis(std::string_view name, float value) {
    InputEvent event;
    event.kind = InputEvent::Kind::Axis;
    event.text = std::string(name);
    event.value = value;
    Queue(std::move(event));
}

void InputFeed::SetJoystickAxis(int axis, float value) {
    InputEvent event;
    event.kind = InputEvent::Kind::JoystickAxis;
    event.id = axis;
    event.value = value;
    Queue(std::move(event));
}

void InputFeed::TypeText(std::string_view text) {
    InputEvent event;
    event.kind = InputEvent::Kind::Text;
    event.text = std::string(text);
    Queue(std::move(event));
}

void InputFeed::SetAcceleration(const Vector3& acceleration) {
    InputEvent event;
    event.kind = InputEvent::Kind::Acceleration;
    event.vector = acceleration;
    Queue(std::move(event));
}

} // namespace engine

#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    Used = 12,
    Ignore = 11,
};

// The event an immediate-mode pass handles. Mouse positions are GUI points (origin top
// left, y down) in the space of the current group.
class Event {
public:
    EventType type = EventType::Ignore;
    Vector2 mousePosition;
    Vector2 delta;
    int button = 0;
    int clickCount = 0;
    KeyCode keyCode = KeyCode::None;
    char32_t character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;

    // Marks the event as taken: later controls see Used.
    void Use() { type = EventType::Used; }
    [[nodiscard]] bool isMouse() const {
        return type == EventType::MouseDown || type == EventType::MouseUp ||
               type == EventType::MouseMove || type == EventType::MouseDrag;
    }
    [[nodiscard]] bool isKey() const {
        return type == EventType::KeyDown || type == EventType::KeyUp;
    }

    // The event being handled; null outside an immediate-mode pass.
    [[nodiscard]] static Event* current();
};

} // namespace engine

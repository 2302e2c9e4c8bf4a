/*
 * Runs the immediate-mode GUI of a world once per frame, at its end. RunPasses turns input into
 * events and dispatches them one by one, then dispatches a repaint; each dispatch calls OnGUI on
 * the active behaviours, with a layout pass first where wanted. During a pass, the matrix, the
 * stack of group origins and the current event are shared state: moving a group or changing the
 * matrix also updates the event's mouse position. Draw calls gather in one buffer during the
 * repaint and are then swapped into the finished one.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/gui/GUISkin.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/serial/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

float GuiDrawCall::RotationDegrees() const {
    // The first matrix column is where the x axis ends up, so its angle is the rotation: m00 = 0
    // and m10 = 1 give 90 degrees.
    return std::atan2(matrix.m10, matrix.m00) * Mathf::Rad2Deg;
}

Vector2 GuiDrawCall::Transform(const Vector2& point) const {
    const Vector3 moved = matrix.MultiplyPoint3x4({point.x, point.y, 0.0f});
    return {moved.x, moved.y};
}

GuiSystem::GuiSystem() : defaultSkin_(std::make_shared<GUISkin>()) {
    skin = defaultSkin_;
}

GuiSystem* GuiSystem::Current() {
    World* world = World::TryCurrent();
    return world != nullptr ? &Of(*world) : nullptr;
}

GuiSystem& GuiSystem::Of(World& world) {
    GuiSystem& gui = world.Service<GuiSystem>();
    // The per-frame hook is added on first use only; a second one would stay in the world's list
    // for nothing.
    if (!gui.installed_) {
        gui.installed_ = true;
        World* owner = &world;
        world.AddSystem(FramePhase::EndOfFrame, PassOrder, [&gui, owner] {
            // Limits the passes to one run per frame count, even if the phase runs again within a
            // frame.
            if (gui.passFrame_ != owner->time().frameCount) {
                gui.passFrame_ = owner->time().frameCount;
                gui.RunPasses();
            }
        });
    }
    return gui;
}

void GuiSystem::Track(GuiBehaviour* behaviour) {
    if (GuiSystem* gui = Current()) {
        // Drops entries whose behaviour is gone, so the list does not grow as behaviours come and
        // go.
        std::erase_if(gui->behaviours_, [](const Ptr<GuiBehaviour>& b) { return b == nullptr; });
        gui->behaviours_.emplace_back(behaviour);
    }
}

int GuiSystem::NextControlId() {
    return controlBase_ + ++controlCounter_;
}

GuiDrawCall* GuiSystem::NextDrawCall() {
    // Only a repaint records drawing, so callers must expect null during other events.
    if (!repainting()) {
        return nullptr;
    }
    if (drawingCount_ == drawing_.size()) {
        drawing_.emplace_back();
    }
    GuiDrawCall& call = drawing_[drawingCount_++];
    // The strings are moved out before the reset and put back empty, so their storage can be
    // reused from frame to frame.
    std::string text = std::move(call.text);
    std::string style = std::move(call.style);
    call = GuiDrawCall{};
    text.clear();
    style.clear();
    call.text = std::move(text);
    call.style = std::move(style);
    call.matrix = matrix_;
    return &call;
}

void GuiSystem::SetMatrix(const Matrix4x4& matrix) {
    matrix_ = matrix;
    RefreshMouse();
}

Vector2 GuiSystem::groupOrigin() const {
    return origins_.empty() ? Vector2::zero : origins_.back();
}

Rect GuiSystem::ToScreen(const Rect& rect) const {
    const Vector2 origin = groupOrigin();
    return {rect.x + origin.x, rect.y + origin.y, rect.width, rect.height};
}

void GuiSystem::PushGroup(const Rect& rect, const Vector2& scroll) {
    const Vector2 origin = groupOrigin();
    // Under an origin of (10, 20), a group at (30, 40) scrolled by (0, 15) starts at (40, 45).
    origins_.push_back({origin.x + rect.x - scroll.x, origin.y + rect.y - scroll.y});
    RefreshMouse();
}

void GuiSystem::PopGroup() {
    if (!origins_.empty()) {
        origins_.pop_back();
    }
    RefreshMouse();
}

// Recomputes the event's mouse position in the current group's coordinates. Key events are left
// alone, as they carry no pointer.
void GuiSystem::RefreshMouse() {
    if (!event_.isMouse() && event_.type != EventType::ScrollWheel &&
        event_.type != EventType::Used && event_.type != EventType::Repaint &&
        event_.type != EventType::Layout) {
        return;
    }
    // Inverting is repeated only when the matrix has changed, since this runs at each group push
    // and pop.
    if (!inverseKnown_ || std::memcmp(&invertedMatrix_, &matrix_, sizeof(Matrix4x4)) != 0) {
        invertedMatrix_ = matrix_;
        inverse_ = matrix_.inverse();
        inverseKnown_ = true;
    }
    const Vector3 local = inverse_.MultiplyPoint3x4({screenMouse_.x, screenMouse_.y, 0.0f});
    const Vector2 origin = groupOrigin();
    event_.mousePosition = {local.x - origin.x, local.y - origin.y};
}

void GuiSystem::RunBehaviour(GuiBehaviour& behaviour, const Event& event) {
    const auto run = [&](const Event& e, bool layoutPass) {
        event_ = e;
        matrix_ = Matrix4x4::identity;
        origins_.clear();
        color = backgroundColor = contentColor = Color::white;
        enabled = true;
        depth = 0;
        // Spaces behaviours 4096 ids apart: instance 3 starts from 12288, and its first control
        // gets 12289. Restarting the counter in each pass gives the same calls the same ids.
        controlBase_ = behaviour.GetInstanceID() << 12;
        controlCounter_ = 0;
        // Must follow the resets above, because it reads the event, the matrix and the origins.
        RefreshMouse();
        layout.Begin(layoutPass, {0.0f, 0.0f, static_cast<float>(Screen::width()),
                                  static_cast<float>(Screen::height())});
        behaviour.OnGUI();
        layout.End();
    };
    if (behaviour.useGUILayout) {
        // The layout pass sees a copy of the event with only its type changed.
        Event layoutEvent = event;
        layoutEvent.type = EventType::Layout;
        run(layoutEvent, true);
    }
    run(event, false);
}

void GuiSystem::Dispatch(const Event& event) {
    running_ = true;
    // The list keeps its storage between frames; a dispatch from inside a behaviour finds it
    // taken and makes its own.
    thread_local std::vector<GuiBehaviour*> spare;
    std::vector<GuiBehaviour*> live = std::exchange(spare, {});
    live.clear();
    // Works from a separate list, so behaviours tracked during OnGUI do not disturb the loop and
    // first take part in the next dispatch.
    for (const Ptr<GuiBehaviour>& entry : behaviours_) {
        GuiBehaviour* behaviour = entry.get();
        if (behaviour != nullptr && behaviour->isActiveAndEnabled()) {
            live.push_back(behaviour);
        }
    }
    for (GuiBehaviour* behaviour : live) {
        // Asked again because an earlier behaviour's OnGUI may have switched this one off.
        if (behaviour->isActiveAndEnabled()) {
            RunBehaviour(*behaviour, event);
        }
    }
    spare = std::move(live);
    running_ = false;
}

void GuiSystem::RunPasses() {
    std::erase_if(behaviours_, [](const Ptr<GuiBehaviour>& b) { return b == nullptr; });
    if (behaviours_.empty()) {
        // Without this, the last frame's drawing would remain after the final behaviour is gone.
        drawn_.clear();
        return;
    }
    const float height = static_cast<float>(Screen::height());
    std::vector<Event> events;
    auto pointerEvent = [&](EventType type, const Vector2& screenPoint, int button) {
        Event e;
        e.type = type;
        e.button = button;
        e.clickCount = 1;
        // Input has y up and GUI events have y down, hence the flip; movement and wheel deltas
        // below change sign for the same reason.
        e.mousePosition = {screenPoint.x, height - screenPoint.y};
        events.push_back(e);
    };
    // The mouse when there is one, else the first finger, as a phone's GUI takes touches.
    if (Input::mousePresent()) {
        const Vector3 mouse = Input::mousePosition();
        const Vector2 point{mouse.x, mouse.y};
        for (int button = 0; button < 3; ++button) {
            if (Input::GetMouseButtonDown(button)) {
                pointerEvent(EventType::MouseDown, point, button);
            }
        }
        bool held = false;
        for (int button = 0; button < 3; ++button) {
            // A button pressed this frame sends only its MouseDown; dragging starts a frame later.
            // However many buttons are held, one drag event is sent, as button 0.
            held = held || (Input::GetMouseButton(button) && !Input::GetMouseButtonDown(button));
        }
        if (held) {
            pointerEvent(EventType::MouseDrag, point, 0);
            // Measured from the position saved at the end of the previous run.
            events.back().delta = events.back().mousePosition - lastScreenMouse_;
        }
        for (int button = 0; button < 3; ++button) {
            if (Input::GetMouseButtonUp(button)) {
                pointerEvent(EventType::MouseUp, point, button);
            }
        }
        screenMouse_ = {point.x, height - point.y};
        const Vector2 scroll = Input::mouseScrollDelta();
        if (scroll.x != 0.0f || scroll.y != 0.0f) {
            Event e;
            e.type = EventType::ScrollWheel;
            e.mousePosition = screenMouse_;
            e.delta = {scroll.x, -scroll.y};
            events.push_back(e);
        }
    } else if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        EventType type = EventType::MouseDrag;
        if (touch.phase == TouchPhase::Began) {
            type = EventType::MouseDown;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            type = EventType::MouseUp;
        } else if (touch.phase == TouchPhase::Stationary) {
            // A resting finger sends no event, but the pointer position below is still updated.
            type = EventType::Ignore;
        }
        if (type != EventType::Ignore) {
            pointerEvent(type, touch.position, 0);
            events.back().delta = {touch.deltaPosition.x, -touch.deltaPosition.y};
        }
        screenMouse_ = {touch.position.x, height - touch.position.y};
    }
    // Keys pressed this frame, then the typed characters. Most frames press none.
    const InputSystem* input = InputSystem::Current();
    const bool anyDown = input != nullptr && input->AnyDown();
    // Stops before the mouse buttons, which are sent as pointer events, and skips codes that have
    // no name.
    for (int code = 1; anyDown && code < static_cast<int>(KeyCode::Mouse0); ++code) {
        if (Input::GetKeyDown(static_cast<KeyCode>(code)) &&
            !ToString(static_cast<KeyCode>(code)).empty()) {
            Event e;
            e.type = EventType::KeyDown;
            e.keyCode = static_cast<KeyCode>(code);
            e.shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
            e.control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
            e.alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
            events.push_back(e);
        }
    }
    const std::string& typed = Input::inputString();
    // Decode moves the index past each character, so the loop has no step of its own. A key that
    // types something thus gives two KeyDown events, one with its key code and one with the
    // character.
    for (std::size_t i = 0; i < typed.size();) {
        Event e;
        e.type = EventType::KeyDown;
        e.character = Utf8::Decode(typed, i);
        events.push_back(e);
    }

    for (Event& e : events) {
        if (e.isMouse() || e.type == EventType::ScrollWheel) {
            // Set before the dispatch because RefreshMouse derives the event's position from it.
            screenMouse_ = e.mousePosition;
        }
        Dispatch(e);
    }
    lastScreenMouse_ = screenMouse_;
    // Rewinds the buffer without freeing it, so the repaint overwrites old calls in place.
    drawingCount_ = 0;
    Event repaint;
    repaint.type = EventType::Repaint;
    repaint.mousePosition = screenMouse_;
    Dispatch(repaint);
    // Cuts off calls left from a longer earlier frame, then publishes the new ones; the
    // swapped-out buffer serves the next repaint.
    drawing_.resize(drawingCount_);
    drawn_.swap(drawing_);
}

} // namespace engine

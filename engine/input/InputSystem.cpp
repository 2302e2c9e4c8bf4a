/*
 * Turns queued events into the keys, touches, pointer motion and axis values that hold for one
 * frame. The installed frame-start system calls Poll, which clears last frame's edges and deltas,
 * passes each waiting event to Apply, rebuilds the touch list and then moves the axes. An event
 * that Apply refuses goes to deferred_ and is tried first at the next poll, which keeps short
 * touches visible. Axis and Button only read this state. axisValues_ runs parallel to
 * settings_.axes, so the two must change together.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/EngineStats.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

InputSystem::InputSystem() {
    SetSettings(InputSettings::Default());
}

InputSystem* InputSystem::Current() {
    World* world = World::TryCurrent();
    return world != nullptr ? &Of(*world) : nullptr;
}

InputSystem& InputSystem::Of(World& world) {
    InputSystem& system = world.Service<InputSystem>();
    if (!system.installed_) {
        system.installed_ = true;
        World* owner = &world;
        world.AddSystem(FramePhase::FrameStart, PollOrder, [&system, owner] {
            const TimeState& time = owner->time();
            // A second run under the same frame count would clear the edges before the game has
            // read them.
            if (system.polledFrame_ == time.frameCount) {
                return;
            }
            system.polledFrame_ = time.frameCount;
            system.Poll(time.unscaledDeltaTime, time.unscaledTime);
        });
    }
    return system;
}

void InputSystem::Queue(InputEvent event) {
    queue_.push_back(std::move(event));
}

// Values restart at 0 with one slot per new axis. Clearing axesSettled_ forces the next poll to
// compute them even without events.
void InputSystem::SetSettings(InputSettings settings) {
    settings_ = std::move(settings);
    axisValues_.assign(settings_.axes.size(), 0.0f);
    axesSettled_ = false;
}

// Held keys, sticks and injected axis values are kept. A key still down therefore raises its axis
// again from 0 at the next poll, but gives no new down edge.
void InputSystem::ResetAxes() {
    std::fill(axisValues_.begin(), axisValues_.end(), 0.0f);
    axesSettled_ = false;
    down_.reset();
    up_.reset();
    mouseDelta_ = Vector2::zero;
    scrollDelta_ = Vector2::zero;
}

// Edges arise only from a change, so repeated KeyDown events for a held key add nothing. A press
// and release in one poll set both edges and leave the key not held.
void InputSystem::SetKey(KeyCode key, bool pressed) {
    const auto index = static_cast<std::size_t>(key);
    // None fills the unused button slots of an axis, so it must not become held.
    if (key == KeyCode::None || index >= held_.size()) {
        return;
    }
    if (pressed && !held_.test(index)) {
        held_.set(index);
        down_.set(index);
    } else if (!pressed && held_.test(index)) {
        held_.reset(index);
        up_.set(index);
    }
}

// The pointer refers into fingers_ and must not be used after a finger is added or removed.
InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.touch.fingerId == fingerId) {
            return &finger;
        }
    }
    return nullptr;
}

// Once one event of a finger waits, its later ones must wait too, or they would overtake it.
bool InputSystem::IsDeferredFinger(int fingerId) const {
    for (const InputEvent& event : deferred_) {
        const bool touchEvent = event.kind == InputEvent::Kind::TouchBegan ||
                                event.kind == InputEvent::Kind::TouchMoved ||
                                event.kind == InputEvent::Kind::TouchEnded ||
                                event.kind == InputEvent::Kind::TouchCanceled;
        if (touchEvent && event.id == fingerId) {
            return true;
        }
    }
    return false;
}

// Returns false when the event must be tried again at the next poll; an ignored event counts as
// done. Press, end and press of one finger queued together show as Began in frame 1, Ended in
// frame 2 and Began again in frame 3.
bool InputSystem::Apply(const InputEvent& event, double now) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::TouchBegan: {
        if (IsDeferredFinger(event.id)) {
            return false;
        }
        if (Finger* finger = FindFinger(event.id)) {
            if (finger->endedThisFrame) {
                return false; // a new press of the same finger starts next frame
            }
            // Already down: the press is only a move.
            InputEvent move = event;
            move.kind = Kind::TouchMoved;
            return Apply(move, now);
        }
        Finger finger;
        finger.touch.fingerId = event.id;
        finger.touch.position = event.position;
        finger.touch.rawPosition = event.position;
        finger.touch.phase = TouchPhase::Began;
        finger.touch.tapCount = 1;
        // Both limits are measured from where and when the last touch ended. A third quick tap at
        // the same place reads tapCount 3.
        if (lastTap_.valid && now - lastTap_.time <= MultiTapTime &&
            Vector2::Distance(lastTap_.position, event.position) <= MultiTapDistance) {
            finger.touch.tapCount = lastTap_.tapCount + 1;
        }
        finger.lastChange = now;
        fingers_.push_back(finger);
        return true;
    }
    case Kind::TouchMoved: {
        if (IsDeferredFinger(event.id)) {
            return false;
        }
        Finger* finger = FindFinger(event.id);
        if (finger == nullptr || finger->endedThisFrame) {
            return true;
        }
        Touch& touch = finger->touch;
        // A press that moves in its first frame stays Began with no delta, so the press is not
        // hidden. Later moves add up: x going from 0 to 3 to 5 gives a delta of 5.
        if (touch.phase != TouchPhase::Began) {
            touch.deltaPosition += event.position - touch.position;
            touch.phase = TouchPhase::Moved;
        }
        touch.position = event.position;
        touch.rawPosition = event.position;
        return true;
    }
    case Kind::TouchEnded:
    case Kind::TouchCanceled: {
        if (IsDeferredFinger(event.id)) {
            return false;
        }
        Finger* finger = FindFinger(event.id);
        if (finger == nullptr || finger->endedThisFrame) {
            return true;
        }
        Touch& touch = finger->touch;
        if (touch.phase == TouchPhase::Began) {
            return false; // the press shows for one frame first
        }
        if (event.hasPosition) {
            touch.deltaPosition += event.position - touch.position;
            touch.position = event.position;
            touch.rawPosition = event.position;
        }
        touch.phase = event.kind == Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
        // The finger stays listed for this frame with its end phase; the next poll removes it.
        finger->endedThisFrame = true;
        if (event.kind == Kind::TouchEnded) {
            lastTap_ = {true, touch.position, now, touch.tapCount};
        }
        return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
        if (event.key >= KeyCode::Mouse0 && event.key <= KeyCode::Mouse6) {
            mouseSeen_ = true;
        }
        SetKey(event.key, event.kind == Kind::KeyDown);
        return true;
    case Kind::MouseMove:
        mouseSeen_ = true;
        mouseDelta_ += event.position - mousePosition_;
        mousePosition_ = event.position;
        return true;
    case Kind::Scroll:
        mouseSeen_ = true;
        scrollDelta_ += event.position;
        return true;
    case Kind::Axis:
        overrides_[event.text] = event.value;
        return true;
    case Kind::JoystickAxis:
        if (event.id >= 0 && event.id < MaxJoystickAxes) {
            joystick_[static_cast<std::size_t>(event.id)] = event.value;
        }
        return true;
    case Kind::Text:
        inputString_ += event.text;
        return true;
    case Kind::Acceleration:
        acceleration_ = event.vector;
        return true;
    }
    return true;
}

void InputSystem::Poll(float unscaledDeltaTime, double unscaledTime) {
    // Fingers that ended last frame are gone; the rest rest until an event moves them.
    std::erase_if(fingers_, [](const Finger& f) { return f.endedThisFrame; });
    for (Finger& finger : fingers_) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = Vector2::zero;
    }
    down_.reset();
    up_.reset();
    // The axes read the held keys, the sticks and the motion deltas: unchanged when there
    // is nothing to apply and no motion to clear.
    const bool stateKept = queue_.empty() && deferred_.empty() && IsPositiveZero(mouseDelta_) &&
                           IsPositiveZero(scrollDelta_);
    mouseDelta_ = Vector2::zero;
    scrollDelta_ = Vector2::zero;
    inputString_.clear();

    if (!queue_.empty() || !deferred_.empty()) {
        // Older events go first. After the swap deferred_ is empty, since applying_ was cleared at
        // the end of the last run, and collects only what this pass puts off.
        applying_.swap(deferred_);
        applying_.insert(applying_.end(), std::make_move_iterator(queue_.begin()),
                         std::make_move_iterator(queue_.end()));
        queue_.clear();
        for (InputEvent& event : applying_) {
            if (!Apply(event, unscaledTime)) {
                deferred_.push_back(std::move(event));
            }
        }
        applying_.clear();
    }

    touches_.clear();
    for (Finger& finger : fingers_) {
        Touch& touch = finger.touch;
        const bool changed = touch.phase != TouchPhase::Stationary;
        if (touch.phase == TouchPhase::Began) {
            touch.deltaTime = 0.0f;
        } else {
            // Time since the finger last changed, so it grows while the finger rests: changed at
            // 1.0 and polled at 1.5 gives 0.5.
            touch.deltaTime = static_cast<float>(unscaledTime - finger.lastChange);
        }
        if (changed) {
            finger.lastChange = unscaledTime;
        }
        if (multiTouchEnabled || touches_.empty()) {
            touches_.push_back(touch);
        }
    }
    // A settled axis moves by a non-negative finite step towards where it already is.
    const bool stepSafe = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime >= 0.0f;
    // Skipped only when recomputing would give the same values; a negative or non-finite step
    // could move even a settled axis.
    if (!(stateKept && axesSettled_ && stepSafe)) {
        UpdateAxes(unscaledDeltaTime);
    }
}

// Negative zero does not count as still, because an axis scaled from it would carry its sign.
bool InputSystem::IsPositiveZero(const Vector2& v) {
    return v.x == 0.0f && v.y == 0.0f && !std::signbit(v.x) && !std::signbit(v.y);
}

// Opposite buttons held together cancel to 0. The dead zone of a stick is tested before scaling:
// with 0.19, an input of 0.1 reads 0 and 0.5 passes.
float InputSystem::RawValue(const InputAxis& axis) const {
    switch (axis.type) {
    case AxisType::KeyOrMouseButton: {
        const bool positive = Held(axis.positiveButton) || Held(axis.altPositiveButton);
        const bool negative = Held(axis.negativeButton) || Held(axis.altNegativeButton);
        return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    }
    case AxisType::MouseMovement:
        if (axis.axis == 0) {
            return mouseDelta_.x * axis.sensitivity;
        }
        if (axis.axis == 1) {
            return mouseDelta_.y * axis.sensitivity;
        }
        return axis.axis == 2 ? scrollDelta_.y * axis.sensitivity : 0.0f;
    case AxisType::JoystickAxis: {
        if (axis.axis < 0 || axis.axis >= MaxJoystickAxes) {
            return 0.0f;
        }
        const float value = joystick_[static_cast<std::size_t>(axis.axis)];
        return std::fabs(value) < axis.dead ? 0.0f : value * axis.sensitivity;
    }
    }
    return 0.0f;
}

void InputSystem::UpdateAxes(float deltaTime) {
    bool settled = true;
    for (std::size_t i = 0; i < settings_.axes.size(); ++i) {
        const InputAxis& axis = settings_.axes[i];
        const float target = RawValue(axis);
        float& value = axisValues_[i];
        if (axis.type != AxisType::KeyOrMouseButton) {
            value = target;
        } else if (target != 0.0f) {
            // With snap, a value of -0.4 and a target of 1 restart from 0; at sensitivity 3 and
            // 0.02 seconds the frame ends at 0.06.
            if (axis.snap && value != 0.0f && (value > 0.0f) != (target > 0.0f)) {
                value = 0.0f;
            }
            value = Mathf::MoveTowards(value, target, axis.sensitivity * deltaTime);
        } else {
            value = Mathf::MoveTowards(value, 0.0f, axis.gravity * deltaTime);
        }
        if (settled) {
            // An axis is settled when it has reached its target with the same sign bit and its
            // rate cannot push it away from there.
            const float rate = target != 0.0f ? axis.sensitivity : axis.gravity;
            const bool rateSafe =
                axis.type != AxisType::KeyOrMouseButton || (std::isfinite(rate) && rate >= 0.0f);
            settled = value == target && std::signbit(value) == std::signbit(target) && rateSafe;
        }
    }
    axesSettled_ = settled;
}

// Entries of one name compete by absolute value; on a tie the earlier one wins. Smoothed button
// values below dead read 0 here, while sticks had that test in RawValue. Inversion comes after
// both.
float InputSystem::Axis(std::string_view name, bool raw, bool& found) const {
    EngineStats::CountNameLookup();
    found = false;
    float best = 0.0f;
    for (std::size_t i = 0; i < settings_.axes.size(); ++i) {
        const InputAxis& axis = settings_.axes[i];
        if (axis.name != name) {
            continue;
        }
        found = true;
        float value = raw ? RawValue(axis) : axisValues_[i];
        if (axis.type == AxisType::KeyOrMouseButton && !raw && std::fabs(value) < axis.dead) {
            value = 0.0f;
        }
        if (axis.invert) {
            value = -value;
        }
        if (std::fabs(value) > std::fabs(best)) {
            best = value;
        }
    }
    if (overrides_.empty()) {
        return best;
    }
    // An injected value is one more competitor, without scaling or inversion, so an injected 0
    // does not silence a held key.
    if (auto it = overrides_.find(std::string(name)); it != overrides_.end()) {
        found = true;
        if (std::fabs(it->second) > std::fabs(best)) {
            best = it->second;
        }
    }
    return best;
}

// Looks at the positive buttons only, through the entries of the name until one hits.
bool InputSystem::Button(std::string_view name, ButtonQuery query, bool& found) const {
    EngineStats::CountNameLookup();
    found = false;
    for (const InputAxis& axis : settings_.axes) {
        if (axis.name != name) {
            continue;
        }
        found = true;
        const KeyCode keys[] = {axis.positiveButton, axis.altPositiveButton};
        for (KeyCode key : keys) {
            const bool hit = query == ButtonQuery::Held   ? Held(key)
                             : query == ButtonQuery::Down ? Down(key)
                                                          : Up(key);
            if (hit) {
                return true;
            }
        }
    }
    // A name known only from an injected value counts as found but does not read as pressed.
    if (!found && !overrides_.empty() && overrides_.count(std::string(name)) != 0) {
        found = true;
    }
    return false;
}

void InputSystem::ReportUnknown(std::string_view name) {
    // insert reports success only for a name not seen before.
    if (reported_.insert(std::string(name)).second) {
        Log::Error("Input Axis " + std::string(name) + " is not setup.");
    }
}

} // namespace engine

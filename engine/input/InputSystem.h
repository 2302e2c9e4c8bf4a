#pragma once

#include "engine/input/Cursor.h"
#include "engine/input/InputSettings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class World;

enum class ButtonQuery { Held, Down, Up };

// A queued change of device state, applied at the next frame start.
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        KeyDown,
        KeyUp,
        MouseMove,
        Scroll,
        Axis,
        JoystickAxis,
        Text,
        Acceleration,
    };
    Kind kind = Kind::KeyDown;
    int id = 0; // finger id or stick axis
    KeyCode key = KeyCode::None;
    bool hasPosition = false;
    Vector2 position;
    Vector3 vector;
    float value = 0.0f;
    std::string text; // axis name or typed text
};

// The input state of one world, behind Input, InputFeed and Cursor. Its poll runs first in
// the frame-start phase.
class InputSystem {
public:
    static constexpr int PollOrder = -1000;
    static constexpr int MaxJoystickAxes = 28;
    // Two taps count as one multi-tap when this close in time (s) and space (px).
    static constexpr float MultiTapTime = 0.3f;
    static constexpr float MultiTapDistance = 40.0f;

    InputSystem();

    // The current world's input, installing its poll on first use; null without a world.
    [[nodiscard]] static InputSystem* Current();
    [[nodiscard]] static InputSystem& Of(World& world);

    void Queue(InputEvent event);
    // Applies the queued events: the state of the frame that starts now.
    void Poll(float unscaledDeltaTime, double unscaledTime);

    [[nodiscard]] bool Held(KeyCode key) const { return Test(held_, key); }
    [[nodiscard]] bool Down(KeyCode key) const { return Test(down_, key); }
    [[nodiscard]] bool Up(KeyCode key) const { return Test(up_, key); }
    [[nodiscard]] bool AnyHeld() const { return held_.any(); }
    [[nodiscard]] bool AnyDown() const { return down_.any(); }

    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
    [[nodiscard]] const Vector2& mousePosition() const { return mousePosition_; }
    [[nodiscard]] const Vector2& scrollDelta() const { return scrollDelta_; }
    [[nodiscard]] const std::string& inputString() const { return inputString_; }
    [[nodiscard]] const Vector3& acceleration() const { return acceleration_; }
    // A device reports a mouse once one has been used.
    [[nodiscard]] bool mouseSeen() const { return mouseSeen_; }

    // `found` is false for a name that nothing defines.
    [[nodiscard]] float Axis(std::string_view name, bool raw, bool& found) const;
    [[nodiscard]] bool Button(std::string_view name, ButtonQuery query, bool& found) const;
    // Logs "Input Axis <name> is not setup." once per name.
    void ReportUnknown(std::string_view name);

    void ResetAxes();
    [[nodiscard]] const InputSettings& settings() const { return settings_; }
    void SetSettings(InputSettings settings);

    bool multiTouchEnabled = true;
    CursorLockMode cursorLockState = CursorLockMode::None;
    bool cursorVisible = true;

private:
    using KeySet = std::bitset<512>;

    struct Finger {
        Touch touch;
        double lastChange = 0.0;
        bool endedThisFrame = false;
    };
    struct LastTap {
        bool valid = false;
        Vector2 position;
        double time = 0.0;
        int tapCount = 0;
    };

    static bool Test(const KeySet& set, KeyCode key) {
        const auto index = static_cast<std::size_t>(key);
        return index < set.size() && set.test(index);
    }
    void SetKey(KeyCode key, bool pressed);
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& event, double now);
    [[nodiscard]] bool IsDeferredFinger(int fingerId) const;
    void UpdateAxes(float deltaTime);
    [[nodiscard]] static bool IsPositiveZero(const Vector2& v);
    [[nodiscard]] float RawValue(const InputAxis& axis) const;
    Finger* FindFinger(int fingerId);

    InputSettings settings_;
    std::vector<float> axisValues_; // smoothed value per settings entry
    KeySet held_;
    KeySet down_;
    KeySet up_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    LastTap lastTap_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 scrollDelta_;
    std::string inputString_;
    Vector3 acceleration_;
    bool mouseSeen_ = false;
    std::array<float, MaxJoystickAxes> joystick_{};
    std::unordered_map<std::string, float> overrides_;
    std::unordered_set<std::string> reported_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;
    std::vector<InputEvent> applying_; // kept for its storage
    // Every axis sits where another update with the same device state would leave it.
    bool axesSettled_ = false;
    bool installed_ = false;
    // A step inserted ahead of ours mid-phase makes the world run ours again; once a frame.
    std::int64_t polledFrame_ = -1;
};

} // namespace engine

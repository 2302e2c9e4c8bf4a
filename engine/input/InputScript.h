#pragma once

#include "engine/input/InputSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A recorded input session: seconds of unscaled time since the start of the replay mapped
// to the events of that moment, as JSON:
//
//     {"0": [{"type": "touchBegan", "finger": 0, "x": 100, "y": 80}],
//      "0.5": [{"type": "touchEnded", "finger": 0}, {"type": "keyDown", "key": "space"}]}
//
// Types: touchBegan, touchMoved, touchEnded, touchCanceled, tap (finger, x, y); keyDown,
// keyUp, keyPress (key); mouseMove (x, y); mouseDown, mouseUp (button); scroll (x, y);
// axis (name, value); joystickAxis (axis, value); text (text); acceleration (x, y, z);
// buttonDown, buttonUp (name: a virtual button); virtualAxis (name, value).
class InputScript {
public:
    struct Entry {
        double time = 0.0;
        std::string type;
        InputEvent event; // for device events
        std::string name; // virtual button or axis
        float value = 0.0f;
        bool tap = false;
    };

    // Throws std::runtime_error naming the bad entry; JsonParseError for a bad text.
    [[nodiscard]] static InputScript Parse(std::string_view json);

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] double duration() const { return entries_.empty() ? 0.0 : entries_.back().time; }

    // Replays in the current world from now on: the events of a moment are fed at the first
    // frame start at or after it, before that frame's input is fixed. A second Play replaces
    // the running replay.
    static void Play(InputScript script);
    static void Stop();
    [[nodiscard]] static bool isPlaying();

private:
    std::vector<Entry> entries_;
};

} // namespace engine

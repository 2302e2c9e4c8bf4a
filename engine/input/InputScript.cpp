/*
 * Turns a JSON script into entries sorted by time and replays them against the current world.
 * Parse converts each event through ReadEntry; Play hands the result to the world's ScriptPlayer,
 * whose frame-start system passes due entries to Feed. Device events go through the InputSystem
 * queue, while virtual buttons and axes are set directly on CrossPlatformInputManager. The system
 * has to run before the input poll for an entry to count in the frame that reaches its time.
 */
#include "engine/input/InputScript.h"

#include "engine/input/CrossPlatformInputManager.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonParser.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace engine {

namespace {

// Replay state kept as a service of the world. next is the index of the first entry not yet fed,
// start the unscaled time at which Play was called, and installed keeps the frame system from
// being added twice.
struct ScriptPlayer {
    InputScript script;
    std::size_t next = 0;
    double start = 0.0;
    bool playing = false;
    bool installed = false;
};

[[noreturn]] void Fail(std::string_view time, std::string_view why) {
    throw std::runtime_error("Input script entry at " + std::string(time) + ": " +
                             std::string(why));
}

float Number(const JsonValue& event, std::string_view key, std::string_view time) {
    const JsonValue* value = event.Find(key);
    if (value == nullptr || !value->IsNumber()) {
        Fail(time, "needs the number \"" + std::string(key) + "\"");
    }
    return static_cast<float>(value->AsNumber());
}

// A member of the wrong type counts as absent here, whereas Number rejects it.
float NumberOr(const JsonValue& event, std::string_view key, float fallback) {
    const JsonValue* value = event.Find(key);
    return value != nullptr && value->IsNumber() ? static_cast<float>(value->AsNumber()) : fallback;
}

std::string Text(const JsonValue& event, std::string_view key, std::string_view time) {
    const JsonValue* value = event.Find(key);
    if (value == nullptr || !value->IsString()) {
        Fail(time, "needs the text \"" + std::string(key) + "\"");
    }
    return value->AsString();
}

KeyCode Key(const JsonValue& event, std::string_view time) {
    const std::string name = Text(event, "key", time);
    std::optional<KeyCode> key = ParseKeyCode(name);
    if (!key) {
        Fail(time, "unknown key \"" + name + "\"");
    }
    return *key;
}

// Missing members and unknown names throw here, while parsing, and not in the middle of a replay.
InputScript::Entry ReadEntry(double seconds, std::string_view time, const JsonValue& event) {
    using Kind = InputEvent::Kind;
    if (!event.IsObject()) {
        Fail(time, "an event is an object");
    }
    InputScript::Entry entry;
    entry.time = seconds;
    entry.type = Text(event, "type", time);
    InputEvent& e = entry.event;
    const std::string& type = entry.type;
    // With position false the point is optional, but an x then requires a y as well.
    auto touch = [&](Kind kind, bool position) {
        e.kind = kind;
        e.id = static_cast<int>(Number(event, "finger", time));
        if (position) {
            e.hasPosition = true;
            e.position = {Number(event, "x", time), Number(event, "y", time)};
        } else if (event.Find("x") != nullptr) {
            e.hasPosition = true;
            e.position = {Number(event, "x", time), Number(event, "y", time)};
        }
    };
    if (type == "touchBegan") {
        touch(Kind::TouchBegan, true);
    } else if (type == "touchMoved") {
        touch(Kind::TouchMoved, true);
    } else if (type == "touchEnded") {
        touch(Kind::TouchEnded, false);
    } else if (type == "touchCanceled") {
        touch(Kind::TouchCanceled, false);
    } else if (type == "tap") {
        touch(Kind::TouchBegan, true);
        // Only the press is stored; Feed derives the release from it.
        entry.tap = true;
    } else if (type == "keyDown" || type == "keyUp" || type == "keyPress") {
        e.kind = type == "keyUp" ? Kind::KeyUp : Kind::KeyDown;
        e.key = Key(event, time);
        entry.tap = type == "keyPress";
    } else if (type == "mouseMove") {
        e.kind = Kind::MouseMove;
        e.hasPosition = true;
        e.position = {Number(event, "x", time), Number(event, "y", time)};
    } else if (type == "mouseDown" || type == "mouseUp") {
        const int button = static_cast<int>(Number(event, "button", time));
        if (button < 0 || button > 6) {
            Fail(time, "mouse buttons are 0 to 6");
        }
        e.kind = type == "mouseDown" ? Kind::KeyDown : Kind::KeyUp;
        e.key = MouseButtonKey(button);
    } else if (type == "scroll") {
        e.kind = Kind::Scroll;
        e.position = {NumberOr(event, "x", 0.0f), Number(event, "y", time)};
    } else if (type == "axis") {
        e.kind = Kind::Axis;
        e.text = Text(event, "name", time);
        e.value = Number(event, "value", time);
    } else if (type == "joystickAxis") {
        e.kind = Kind::JoystickAxis;
        e.id = static_cast<int>(Number(event, "axis", time));
        e.value = Number(event, "value", time);
    } else if (type == "text") {
        e.kind = Kind::Text;
        e.text = Text(event, "text", time);
    } else if (type == "acceleration") {
        e.kind = Kind::Acceleration;
        e.vector = {Number(event, "x", time), Number(event, "y", time), NumberOr(event, "z", 0.0f)};
    } else if (type == "buttonDown" || type == "buttonUp") {
        entry.name = Text(event, "name", time);
    } else if (type == "virtualAxis") {
        entry.name = Text(event, "name", time);
        entry.value = Number(event, "value", time);
    } else {
        Fail(time, "unknown event type \"" + type + "\"");
    }
    return entry;
}

void Feed(const InputScript::Entry& entry, InputSystem& input) {
    if (entry.type == "buttonDown") {
        CrossPlatformInputManager::SetButtonDown(entry.name);
    } else if (entry.type == "buttonUp") {
        CrossPlatformInputManager::SetButtonUp(entry.name);
    } else if (entry.type == "virtualAxis") {
        CrossPlatformInputManager::SetAxis(entry.name, entry.value);
    } else {
        input.Queue(entry.event);
        if (entry.tap) {
            // The copy keeps the finger and point, or the key, and changes only the kind. A tap at
            // (100, 80) queues TouchBegan and TouchEnded there, and InputSystem holds the end back
            // until the next poll.
            InputEvent release = entry.event;
            release.kind = entry.event.kind == InputEvent::Kind::TouchBegan
                               ? InputEvent::Kind::TouchEnded
                               : InputEvent::Kind::KeyUp;
            input.Queue(std::move(release));
        }
    }
}

// With create false it returns what FindService finds and installs nothing, which is enough for
// Stop and isPlaying.
ScriptPlayer* Player(bool create) {
    World* world = World::TryCurrent();
    if (world == nullptr) {
        return nullptr;
    }
    if (!create) {
        return world->FindService<ScriptPlayer>();
    }
    ScriptPlayer& player = world->Service<ScriptPlayer>();
    // The lambda holds references to the player and the input system, so both must stay at their
    // addresses as long as the system can run.
    if (!player.installed) {
        player.installed = true;
        InputSystem& input = InputSystem::Of(*world);
        World* owner = world;
        // Just before the poll, so the events of a moment count for the frame that reaches it.
        world->AddSystem(
            FramePhase::FrameStart, InputSystem::PollOrder - 1, [&player, &input, owner] {
                if (!player.playing) {
                    return;
                }
                const double now = owner->time().unscaledTime - player.start;
                const auto& entries = player.script.entries();
                // A long frame feeds each entry it passed, in order: going from 0.4 to 0.7 feeds
                // those at 0.5 and 0.6. The small margin absorbs rounding, so an entry at 0.5 is
                // due at 0.4999999999.
                while (player.next < entries.size() && entries[player.next].time <= now + 1e-9) {
                    Feed(entries[player.next++], input);
                }
                // The replay ends by itself after the last entry; an empty script ends at its
                // first run.
                player.playing = player.next < entries.size();
            });
    }
    return &player;
}

} // namespace

InputScript InputScript::Parse(std::string_view json) {
    const JsonValue root = JsonParser::Parse(json);
    if (!root.IsObject()) {
        throw std::runtime_error("An input script is an object of times and events");
    }
    InputScript script;
    for (const auto& [time, events] : root.AsObject()) {
        double seconds = 0.0;
        const char* end = time.data() + time.size();
        auto [ptr, error] = std::from_chars(time.data(), end, seconds);
        // The whole key must be a number, so "0.5s" fails because ptr stops at the s. The negated
        // comparison also rejects NaN, which from_chars accepts as text.
        if (error != std::errc() || ptr != end || !(seconds >= 0.0)) {
            Fail(time, "the key is a time in seconds, 0 or more");
        }
        if (events.IsArray()) {
            for (const JsonValue& event : events.AsArray()) {
                script.entries_.push_back(ReadEntry(seconds, time, event));
            }
        } else {
            // A moment with a single event may leave out the array.
            script.entries_.push_back(ReadEntry(seconds, time, events));
        }
    }
    // Keys need not be in time order in the text. The stable sort keeps events of one moment as
    // listed; otherwise a release could come before its press. duration also relies on the latest
    // entry being last.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

void InputScript::Play(InputScript script) {
    ScriptPlayer* player = Player(true);
    if (player == nullptr) {
        return;
    }
    player->script = std::move(script);
    player->next = 0;
    // Times count from this point, so an entry at 0 is due at the player's next run.
    player->start = World::Current().time().unscaledTime;
    player->playing = true;
}

// Feeds no releases: a key or finger the script pressed stays down until another event lets it go.
void InputScript::Stop() {
    if (ScriptPlayer* player = Player(false)) {
        player->playing = false;
    }
}

bool InputScript::isPlaying() {
    const ScriptPlayer* player = Player(false);
    return player != nullptr && player->playing;
}

} // namespace engine

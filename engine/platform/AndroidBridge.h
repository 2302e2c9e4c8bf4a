#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DesktopAndroidBackend;

// An argument or field value passed to the Android side.
using AndroidValue = std::variant<bool, int, long long, float, double, std::string>;

// An object on the Android side, by class and a handle name.
struct AndroidObjectRef {
    std::string className;
    std::string id;
};

// What answers the game's calls on the Android side: the activity on a device, the
// desktop stand-in elsewhere. Called on the main thread.
class AndroidBackend {
public:
    virtual ~AndroidBackend() = default;
    virtual void Call(const AndroidObjectRef& object, std::string_view method,
                      std::span<const AndroidValue> args) = 0;
    virtual void CallStatic(std::string_view className, std::string_view method,
                            std::span<const AndroidValue> args) = 0;
    [[nodiscard]] virtual std::optional<AndroidValue> GetStatic(std::string_view className,
                                                                std::string_view field) = 0;
    [[nodiscard]] virtual std::optional<AndroidObjectRef>
    GetStaticObject(std::string_view className, std::string_view field) = 0;
};

// The game's link to the Android activity. Calls go out through the backend; the
// activity's calls back to the game are messages to a named scene object's method with one
// text argument. Those may be sent from any thread: they are queued under a lock and
// delivered on the main thread at the next frame start.
class AndroidBridge {
public:
    // The desktop stand-in unless a backend was set.
    [[nodiscard]] static AndroidBackend& backend();
    // The desktop stand-in when it is the backend in use, else null.
    [[nodiscard]] static DesktopAndroidBackend* desktop();
    static void SetBackend(std::shared_ptr<AndroidBackend> backend);

    // Any thread.
    static void SendMessage(std::string objectName, std::string method, std::string message);
    [[nodiscard]] static std::size_t pendingMessages();

    // Main thread: calls each queued message's method on the active object of that name,
    // passing the text; a missing object is logged and the message dropped.
    static void Deliver();

    // Drops queued messages, scheduled answers and a set backend (between test worlds).
    static void Reset();

    // Text of a value as the log and the answers show it.
    [[nodiscard]] static std::string ToText(const AndroidValue& value);
};

} // namespace engine

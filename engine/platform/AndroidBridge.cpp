/*
 * Routes the game's calls to whichever Android backend is in use, and carries texts from the
 * activity back to scene objects. Senders append to a mutex-guarded inbox, and Deliver later
 * empties it into GameObject::SendMessage. The inbox and the backend pair are function-local
 * statics, built on first use, but only the inbox has a lock.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopAndroidBackend.h"
#include "engine/platform/SdkThread.h"
#include "engine/serial/JsonPrinter.h"

#include <any>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {

namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
};

struct Inbox {
    std::mutex mutex;
    std::vector<Message> messages;
};

Inbox& TheInbox() {
    static Inbox inbox;
    return inbox;
}

// A set custom backend takes precedence; the desktop one stays beside it and keeps its answers and
// call records.
struct Backends {
    std::shared_ptr<AndroidBackend> custom;
    std::shared_ptr<DesktopAndroidBackend> desktop;
};

Backends& TheBackends() {
    static Backends backends;
    return backends;
}

} // namespace

AndroidBackend& AndroidBridge::backend() {
    Backends& backends = TheBackends();
    if (backends.custom) {
        return *backends.custom;
    }
    if (!backends.desktop) {
        backends.desktop = std::make_shared<DesktopAndroidBackend>();
    }
    return *backends.desktop;
}

DesktopAndroidBackend* AndroidBridge::desktop() {
    Backends& backends = TheBackends();
    if (backends.custom) {
        return nullptr;
    }
    (void)backend();
    return backends.desktop.get();
}

void AndroidBridge::SetBackend(std::shared_ptr<AndroidBackend> backend) {
    TheBackends().custom = std::move(backend);
}

void AndroidBridge::SendMessage(std::string objectName, std::string method, std::string message) {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    inbox.messages.push_back({std::move(objectName), std::move(method), std::move(message)});
}

std::size_t AndroidBridge::pendingMessages() {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    return inbox.messages.size();
}

void AndroidBridge::Deliver() {
    // The queue is swapped out and the lock released before a handler runs. A handler may
    // therefore call SendMessage without deadlocking on the non-recursive mutex, and what it sends
    // waits for the next Deliver.
    std::vector<Message> messages;
    {
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        messages.swap(inbox.messages);
    }
    for (Message& message : messages) {
        GameObject* target = GameObject::Find(message.objectName);
        if (target == nullptr) {
            Log::Warning("AndroidBridge: no active object " + message.objectName + " for " +
                         message.method);
            continue;
        }
        try {
            // Only the text is moved away, because the error below still needs the object and
            // method names.
            target->SendMessage(message.method, std::any(std::move(message.text)));
        } catch (const std::bad_any_cast&) {
            Log::Error("AndroidBridge: " + message.method + " of " + message.objectName +
                       " does not take a text");
        }
    }
}

void AndroidBridge::Reset() {
    {
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        inbox.messages.clear();
    }
    SdkThread::Instance().Reset();
    Backends& backends = TheBackends();
    backends.custom.reset();
    backends.desktop.reset();
}

std::string AndroidBridge::ToText(const AndroidValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Bool is tested first, since std::to_string would turn true into "1".
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_floating_point_v<V>) {
                return JsonPrinter::FormatDouble(static_cast<double>(v));
            } else {
                return std::to_string(v);
            }
        },
        value);
}

} // namespace engine

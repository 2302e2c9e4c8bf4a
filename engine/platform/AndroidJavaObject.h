#pragma once

#include "engine/platform/AndroidBridge.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A handle to an object on the Android side (the current activity, mostly). Calls go
// through the bridge's backend; main thread only.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(AndroidObjectRef ref) : ref_(std::move(ref)) {}

    [[nodiscard]] const AndroidObjectRef& ref() const { return ref_; }
    [[nodiscard]] bool valid() const { return !ref_.id.empty(); }

    template <class... Args> void Call(std::string_view method, Args&&... args) const {
        const std::vector<AndroidValue> values{ToValue(std::forward<Args>(args))...};
        CallWith(method, values);
    }
    void CallWith(std::string_view method, std::span<const AndroidValue> args) const;

protected:
    template <class T> static AndroidValue ToValue(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*> ||
                      std::is_same_v<V, std::string_view>) {
            return AndroidValue(std::string(value));
        } else {
            return AndroidValue(std::forward<T>(value));
        }
    }

    AndroidObjectRef ref_;
};

} // namespace engine

#pragma once

#include "engine/platform/AndroidJavaObject.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// A class on the Android side: its static fields and methods.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}

    [[nodiscard]] const std::string& className() const { return className_; }

    // T is int, bool, float, double, long long, std::string or AndroidJavaObject; a field
    // the backend does not know reads as the type's default (an invalid object).
    template <class T> [[nodiscard]] T GetStatic(std::string_view field) const {
        if constexpr (std::is_same_v<T, AndroidJavaObject>) {
            std::optional<AndroidObjectRef> ref = StaticObject(field);
            return ref ? AndroidJavaObject(*ref) : AndroidJavaObject();
        } else {
            std::optional<AndroidValue> value = StaticValue(field);
            if (value) {
                if (const T* typed = std::get_if<T>(&*value)) {
                    return *typed;
                }
            }
            return T{};
        }
    }

    template <class... Args> void CallStatic(std::string_view method, Args&&... args) const {
        const std::vector<AndroidValue> values{AndroidValue(Text(std::forward<Args>(args)))...};
        CallStaticWith(method, values);
    }
    void CallStaticWith(std::string_view method, std::span<const AndroidValue> args) const;

private:
    template <class T> static auto Text(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*> ||
                      std::is_same_v<V, std::string_view>) {
            return std::string(value);
        } else {
            return V(std::forward<T>(value));
        }
    }
    [[nodiscard]] std::optional<AndroidValue> StaticValue(std::string_view field) const;
    [[nodiscard]] std::optional<AndroidObjectRef> StaticObject(std::string_view field) const;

    std::string className_;
};

} // namespace engine

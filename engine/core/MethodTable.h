#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Component;

// Methods a component type makes callable by name (delayed calls and messages). A type
// declares `static void RegisterMethods(engine::MethodTable& table)`, calling its base's first.
class MethodTable {
public:
    using Call = std::function<void(Component&, const std::any*)>;

    template <class T> void Add(std::string name, void (T::*method)()) {
        calls_[std::move(name)] = [method](Component& c, const std::any*) {
            (static_cast<T&>(c).*method)();
        };
    }
    template <class T, class Arg> void Add(std::string name, void (T::*method)(Arg)) {
        using Value = std::remove_cvref_t<Arg>;
        calls_[std::move(name)] = [method](Component& c, const std::any* arg) {
            if (arg == nullptr || !arg->has_value()) {
                (static_cast<T&>(c).*method)(Value{});
                return;
            }
            (static_cast<T&>(c).*method)(std::any_cast<Value>(*arg));
        };
    }

    [[nodiscard]] const Call* Find(std::string_view name) const {
        auto it = calls_.find(std::string(name));
        return it == calls_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Call> calls_;
};

} // namespace engine

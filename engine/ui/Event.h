#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Ptr.h"

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine::ui {

// A UI event list. Persistent listeners are (component, registered method name) pairs that
// scene data sets up: they are copied with the component and follow its copy when the
// target lies in the copied tree. A persistent listener either passes the event's
// argument (dynamic) or a fixed argument of its own (static). Runtime listeners are added
// by code and, like delegates, are not copied. Invoke calls the persistent listeners, then
// the runtime ones; a destroyed target is skipped.
template <class... Args> class Event {
public:
    struct PersistentCall {
        Ptr<Component> target;
        std::string method;
        bool hasArgument = false; // static argument instead of the event's
        std::any argument;
        bool enabled = true;
    };

    Event() = default;
    Event(const Event& other) : persistent_(other.persistent_) {}
    Event& operator=(const Event& other) {
        persistent_ = other.persistent_;
        return *this;
    }

    void AddPersistentListener(Component* target, std::string method) {
        persistent_.push_back({Ptr<Component>(target), std::move(method), false, {}, true});
    }
    template <class T>
    void AddPersistentListener(Component* target, std::string method, T argument) {
        persistent_.push_back(
            {Ptr<Component>(target), std::move(method), true, std::any(std::move(argument)), true});
    }
    void RemovePersistentListener(std::size_t index) {
        if (index < persistent_.size()) {
            persistent_.erase(persistent_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    [[nodiscard]] int GetPersistentEventCount() const {
        return static_cast<int>(persistent_.size());
    }
    [[nodiscard]] Component* GetPersistentTarget(int index) const {
        return persistent_.at(static_cast<std::size_t>(index)).target.get();
    }
    [[nodiscard]] const std::string& GetPersistentMethodName(int index) const {
        return persistent_.at(static_cast<std::size_t>(index)).method;
    }
    void SetPersistentListenerState(int index, bool enabled) {
        persistent_.at(static_cast<std::size_t>(index)).enabled = enabled;
    }

    DelegateToken AddListener(std::function<void(Args...)> listener) {
        return runtime_.Add(std::move(listener));
    }
    template <class T> void AddListener(T* target, void (T::*method)(Args...)) {
        runtime_.Add(target, method);
    }
    bool RemoveListener(DelegateToken token) { return runtime_.Remove(token); }
    template <class T> bool RemoveListener(T* target, void (T::*method)(Args...)) {
        return runtime_.Remove(target, method);
    }
    void RemoveAllListeners() { runtime_.Clear(); }

    void Invoke(Args... args) const {
        // A snapshot: listeners may change the list.
        const std::vector<PersistentCall> calls = persistent_;
        for (const PersistentCall& call : calls) {
            Component* target = call.target.get();
            if (target == nullptr || !call.enabled) {
                continue;
            }
            try {
                bool found = false;
                if (call.hasArgument) {
                    found = target->CallMethod(call.method, &call.argument);
                } else if constexpr (sizeof...(Args) == 0) {
                    found = target->CallMethod(call.method, nullptr);
                } else if constexpr (sizeof...(Args) == 1) {
                    const std::any argument(args...);
                    found = target->CallMethod(call.method, &argument);
                } else {
                    const std::any argument(std::make_tuple(args...));
                    found = target->CallMethod(call.method, &argument);
                }
                if (!found) {
                    Log::Error("UI event: " + target->Type().name + " has no method " +
                               call.method);
                }
            } catch (const std::bad_any_cast&) {
                Log::Error("UI event: " + call.method + " of " + target->Type().name +
                           " does not take this argument");
            }
        }
        runtime_.Invoke(args...);
    }

private:
    std::vector<PersistentCall> persistent_;
    Delegate<void(Args...)> runtime_;
};

} // namespace engine::ui

#pragma once

#include "engine/core/MethodTable.h"

#include <any>
#include <string>
#include <type_traits>

namespace engine {

class Collider;
class Component;

namespace detail {

// A trigger hook that T (or a base below Component) overrides, reachable by name.
template <class T>
void AddTriggerMessage(MethodTable& table, const char* name, void (T::*hook)(Collider*)) {
    if (table.Find(name) != nullptr) {
        return; // the type registered its own method of that name
    }
    table.Add<T, Collider*>(name, hook);
}

// Lets "OnTriggerEnter", "OnTriggerStay" and "OnTriggerExit" sent by name (with a Collider*)
// reach the overrides of the trigger hooks, the way the physics module reaches them. A type
// that keeps the default hooks does not count as a receiver.
template <class T> void AddTriggerMessages(MethodTable& table) {
    using Hook = void (Component::*)(Collider*);
    if constexpr (requires { &T::OnTriggerEnter; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Hook>) {
            AddTriggerMessage<T>(table, "OnTriggerEnter", &T::OnTriggerEnter);
        }
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Hook>) {
            AddTriggerMessage<T>(table, "OnTriggerStay", &T::OnTriggerStay);
        }
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Hook>) {
            AddTriggerMessage<T>(table, "OnTriggerExit", &T::OnTriggerExit);
        }
    }
}

} // namespace detail
} // namespace engine

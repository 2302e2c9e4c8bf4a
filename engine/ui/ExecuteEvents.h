#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ptr.h"

#include <exception>
#include <type_traits>
#include <vector>

namespace engine {

// Sends a UI event to the components of an object that take it:
//     ExecuteEvents::Execute(target, data, &IPointerDownHandler::OnPointerDown);
class ExecuteEvents {
public:
    // Every enabled component on `target` implementing H gets the event, in component
    // order; true when at least one did. A handler that throws is logged and the rest run.
    template <class H, class Arg, class Data>
    requires std::is_base_of_v<Arg, Data>
    static bool Execute(GameObject* target, Data& data, void (H::*function)(Arg&)) {
        if (target == nullptr || !target->activeInHierarchy()) {
            return false;
        }
        std::vector<Ptr<Component>> handlers;
        for (const auto& component : target->components()) {
            if (component && component->isActiveAndEnabled() &&
                dynamic_cast<H*>(component.get()) != nullptr) {
                handlers.emplace_back(component.get());
            }
        }
        for (const Ptr<Component>& handler : handlers) {
            Component* component = handler.get();
            if (component == nullptr || !component->isActiveAndEnabled()) {
                continue;
            }
            try {
                (dynamic_cast<H*>(component)->*function)(data);
            } catch (const std::exception& error) {
                Log::Exception(error.what());
            }
        }
        return !handlers.empty();
    }

    // The first object from `root` upwards that takes the event gets it; returns that object.
    template <class H, class Arg, class Data>
    requires std::is_base_of_v<Arg, Data>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& data, void (H::*function)(Arg&)) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler != nullptr) {
            Execute(handler, data, function);
        }
        return handler;
    }

    template <class H> [[nodiscard]] static bool CanHandleEvent(const GameObject* object) {
        if (object == nullptr || !object->activeInHierarchy()) {
            return false;
        }
        for (const auto& component : object->components()) {
            if (component && component->isActiveAndEnabled() &&
                dynamic_cast<const H*>(component.get()) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // The object itself or the nearest parent with a component that takes H.
    template <class H> [[nodiscard]] static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root != nullptr ? root->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            if (CanHandleEvent<H>(t->gameObject())) {
                return t->gameObject();
            }
        }
        return nullptr;
    }
};

} // namespace engine

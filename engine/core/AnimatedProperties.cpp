/*
 * Holds one table for the whole process that pairs property names with setter functions, and
 * writes float values to objects and components through it. Registration appends to the table.
 * Apply first finds the component by its type name, then gathers the matching setters under the
 * lock, and calls them once the lock is released.
 */
#include "engine/core/AnimatedProperties.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The setter that is not null tells whether the property belongs to the object itself or to a
// component.
struct Entry {
    std::string property;
    AnimatedProperties::ComponentSetter component = nullptr;
    AnimatedProperties::ObjectSetter object = nullptr;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

Registry& TheRegistry() {
    // Allocated once and never deleted, so the table stays usable while other statics are being
    // destroyed. The built-in entries are pushed directly, because Add would call TheRegistry
    // again while this static is still being initialised.
    static Registry* const registry = [] {
        auto* created = new Registry();
        created->entries.push_back({"m_IsActive", nullptr, [](GameObject& object, float value) {
                                        object.SetActive(value >= 0.5f);
                                    }});
        created->entries.push_back({"m_Enabled",
                                    [](Component& component, float value) {
                                        component.SetEnabled(value >= 0.5f);
                                        return true;
                                    },
                                    nullptr});
        return created;
    }();
    return *registry;
}

// One property name may be held with several different setters, one for each class that has it.
// Entries keep their order of registration, which is the order Apply tries them in.
void Add(Entry entry) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const Entry& existing : registry.entries) {
        // Registering twice (a module's set-up run again) keeps one entry.
        if (existing.property == entry.property && existing.component == entry.component &&
            existing.object == entry.object) {
            return;
        }
    }
    registry.entries.push_back(std::move(entry));
}

} // namespace

void AnimatedProperties::RegisterComponent(std::string property, ComponentSetter set) {
    Add({std::move(property), set, nullptr});
}

void AnimatedProperties::RegisterObject(std::string property, ObjectSetter set) {
    Add({std::move(property), nullptr, set});
}

bool AnimatedProperties::Apply(GameObject& object, std::string_view type, std::string_view property,
                               float value) {
    Registry& registry = TheRegistry();
    Component* target = nullptr;
    if (type != ObjectType) {
        for (const auto& component : object.components()) {
            const ComponentType* componentType =
                component != nullptr ? component->typeOrNull() : nullptr;
            // The name must match the component's own type exactly; base classes come into play
            // only later, through the setters.
            if (componentType != nullptr && componentType->name == type) {
                target = component.get();
                break;
            }
        }
        if (target == nullptr) {
            return false;
        }
    }
    // The setters are called outside the lock: (de)activating runs hooks, which may animate
    // or register in turn.
    std::array<ComponentSetter, 8> candidates{};
    std::size_t count = 0;
    ObjectSetter objectSetter = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        for (const Entry& entry : registry.entries) {
            if (entry.property != property) {
                continue;
            }
            // For the object itself the first registered setter wins, while for a component all
            // candidates are gathered, since only calling one shows whether it fits.
            if (target == nullptr && entry.object != nullptr) {
                objectSetter = entry.object;
                break;
            }
            if (target != nullptr && entry.component != nullptr && count < candidates.size()) {
                candidates[count++] = entry.component;
            }
        }
    }
    if (objectSetter != nullptr) {
        objectSetter(object, value);
        return true;
    }
    // The first class the component derives from takes the value.
    for (std::size_t i = 0; i < count; ++i) {
        // With "m_Color.a" registered for two unrelated classes, a component of the second gets
        // false from the first setter and true from the next, which ends the loop.
        if (candidates[i](*target, value)) {
            return true;
        }
    }
    return false;
}

bool AnimatedProperties::IsRegistered(std::string_view property) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const Entry& entry : registry.entries) {
        if (entry.property == property) {
            return true;
        }
    }
    return false;
}

} // namespace engine

#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

// The float properties that animation curves can drive, by (component type name, property
// name): each module registers its own (this one the object's "m_IsActive" and every
// component's "m_Enabled"). A property registered for a class drives the components whose
// type derives from it, so ("Image", "m_Color.a") reaches the colour of a Graphic. Flags
// read a curve value of 0.5 or more as set.
class AnimatedProperties {
public:
    using ComponentSetter = bool (*)(Component& component, float value);
    using ObjectSetter = void (*)(GameObject& object, float value);

    // The type name objects themselves are bound under.
    static constexpr std::string_view ObjectType = "GameObject";

    // `set` returns false when the component is not of the class registered for.
    static void RegisterComponent(std::string property, ComponentSetter set);
    static void RegisterObject(std::string property, ObjectSetter set);
    // A property of the components deriving from T: Register<Image, &SetAlpha>("m_Color.a").
    template <class T, void (*Set)(T&, float)> static void Register(std::string property) {
        RegisterComponent(std::move(property), [](Component& component, float value) {
            T* part = dynamic_cast<T*>(&component);
            if (part == nullptr) {
                return false;
            }
            Set(*part, value);
            return true;
        });
    }

    // Puts `value` on the property of the first component of `object` whose type is named
    // `type` (or on the object itself for "GameObject"); false when nothing takes it.
    static bool Apply(GameObject& object, std::string_view type, std::string_view property,
                      float value);
    [[nodiscard]] static bool IsRegistered(std::string_view property);
};

} // namespace engine

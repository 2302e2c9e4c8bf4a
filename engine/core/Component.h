#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/TriggerMessages.h"
#include "engine/time/Routine.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Collider;
class Collision;
class GameObject;
class Transform;
class World;

// What every component of one C++ type shares: how to copy it, its named methods and which
// of the hooks the frame loop and the animator call it overrides.
struct ComponentType {
    using FrameCall = void (*)(Component&);

    std::string name;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    MethodTable methods;
    std::uint32_t hooks = 0; // Component::Hook bits
    std::uint32_t index = 0; // dense, in order of first use: indexes per-type caches
    // FixedUpdate, Update and LateUpdate of an object of exactly this type, called without
    // reading the object's vtable: the frame loop saves a dependent load per component.
    FrameCall frameCalls[3] = {nullptr, nullptr, nullptr};
};

// The bare class name of a C++ type, without namespaces or outer classes: the name scene
// objects and templates are known by.
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);

namespace detail {
template <class T> const ComponentType& ComponentTypeOf();
// The next ComponentType::index.
[[nodiscard]] std::uint32_t NextComponentTypeIndex();
} // namespace detail

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Base of all behaviour on game objects. Override the hooks that matter: the frame loop calls
// only those a component's type overrides, so an override may call the empty base hook.
class Component : public Object {
public:
    Component() = default;
    // Copies carry the settings, never the owner or the engine's bookkeeping.
    Component(const Component& other);
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& name() const override;
    void SetName(std::string name) override;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;
    [[nodiscard]] bool CompareTag(int tagNumber) const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Routines: run at once to their first wait; stopped when the object is deactivated or
    // destroyed (not when only this component is disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed and repeated calls of methods registered by name, in game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    [[nodiscard]] bool IsInvoking() const;
    [[nodiscard]] bool IsInvoking(std::string_view method) const;

    void SendMessage(std::string_view method,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, std::any argument,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    [[nodiscard]] const ComponentType& Type() const { return *type_; }
    // Null until the component is on an object.
    [[nodiscard]] const ComponentType* typeOrNull() const { return type_; }
    // Calls a method registered by name; false when this type has none of that name.
    bool CallMethod(std::string_view method, const std::any* argument = nullptr);

    // Lifecycle hooks, called by the frame loop.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // Contact and trigger hooks, called by the physics module on the components of the
    // body's object and of the collider's object.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }

    // Animation hooks. A component whose type overrides the root-motion hook decides where
    // the animated body goes.
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }

    enum Hook : std::uint32_t {
        HookFixedUpdate = 1u << 0,
        HookUpdate = 1u << 1,
        HookLateUpdate = 1u << 2,
        HookAnimatorMove = 1u << 3,
        HookAnimatorIK = 1u << 4,
        HookOnEnable = 1u << 5,
        HookOnDisable = 1u << 6,
        // Any of the hooks the frame calls from its per-frame lists.
        HookPerFrame = HookFixedUpdate | HookUpdate | HookLateUpdate,
    };
    // Whether this component's type overrides the hook (known once it is on an object).
    [[nodiscard]] bool HasHook(Hook hook) const {
        return type_ == nullptr || (type_->hooks & hook) != 0;
    }

    [[nodiscard]] bool awakeCalled() const { return awoken_; }
    [[nodiscard]] bool startCalled() const { return started_; }

private:
    friend class GameObject;
    friend class InvokeScheduler;
    friend class RoutineScheduler;
    friend class World;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool live_ = false;     // registered with the world's dispatch
    bool runnable_ = false; // live, started, enabled and active: per-frame hooks run
    std::int64_t dispatchIndex_ = -1;
    std::int64_t hookIndex_[3] = {-1, -1, -1}; // places in the fixed / update / late lists
    int routineCount_ = 0;                     // running routines owned by this component
    int invokeCount_ = 0;                      // pending delayed calls on this component
};

namespace detail {

// A hook named through T is the member of the class that last declared it: Component's own
// means T inherits the empty one. A hook T declares out of reach counts as overridden.
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsOnEnable = requires {
    requires std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>;
};
template <class T>
concept InheritsOnDisable = requires {
    requires std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>;
};
template <class T>
concept InheritsOnAnimatorMove = requires {
    requires std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>;
};
template <class T>
concept InheritsOnAnimatorIK = requires {
    requires std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>;
};

// Hook `Hook` of the frame loop (0 FixedUpdate, 1 Update, 2 LateUpdate) through the vtable.
template <int Hook> void CallFrameHookVirtual(Component& c) {
    if constexpr (Hook == 0) {
        c.FixedUpdate();
    } else if constexpr (Hook == 1) {
        c.Update();
    } else {
        c.LateUpdate();
    }
}

// The same on a component whose type is exactly T, as every component's is (`AddComponent<T>`
// makes a T, a copy is made by its type's `clone`): the override T names is the one a virtual
// call reaches. A hook T keeps out of reach, or an abstract T, goes through the vtable.
template <class T, int Hook> void CallFrameHook(Component& c) {
    if constexpr (std::is_abstract_v<T>) {
        CallFrameHookVirtual<Hook>(c);
    } else if constexpr (Hook == 0 && requires(T & t) { t.T::FixedUpdate(); }) {
        static_cast<T&>(c).T::FixedUpdate();
    } else if constexpr (Hook == 1 && requires(T & t) { t.T::Update(); }) {
        static_cast<T&>(c).T::Update();
    } else if constexpr (Hook == 2 && requires(T & t) { t.T::LateUpdate(); }) {
        static_cast<T&>(c).T::LateUpdate();
    } else {
        CallFrameHookVirtual<Hook>(c);
    }
}

template <class T> constexpr std::uint32_t OverriddenHooks() {
    std::uint32_t hooks = 0;
    hooks |= InheritsFixedUpdate<T> ? 0u : Component::HookFixedUpdate;
    hooks |= InheritsUpdate<T> ? 0u : Component::HookUpdate;
    hooks |= InheritsLateUpdate<T> ? 0u : Component::HookLateUpdate;
    hooks |= InheritsOnEnable<T> ? 0u : Component::HookOnEnable;
    hooks |= InheritsOnDisable<T> ? 0u : Component::HookOnDisable;
    hooks |= InheritsOnAnimatorMove<T> ? 0u : Component::HookAnimatorMove;
    hooks |= InheritsOnAnimatorIK<T> ? 0u : Component::HookAnimatorIK;
    return hooks;
}

template <class T> const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name = ShortTypeName(typeid(T));
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& source) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
        }
        if constexpr (requires(MethodTable & table) { T::RegisterMethods(table); }) {
            T::RegisterMethods(t.methods);
        }
        t.hooks = OverriddenHooks<T>();
        t.frameCalls[0] = &CallFrameHook<T, 0>;
        t.frameCalls[1] = &CallFrameHook<T, 1>;
        t.frameCalls[2] = &CallFrameHook<T, 2>;
        AddTriggerMessages<T>(t.methods);
        t.index = NextComponentTypeIndex();
        return t;
    }();
    return type;
}

} // namespace detail

} // namespace engine

// The component queries are defined with the game object.
#include "engine/core/GameObject.h"

#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

#include <mutex>
#include <string>
#include <typeinfo>

// A scene component with one instance per type T (the derived component), found or made on
// first access and kept across scene loads.
template <class T> class Singleton : public engine::Component {
public:
    // Null once an instance has been destroyed (the application is quitting). Otherwise the
    // instance: found in the loaded scenes, else copied from the template named after T,
    // else made on a new object.
    [[nodiscard]] static T* Instance() {
        if (applicationIsQuitting()) {
            return nullptr;
        }
        std::lock_guard lock(_lock);
        if (!_instance) {
            engine::World& world = engine::World::Current();
            _instance = world.FindObjectOfType<T>();
            if (!_instance) {
                const std::string shortName = engine::ShortTypeName(typeid(T));
                engine::GameObject* object = nullptr;
                if (engine::GameObject* prefab = world.GetTemplate(shortName)) {
                    object = engine::Instantiate(prefab);
                    _instance = object->GetComponent<T>();
                }
                if (!_instance) {
                    object = engine::GameObject::Create();
                    _instance = object->AddComponent<T>();
                }
                object->SetName("(singleton) " + shortName);
            }
        }
        return _instance.get();
    }
    [[nodiscard]] static bool InstanceExists() { return Instance() != nullptr; }

    void Awake() override {
        if (_instance && _instance.get() != this) {
            Destroy(gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        DontDestroyOnLoad(gameObject());
    }
    // Only the instance's own end means the application is going away; a duplicate that
    // removed itself must not switch the accessor off.
    void OnDestroy() override {
        StopAllRoutines();
        if (_instance.get() == this) {
            applicationIsQuitting() = true;
        }
    }

private:
    // Kept per world: a world is one run of the application.
    struct QuittingState {
        bool applicationIsQuitting = false;
    };
    static bool& applicationIsQuitting() {
        return engine::World::Current().Service<QuittingState>().applicationIsQuitting;
    }

    static inline engine::Ptr<T> _instance;
    static inline std::recursive_mutex _lock;
};

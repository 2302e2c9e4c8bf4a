#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/core/PoolEventProcessor.h"
#include "game/core/SlowUpdateProc.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// Pools of copies of template objects, keyed by the template's name. Objects made while the
// game runs are taken from here and given back instead of being created and destroyed.
// Main thread only.
class PoolManager : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ptr<engine::GameObject>>;
    using PoolEvent = PoolEventProcessor::PoolEvent;

    // One pool's settings and counters.
    struct PoolConfig {
        engine::Ptr<engine::GameObject> Prefab;
        int InitialCount = 2;
        // The most copies taken at once, and the most the pool creates in total.
        int MaximumCount = 100;
        // The concrete type of each IInitable component on the template's root, in
        // component order, once per component.
        std::vector<const engine::ComponentType*> InitableComponents;
        // For each of those types, where its IInitable part sits from its Component part:
        // constant for a type, so taking and returning skip the cross-cast.
        std::vector<std::ptrdiff_t> InitableOffsets;
        engine::Ptr<engine::GameObject> wrapper;
        int itemsInUse = 0;

        [[nodiscard]] engine::GameObject* Wrapper() const { return wrapper.get(); }
        [[nodiscard]] int ItemsInUse() const { return itemsInUse; }
    };

    // A queued top-up of one pool.
    struct PoolFillRequest {
        std::shared_ptr<ObjectList> VacantObjects; // the pool's idle list itself
        std::shared_ptr<PoolConfig> Config;
        int ToFillCount = 0;
    };

    PoolManager() = default;
    // A copied manager starts with no pools; only its settings carry over.
    PoolManager(const PoolManager& other) : Component(other), IsDebug(other.IsDebug) {}

    // Throws "PoolManager is not initialized" when no manager is set.
    [[nodiscard]] static PoolManager& Instance();
    // A manager is set (Instance would not throw).
    [[nodiscard]] static bool Exists() { return static_cast<bool>(instance); }

    // Creates the pool of the template unless one of its name exists.
    void InitPoolingPrefab(engine::GameObject* prefab, int initialCount);
    void InitPoolingPrefab(engine::Component* prefab, int initialCount);

    // Take a copy (pool created with 2 copies on first use), placed at the given pose or at
    // the origin; its IInitable components get Init.
    engine::GameObject* GetFromPool(engine::GameObject* prefab);
    engine::GameObject* GetFromPool(engine::GameObject* prefab, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
    template <class T>
    requires std::is_base_of_v<engine::Component, T> T* GetFromPool(T* prefab) {
        return GetFromPool(prefab, engine::Vector3::zero, engine::Quaternion::identity);
    }
    template <class T>
    requires std::is_base_of_v<engine::Component, T> T*
    GetFromPool(T* prefab, const engine::Vector3& position, const engine::Quaternion& rotation) {
        if (prefab == nullptr) {
            throw std::invalid_argument("PoolManager: no template component to take from");
        }
        engine::GameObject* taken = GetFromPool(prefab->gameObject(), position, rotation);
        return taken->GetComponent<T>();
    }
    template <class T> T* GetFromPool(engine::GameObject* prefab) {
        return GetFromPool<T>(ComponentOfTemplate<T>(prefab));
    }
    template <class T>
    T* GetFromPool(engine::GameObject* prefab, const engine::Vector3& position,
                   const engine::Quaternion& rotation) {
        return GetFromPool<T>(ComponentOfTemplate<T>(prefab), position, rotation);
    }

    // Take from an existing pool by name; never creates a pool.
    engine::GameObject* GetFromPoolNotInitable(const std::string& poolName,
                                               const engine::Vector3& position,
                                               const engine::Quaternion& rotation);
    template <class T>
    T* GetFromPoolNotInitable(const std::string& poolName, const engine::Vector3& position,
                              const engine::Quaternion& rotation) {
        return GetFromPoolNotInitable(poolName, position, rotation)->GetComponent<T>();
    }

    // False for a missing object; for one not taken, whether it already lies under the
    // manager (back in a pool).
    bool ReturnToPool(engine::GameObject* object);
    bool ReturnToPool(engine::Component* component);
    // Returns the object after `seconds` of game time, unless that use of it has ended by
    // then; false, and nothing scheduled, for an object not taken.
    bool ReturnToPoolWithDelay(engine::GameObject* object, float seconds);
    bool ReturnToPoolWithDelay(engine::Component* component, float seconds);

    // One-shot callbacks run at the object's next return; false when it is not taken.
    template <class T>
    bool AddBeforeReturnEvent(engine::GameObject* object, T* target,
                              void (T::*method)(engine::GameObject*)) {
        if (!IsInUse(object)) {
            return false;
        }
        eventProcessor.AddBeforeReturnToPoolEvent(object, target, method);
        return true;
    }
    template <class T>
    bool AddBeforeReturnEvent(engine::Component* pooled, T* target,
                              void (T::*method)(engine::GameObject*)) {
        return AddBeforeReturnEvent(pooled ? pooled->gameObject() : nullptr, target, method);
    }
    bool AddBeforeReturnEvent(engine::GameObject* object,
                              std::function<void(engine::GameObject*)> callback);
    bool AddBeforeReturnEvent(engine::Component* pooled,
                              std::function<void(engine::GameObject*)> callback);

    // The template of the pool the object was taken from; null when it is not taken.
    [[nodiscard]] engine::GameObject* PrefabOf(const engine::GameObject* object) const;

    // Fills `items` with the T components of the taken objects, in take order, until full.
    template <class T> int GetItemInUse(std::span<T*> items) const {
        int stored = 0;
        for (const auto& handle : activeItems) {
            if (static_cast<std::size_t>(stored) >= items.size()) {
                break;
            }
            if (engine::GameObject* object = handle.get()) {
                if (T* component = object->GetComponent<T>()) {
                    items[static_cast<std::size_t>(stored++)] = component;
                }
            }
        }
        return stored;
    }

    [[nodiscard]] bool IsInUse(const engine::GameObject* object) const;

    void AutoFillSlowUpdate();
    void DebugSlowUpdate();

    void Awake() override;
    void FixedUpdate() override;

    // Editor setting: keeps take times and enables the periodic listing.
    bool IsDebug = false;
    std::vector<engine::Ptr<engine::GameObject>> DebugArray;
    int TotalItemsCount = 0;
    int ItemInUseCount = 0;

    std::unordered_map<std::string, std::shared_ptr<ObjectList>> storage;
    std::list<engine::Ptr<engine::GameObject>> activeItems;
    std::unordered_map<std::string, std::shared_ptr<PoolConfig>> poolConfigsByName;
    std::vector<PoolFillRequest> fillRequests;
    PoolEventProcessor eventProcessor;

private:
    // What the manager knows of a taken object. Pools live as long as the manager, so plain
    // pointers to their parts stay valid.
    struct InUse {
        const std::string* poolName = nullptr;
        PoolConfig* config = nullptr;
        ObjectList* vacant = nullptr;
        std::list<engine::Ptr<engine::GameObject>>::iterator activeEntry;
        std::uint64_t use = 0; // which take this is, so a stale delayed return can tell
    };
    using InUseMap = std::unordered_map<int, InUse>;

    template <class T> static T* ComponentOfTemplate(engine::GameObject* prefab) {
        T* component = prefab ? prefab->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::invalid_argument("PoolManager: the template has no component of the "
                                        "requested type");
        }
        return component;
    }

    void InitCustomConfig(const std::shared_ptr<PoolConfig>& config);
    engine::GameObject* Take(const std::string& poolName, const std::shared_ptr<PoolConfig>& config,
                             const std::shared_ptr<ObjectList>& vacant,
                             const engine::Vector3& position, const engine::Quaternion& rotation);
    engine::GameObject* InitObject(PoolConfig& config);
    int CompleteRequest(PoolFillRequest& request);
    void ForgetDestroyedItems();
    void CallInitables(engine::GameObject& object, const PoolConfig& config, bool init);
    engine::Routine ReturnAfter(engine::Ptr<engine::GameObject> object, float seconds,
                                std::uint64_t use);

    static engine::Ptr<PoolManager> instance;

    // The pool each template was last taken from, so a take skips the two lookups by name.
    // An entry holds while the template still has the pool's name (the maps by name only
    // grow; a template at a reused address is checked by its name all the same).
    struct TemplatePool {
        const std::string* poolName = nullptr; // the key in poolConfigsByName
        std::shared_ptr<PoolConfig> config;
        std::shared_ptr<ObjectList> vacant;
    };
    std::unordered_map<const engine::GameObject*, TemplatePool> poolsByTemplate;

    // Taken objects by instance id (an address can be reused by a later object).
    InUseMap itemsInUse;
    // Bookkeeping nodes of returned objects, reused so a take allocates nothing.
    std::vector<InUseMap::node_type> spareInUse;
    std::list<engine::Ptr<engine::GameObject>> spareActiveItems;
    std::vector<std::pair<engine::Ptr<engine::GameObject>, float>> debugItemsInUse;
    std::optional<SlowUpdateProc> slowUpdateProc;
    std::optional<SlowUpdateProc> autoFillUpdateProc;
    std::uint64_t takeCount = 0;
};

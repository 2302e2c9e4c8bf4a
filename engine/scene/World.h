#pragma once

#include "engine/core/CloneContext.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/ObjectModelKey.h"
#include "engine/time/InvokeScheduler.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

enum class LoadSceneMode { Single, Additive };

// Where engine modules (physics, navigation, animation, audio, input, UI) hook into the frame.
enum class FramePhase {
    FrameStart,      // input is polled
    FixedStep,       // after the fixed hooks and fixed-step routines of each fixed step
    AfterUpdate,     // after Update, its routines, delayed calls and scene loads
    AfterLateUpdate, // after LateUpdate, before end-of-frame routines
    EndOfFrame,      // after end-of-frame routines, before deferred destruction
};

struct WorldSettings {
    float frameTime = 1.0f / 30.0f;
    float fixedDeltaTime = 0.02f;
    std::uint32_t seed = 12345;
    int asyncLoadFrames = 3; // frames an asynchronous load takes before it may activate
};

// The running engine: scenes and their objects, the frame loop, routines and delayed calls.
// One world is current at a time; the static accessors of the engine read it.
class World {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    using TemplateBuilder = std::function<void(GameObject& root)>;

    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World& Current();
    [[nodiscard]] static World* TryCurrent() { return current_; }

    [[nodiscard]] const WorldSettings& settings() const { return settings_; }
    [[nodiscard]] TimeState& time() { return time_; }

    // ---- frame loop ----
    // One frame of the headless loop with the configured frame time (or the given one).
    void Step();
    void Step(float unscaledFrameTime);
    void StepFrames(int frames);
    // Frames until `seconds` of unscaled time have passed.
    void RunFor(float seconds);
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    // True while the world is being destroyed: modules stay quiet then.
    [[nodiscard]] bool tearingDown() const { return tearingDown_; }

    // Engine modules hook into the frame; lower order runs first within a phase.
    DelegateToken AddSystem(FramePhase phase, int order, std::function<void()> step);
    void RemoveSystem(DelegateToken token);

    // ---- scenes ----
    // Registers a buildable scene; its build index is the order of registration.
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] int sceneCountInBuildSettings() const { return static_cast<int>(builds_.size()); }
    [[nodiscard]] std::string SceneNameAt(int buildIndex) const;
    [[nodiscard]] int BuildIndexOf(std::string_view name) const;

    // Loads complete at the scene-load point of the current frame.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a scene at once, outside the frame loop (start-up and tests).
    Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    [[nodiscard]] Scene* activeScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    [[nodiscard]] int sceneCount() const { return static_cast<int>(scenes_.size()); }
    [[nodiscard]] Scene* GetSceneAt(int index) const;
    [[nodiscard]] Scene* GetSceneByName(std::string_view name) const;
    [[nodiscard]] Scene* GetSceneByBuildIndex(int buildIndex) const;
    [[nodiscard]] Scene* dontDestroyOnLoadScene() const { return keepScene_.get(); }

    Delegate<void(Scene*, LoadSceneMode)> sceneLoaded;
    Delegate<void(Scene*)> sceneUnloaded;
    Delegate<void(Scene*, Scene*)> activeSceneChanged;

    // ---- templates ----
    // A template is an object tree kept out of every scene; `Instantiate` copies it.
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    // The root of a registered template, built on first use; null when unknown.
    [[nodiscard]] GameObject* GetTemplate(std::string_view name);
    // An empty template root for the caller to fill (tests, generated content).
    GameObject* CreateTemplate(std::string name);
    [[nodiscard]] bool IsTemplate(const GameObject* object) const;

    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // While a construction scope is open, new objects wait for it to close before their
    // Awake and OnEnable run, so builders can set fields first, as scene data does.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
    };

    // ---- services ----
    // Per-world state of an engine module (the physics world, the navigation mesh, the
    // audio mixer...): made on first use, destroyed with the world after its scenes, in
    // reverse order of creation.
    template <class T> T& Service() {
        for (auto& service : services_) {
            if (service.type == &typeid(T)) {
                return *static_cast<T*>(service.instance.get());
            }
        }
        auto instance = std::make_shared<T>();
        T& ref = *instance;
        services_.push_back({&typeid(T), std::move(instance)});
        return ref;
    }
    template <class T> [[nodiscard]] T* FindService() const {
        for (auto& service : services_) {
            if (service.type == &typeid(T)) {
                return static_cast<T*>(service.instance.get());
            }
        }
        return nullptr;
    }

    // ---- application ----
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void RequestQuit();
    Delegate<void()> quitting;

    // ---- queries ----
    template <class T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    [[nodiscard]] std::vector<GameObject*> AllGameObjects(bool includeInactive) const;
    // Routines started and not yet finished, over every component.
    [[nodiscard]] int RunningRoutineCount() const;
    // Components the frame calls for a per-frame hook (`Component::HookFixedUpdate`,
    // `HookUpdate` or `HookLateUpdate`): those whose type overrides it.
    [[nodiscard]] int HookedComponentCount(std::uint32_t hook) const;

    // ---- used by the object model ----
    // Game code reaches these through Object, Component, GameObject and Transform, the only
    // classes that can make the key.
    GameObject* CreateGameObject(ObjectModelKey, std::string name, Scene* scene) {
        return CreateGameObject(std::move(name), scene);
    }
    void OnComponentAdded(ObjectModelKey, Component& component);
    void SetComponentEnabled(ObjectModelKey, Component& component, bool enabled);
    void SetObjectActive(ObjectModelKey, GameObject& object, bool active);
    void OnParentChanged(ObjectModelKey, GameObject& object);
    void RequestDestroy(ObjectModelKey, Object* object, float delay);
    void DestroyNow(ObjectModelKey, Object* object) { DestroyNow(object); }
    void KeepAcrossLoads(ObjectModelKey, Object* object);
    void Unregister(ObjectModelKey, Component& component) { Unregister(component); }
    [[nodiscard]] int RootSiblingIndex(ObjectModelKey, const Transform* transform) const;
    void SetRootSiblingIndex(ObjectModelKey, Transform* transform, int index);

    RoutineHandle StartRoutine(ObjectModelKey, Component& owner, Routine routine);
    void StopRoutine(ObjectModelKey, Component& owner, RoutineHandle handle);
    void StopAllRoutines(ObjectModelKey, Component& owner);

    void Invoke(ObjectModelKey, Component& target, std::string_view method, float delay,
                float repeatRate, bool repeating);
    void CancelInvoke(ObjectModelKey, const Component& target,
                      std::optional<std::string_view> method);
    [[nodiscard]] bool IsInvoking(ObjectModelKey, const Component& target,
                                  std::optional<std::string_view> method) const;

private:
    struct SceneBuild {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft = 0;
        int framesTotal = 0;
    };
    struct DelayedDestroy {
        Ptr<Object> object;
        double time = 0.0;
    };
    struct SystemEntry {
        FramePhase phase;
        int order;
        std::uint64_t token;
        std::function<void()> step;
        bool removed = false;
    };
    struct ServiceEntry {
        const std::type_info* type;
        std::shared_ptr<void> instance;
    };
    struct TemplateEntry {
        std::string name;
        TemplateBuilder builder;
        std::unique_ptr<Scene> store;
        GameObject* root = nullptr;
    };

    // the keyed calls the world also makes itself
    GameObject* CreateGameObject(std::string name, Scene* scene);
    void DestroyNow(Object* object);
    void Unregister(Component& component);

    // frame stages
    void RunSystems(FramePhase phase);
    void EraseRemovedSystems();
    void RunPendingStarts();
    void DispatchFixedUpdate();
    void DispatchUpdate();
    void DispatchLateUpdate();
    void ProcessSceneLoads();
    void ProcessDestroys();
    void CompactDispatch();

    // lifecycle
    void AwakeAndEnable(Component& component);
    void Disable(Component& component);
    void RefreshActive(GameObject& root, bool wholeTree = false);
    // Whether the object's active state no longer follows from its own flag and its
    // parent's state (inline: most reparenting changes nothing).
    static bool ActiveStateStale(const GameObject& object);
    // Whether switching the object's components on (or off) runs game code: a wake-up or an
    // overridden enable (disable) hook.
    bool ComponentsRunHooks(GameObject& object, bool on);
    struct ActivationScratch {
        std::vector<std::pair<GameObject*, bool>> stack; // an object, its parent's state
        std::vector<GameObject*> turnedOn;
        std::vector<GameObject*> turnedOff;
        // The lists read through handles while hooks run; emptied after each use.
        std::vector<Ptr<GameObject>> off;
        std::vector<Ptr<GameObject>> on;
    };
    ActivationScratch& ScratchAt(int depth);

    void QueueStart(Component& component);
    void DestroyObject(GameObject& object);
    void DestroyObjects(const std::vector<GameObject*>& roots);
    void DestroyComponent(Component& component);
    void FreeObjects(const std::vector<GameObject*>& objects);
    void MoveToScene(GameObject& root, Scene& scene);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    void CompleteLoad(PendingLoad& load);
    void UnloadScene(Scene& scene);
    Scene* TargetScene() const;
    std::vector<Scene*> LiveScenes() const;

    static World* current_;

    WorldSettings settings_;
    TimeState time_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    bool quitRequested_ = false;

    std::vector<SceneBuild> builds_;
    std::vector<std::unique_ptr<Scene>> scenes_; // loaded scenes, in load order
    std::unique_ptr<Scene> keepScene_;           // objects that survive single loads
    Scene* activeScene_ = nullptr;
    std::deque<PendingLoad> pendingLoads_;
    std::vector<Scene*> targetScenes_;
    std::vector<TemplateEntry> templates_;

    // Per-frame hook lists: only components whose type overrides the hook are listed. Each keeps
    // creation order; a gone component leaves a null in `members` until the end of the frame.
    // `runnable` holds the member while its per-frame hooks run and null otherwise, so the
    // dispatch loop skips without touching the component, beside its type's direct call of the
    // hook (`ComponentType::frameCalls`).
    struct RunnableSlot {
        Component* component = nullptr;
        void (*call)(Component&) = nullptr;
    };
    struct HookList {
        std::vector<Component*> members;
        std::vector<RunnableSlot> runnable;
        std::size_t holes = 0;
    };
    template <int List> void Dispatch();
    void RefreshRunnable(Component& component);
    void SetRunnable(Component& component, bool runnable);

    std::vector<Component*> dispatch_; // live components in creation order; null when gone
    std::size_t dispatchHoles_ = 0;
    HookList hookLists_[3];
    std::vector<Ptr<Component>> pendingStarts_;
    int constructionDepth_ = 0;
    std::vector<Ptr<GameObject>> pendingAwake_;

    std::vector<Ptr<Object>> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    // One list per phase, in (order, token) order. Entries keep their address, so a step may
    // add or remove steps while it runs; removals wait for the run to finish.
    static constexpr int kPhaseCount = 5;
    std::vector<std::unique_ptr<SystemEntry>> systems_[kPhaseCount];
    std::uint64_t systemsVersion_ = 0; // grows whenever a list changes
    int systemsRunning_ = 0;
    bool systemsRemoved_ = false;
    std::uint64_t nextSystemToken_ = 1;
    bool tearingDown_ = false;
    std::vector<ServiceEntry> services_;
    std::vector<std::unique_ptr<ActivationScratch>> scratch_;
    int scratchDepth_ = 0;
};

} // namespace engine

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

inline bool World::ActiveStateStale(const GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy_;
    return (object.activeSelf_ && parentActive) != object.activeInHierarchy_;
}

// Called for every component of every object whose activation switches: inline, and the list
// slots are written only when the flag changes.
inline void World::RefreshRunnable(Component& c) {
    // Only listed components are ever runnable, so activation can skip objects with none.
    const bool runnable = c.live_ && c.started_ && c.enabled_ && !c.destroyQueued_ &&
                          c.HasHook(Component::HookPerFrame) && c.gameObject_->activeInHierarchy_;
    if (runnable != c.runnable_) {
        SetRunnable(c, runnable);
    }
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* object : AllGameObjects(includeInactive)) {
        for (const auto& c : object->components()) {
            if (T* t = detail::CastComponent<T>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* object : AllGameObjects(includeInactive)) {
        for (const auto& c : object->components()) {
            if (T* t = detail::CastComponent<T>(c.get())) {
                out.push_back(t);
            }
        }
    }
    return out;
}

} // namespace engine

namespace engine {

// Object searches for game code, over the current world.
template <class T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

} // namespace engine

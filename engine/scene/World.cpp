#include "engine/scene/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

World* World::current_ = nullptr;

namespace {

// A throwing hook is logged and the frame goes on, as the original engine does.
template <class F> void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("Unknown exception");
    }
}

} // namespace

World::World(WorldSettings settings) : settings_(settings) {
    if (current_ != nullptr) {
        throw std::runtime_error("Only one world can run at a time");
    }
    current_ = this;
    time_.frameTime = settings_.frameTime;
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    Time::Bind(&time_);
    Random::InitState(static_cast<int>(settings_.seed));
    keepScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    keepScene_->loaded_ = true;
    // There is always an active scene, as in the original engine.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, true));
    scenes_.back()->loaded_ = true;
    activeScene_ = scenes_.back().get();
}

World::~World() {
    tearingDown_ = true;
    for (auto& scene : scenes_) {
        UnloadScene(*scene);
    }
    UnloadScene(*keepScene_);
    scenes_.clear();
    keepScene_.reset();
    for (auto& entry : routines_) {
        entry->root = Routine();
    }
    routines_.clear();
    templates_.clear();
    while (!services_.empty()) {
        services_.pop_back();
    }
    Time::Bind(nullptr);
    current_ = nullptr;
}

World& World::Current() {
    if (current_ == nullptr) {
        throw std::runtime_error("No world is running");
    }
    return *current_;
}

// ---------------------------------------------------------------- frame loop

void World::Step() {
    Step(settings_.frameTime);
}

void World::Step(float unscaledFrameTime) {
    TimeState& t = time_;
    ++t.frameCount;
    float unscaled = std::max(0.0f, unscaledFrameTime);
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = std::min(unscaled, t.maximumDeltaTime) * t.timeScale;
    t.unscaledTime += unscaled;
    t.realtimeSinceStartup += unscaled;
    t.time += t.deltaTime;

    RunSystems(FramePhase::FrameStart);
    RunPendingStarts();

    t.fixedAccumulator += t.deltaTime;
    while (t.fixedDeltaTime > 0.0f && t.fixedAccumulator >= t.fixedDeltaTime - 1e-7) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++t.fixedStepCount;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        DispatchFixedUpdate();
        RunRoutines(detail::WaitKind::FixedUpdate);
        RunSystems(FramePhase::FixedStep);
        t.inFixedTimeStep = false;
    }
    // Fixed time never runs ahead of frame time.
    t.fixedTime = std::min(t.fixedTime, t.time);

    RunPendingStarts();
    DispatchUpdate();
    RunRoutines(detail::WaitKind::NextFrame);
    RunInvokes();
    ProcessSceneLoads();
    RunSystems(FramePhase::AfterUpdate);
    RunPendingStarts();
    DispatchLateUpdate();
    RunSystems(FramePhase::AfterLateUpdate);
    RunRoutines(detail::WaitKind::EndOfFrame);
    RunSystems(FramePhase::EndOfFrame);
    ProcessDestroys();
    CompactDispatch();
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        Step();
    }
}

void World::RunFor(float seconds) {
    double end = time_.unscaledTime + seconds - 1e-6;
    while (time_.unscaledTime < end && !quitRequested_) {
        Step();
    }
}

DelegateToken World::AddSystem(FramePhase phase, int order, std::function<void()> step) {
    auto entry = std::make_shared<SystemEntry>(
        SystemEntry{phase, order, nextSystemToken_++, std::move(step)});
    auto it =
        std::upper_bound(systems_.begin(), systems_.end(), entry, [](const auto& a, const auto& b) {
            return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
        });
    DelegateToken token{entry->token};
    systems_.insert(it, std::move(entry));
    return token;
}

void World::RemoveSystem(DelegateToken token) {
    std::erase_if(systems_, [&](const std::shared_ptr<SystemEntry>& e) {
        if (e->token == token.id) {
            e->removed = true;
            return true;
        }
        return false;
    });
}

void World::RunSystems(FramePhase phase) {
    // Steps run in (order, registration) order. Looking the next one up after each step
    // lets a step add or remove others: one added behind the running step still runs this
    // frame, one added ahead of it waits for the next, and none runs twice.
    int lastOrder = 0;
    std::uint64_t lastToken = 0;
    bool first = true;
    for (;;) {
        std::shared_ptr<SystemEntry> next;
        for (const auto& entry : systems_) {
            if (entry->phase != phase) {
                continue;
            }
            if (first || entry->order > lastOrder ||
                (entry->order == lastOrder && entry->token > lastToken)) {
                next = entry; // held: the step may remove itself while it runs
                break;
            }
        }
        if (!next) {
            return;
        }
        first = false;
        lastOrder = next->order;
        lastToken = next->token;
        Guarded(next->step);
    }
}

void World::RunPendingStarts() {
    // Starts may enable further components; those start in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (c == nullptr || c->started_) {
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            c->startQueued_ = false; // queued again when enabled
            continue;
        }
        c->started_ = true;
        c->startQueued_ = false;
        RefreshRunnable(*c);
        Guarded([c] { c->Start(); });
    }
    pendingStarts_.clear();
}

template <int List, std::uint32_t Hook> void World::Dispatch() {
    HookList& list = hookLists_[List];
    // Components added by a hook wait for the next pass.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (c == nullptr || !c->runnable_) {
            continue;
        }
        // Written out rather than through Guarded: this is the hottest loop of the frame.
        try {
            if constexpr (List == 0) {
                c->FixedUpdate();
            } else if constexpr (List == 1) {
                c->Update();
            } else {
                c->LateUpdate();
            }
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("Unknown exception");
        }
        // The default hook clears its flag: that component never needs the call again.
        if ((c->hooks_ & Hook) == 0 && list.items[i] == c) {
            list.items[i] = nullptr;
            c->hookIndex_[List] = -1;
            ++list.holes;
        }
    }
}

void World::DispatchFixedUpdate() {
    Dispatch<0, Component::HookFixedUpdate>();
}

void World::DispatchUpdate() {
    Dispatch<1, Component::HookUpdate>();
}

void World::DispatchLateUpdate() {
    Dispatch<2, Component::HookLateUpdate>();
}

void World::RefreshRunnable(Component& c) {
    c.runnable_ = c.live_ && c.started_ && c.enabled_ && !c.destroyQueued_ &&
                  c.gameObject_->activeInHierarchy_;
}

void World::CompactDispatch() {
    for (int l = 0; l < 3; ++l) {
        HookList& list = hookLists_[l];
        if (list.holes == 0) {
            continue;
        }
        std::size_t out = 0;
        for (Component* c : list.items) {
            if (c != nullptr) {
                c->hookIndex_[l] = static_cast<std::int64_t>(out);
                list.items[out++] = c;
            }
        }
        list.items.resize(out);
        list.holes = 0;
    }
    if (dispatchHoles_ > 0) {
        std::size_t out = 0;
        for (Component* c : dispatch_) {
            if (c != nullptr) {
                c->dispatchIndex_ = static_cast<std::int64_t>(out);
                dispatch_[out++] = c;
            }
        }
        dispatch_.resize(out);
        dispatchHoles_ = 0;
    }
    if (!needsSweep_) {
        return;
    }
    needsSweep_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        return e->finished && !e->running;
    });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.target; });
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& build : builds_) {
        if (build.name == name) {
            build.builder = std::move(builder);
            return;
        }
    }
    builds_.push_back({std::move(name), std::move(builder)});
}

std::string World::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(builds_.size())) {
        return {};
    }
    return builds_[static_cast<std::size_t>(buildIndex)].name;
}

int World::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < builds_.size(); ++i) {
        if (builds_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {
void ReportMissingScene(std::string_view name) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings");
}
void ReportMissingScene(int buildIndex) {
    // Appended rather than prefixed: g++ 12 reports a false overlap for "#" + string.
    std::string name(1, '#');
    name += std::to_string(buildIndex);
    ReportMissingScene(name);
}
} // namespace

void World::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        ReportMissingScene(name);
        return;
    }
    LoadScene(index, mode);
}

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (SceneNameAt(buildIndex).empty()) {
        ReportMissingScene(buildIndex);
        return;
    }
    PendingLoad load;
    load.buildIndex = buildIndex;
    load.mode = mode;
    load.operation = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back(std::move(load));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        ReportMissingScene(name);
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (SceneNameAt(buildIndex).empty()) {
        ReportMissingScene(buildIndex);
        return nullptr;
    }
    PendingLoad load;
    load.buildIndex = buildIndex;
    load.mode = mode;
    load.operation = std::make_shared<AsyncOperation>();
    load.framesLeft = std::max(1, settings_.asyncLoadFrames);
    load.framesTotal = load.framesLeft;
    auto operation = load.operation;
    pendingLoads_.push_back(std::move(load));
    return operation;
}

Scene* World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        ReportMissingScene(name);
        return nullptr;
    }
    PendingLoad load;
    load.buildIndex = index;
    load.mode = mode;
    load.operation = std::make_shared<AsyncOperation>();
    CompleteLoad(load);
    return GetSceneByBuildIndex(index);
}

void World::ProcessSceneLoads() {
    // Loads complete in the order they were asked for; one waiting for activation holds
    // back those behind it.
    for (auto& load : pendingLoads_) {
        if (load.framesLeft > 0) {
            --load.framesLeft;
            float done = 1.0f - static_cast<float>(load.framesLeft) /
                                    static_cast<float>(std::max(1, load.framesTotal));
            load.operation->progress_ = 0.9f * done;
        }
    }
    while (!pendingLoads_.empty()) {
        PendingLoad& head = pendingLoads_.front();
        if (head.framesLeft > 0 || !head.operation->allowSceneActivation) {
            break;
        }
        PendingLoad load = std::move(head);
        pendingLoads_.pop_front();
        CompleteLoad(load);
    }
}

void World::CompleteLoad(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        auto old = std::move(scenes_);
        scenes_.clear();
        activeScene_ = nullptr;
        for (auto& scene : old) {
            UnloadScene(*scene);
        }
        old.clear();
        time_.sceneLoadTime = time_.inFixedTimeStep ? time_.fixedTime : time_.time;
    }
    const SceneBuild& build = builds_[static_cast<std::size_t>(load.buildIndex)];
    scenes_.push_back(std::make_unique<Scene>(build.name, load.buildIndex, true));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    Scene* previous = activeScene_;
    if (activeScene_ == nullptr) {
        activeScene_ = scene;
    }
    {
        ConstructionScope scope(*this);
        targetScenes_.push_back(scene);
        try {
            if (build.builder) {
                build.builder(*scene);
            }
        } catch (const std::exception& e) {
            Log::Exception(std::string("Building scene '") + build.name + "' failed: " + e.what());
        }
        targetScenes_.pop_back();
    }
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    if (previous != activeScene_) {
        activeSceneChanged(previous, activeScene_);
    }
    sceneLoaded(scene, load.mode);
    load.operation->completed(*load.operation);
}

void World::UnloadScene(Scene& scene) {
    // Roots in sibling order; their destruction takes the children along.
    std::vector<GameObject*> roots(scene.roots_.begin(), scene.roots_.end());
    DestroyObjects(roots);
    scene.loaded_ = false;
    if (!tearingDown_ && &scene != keepScene_.get()) {
        sceneUnloaded(&scene);
    }
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene* scene) {
    auto operation = std::make_shared<AsyncOperation>();
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    if (it == scenes_.end() || scenes_.size() == 1) {
        Log::Warning("Unloading the last loaded scene is not supported");
        return nullptr;
    }
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == owned.get()) {
        activeScene_ = scenes_.front().get();
        activeSceneChanged(owned.get(), activeScene_);
    }
    UnloadScene(*owned);
    operation->progress_ = 1.0f;
    operation->done_ = true;
    return operation;
}

bool World::SetActiveScene(Scene* scene) {
    for (auto& s : scenes_) {
        if (s.get() == scene) {
            Scene* previous = activeScene_;
            activeScene_ = scene;
            if (previous != scene) {
                activeSceneChanged(previous, scene);
            }
            return true;
        }
    }
    return false;
}

Scene* World::GetSceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) {
        return nullptr;
    }
    return scenes_[static_cast<std::size_t>(index)].get();
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_) {
        if (s->buildIndex() == buildIndex) {
            return s.get();
        }
    }
    return nullptr;
}

Scene* World::TargetScene() const {
    if (!targetScenes_.empty()) {
        return targetScenes_.back();
    }
    return activeScene_;
}

std::vector<Scene*> World::LiveScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) {
        out.push_back(s.get());
    }
    out.push_back(keepScene_.get());
    return out;
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
    for (auto& entry : templates_) {
        if (entry.name == name) {
            entry.builder = std::move(builder);
            return;
        }
    }
    TemplateEntry entry;
    entry.name = std::move(name);
    entry.builder = std::move(builder);
    templates_.push_back(std::move(entry));
}

GameObject* World::GetTemplate(std::string_view name) {
    for (auto& entry : templates_) {
        if (entry.name != name) {
            continue;
        }
        if (entry.root == nullptr) {
            entry.store = std::make_unique<Scene>(entry.name, -1, false);
            targetScenes_.push_back(entry.store.get());
            entry.root = CreateGameObject(entry.name, entry.store.get());
            try {
                if (entry.builder) {
                    entry.builder(*entry.root);
                }
            } catch (...) {
                targetScenes_.pop_back();
                throw;
            }
            targetScenes_.pop_back();
        }
        return entry.root;
    }
    return nullptr;
}

GameObject* World::CreateTemplate(std::string name) {
    TemplateEntry entry;
    entry.name = name;
    entry.store = std::make_unique<Scene>(name, -1, false);
    entry.root = CreateGameObject(name, entry.store.get());
    GameObject* root = entry.root;
    templates_.push_back(std::move(entry));
    return root;
}

bool World::IsTemplate(const GameObject* object) const {
    return object != nullptr && object->scene_ != nullptr && !object->scene_->live_;
}

namespace {

struct CopyJob {
    const GameObject* original;
    GameObject* copy;
};

} // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    Scene* scene = parent ? parent->gameObject()->scene() : TargetScene();
    if (scene == nullptr || !scene->live_) {
        scene = parent ? parent->gameObject()->scene() : activeScene_;
    }
    GameObject* rootCopy = nullptr;
    {
        ConstructionScope construction(*this);
        detail::CloneContext context;
        std::vector<CopyJob> jobs;
        // Pre-order copy: each copy is made before its children, so parents exist.
        std::vector<std::pair<const GameObject*, Transform*>> stack{{&original, nullptr}};
        while (!stack.empty()) {
            auto [source, copyParent] = stack.back();
            stack.pop_back();
            GameObject* copy = CreateGameObject(source->name(), scene);
            if (typeid(*source->transform_) != typeid(Transform)) {
                // A UI rectangle (or another transform kind) is copied as what it is.
                const ComponentType& kind = source->transform_->Type();
                std::unique_ptr<Component> cloned = kind.clone(*source->transform_);
                copy->ReplaceTransform(
                    std::unique_ptr<Transform>(static_cast<Transform*>(cloned.release())), kind);
            }
            copy->tag_ = source->tag_;
            copy->layer_ = source->layer_;
            copy->activeSelf_ = source->activeSelf_;
            context.Map(source, copy);
            // The transform: local pose now, hierarchy below.
            Transform* t = copy->transform_;
            t->localPosition_ = source->transform_->localPosition_;
            t->localRotation_ = source->transform_->localRotation_;
            t->localScale_ = source->transform_->localScale_;
            context.Map(source->transform_, t);
            if (copyParent != nullptr) {
                auto& roots = scene->roots_;
                roots.erase(std::find(roots.begin(), roots.end(), copy));
                copy->isRoot_ = false;
                t->AttachTo(copyParent, -1);
            }
            for (const auto& component : source->components_) {
                if (component.get() == source->transform_ || !component) {
                    continue;
                }
                const ComponentType& type = component->Type();
                if (type.clone == nullptr) {
                    throw std::runtime_error("Component " + type.name + " cannot be copied");
                }
                std::unique_ptr<Component> cloned = type.clone(*component);
                Component* raw = copy->AttachComponent(std::move(cloned), type);
                context.Map(component.get(), raw);
            }
            jobs.push_back({source, copy});
            const auto& children = source->transform_->children_;
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back({(*it)->gameObject(), t});
            }
            if (rootCopy == nullptr) {
                rootCopy = copy;
            }
        }
        context.RemapHandles();
        rootCopy->SetName(original.name() + "(Clone)");
        if (parent != nullptr) {
            rootCopy->transform_->SetParent(parent, worldPositionStays);
        }
        for (auto& job : jobs) {
            job.copy->transform_->MarkWorldDirty();
        }
        // Active flags are settled once the whole tree is in place.
        RefreshActive(*rootCopy, true);
    }
    return rootCopy;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    ConstructionScope construction(*this);
    GameObject* copy = Instantiate(original, parent, true);
    copy->transform_->SetPositionAndRotation(position, rotation);
    return copy;
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) {
    ++world_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    if (--world_.constructionDepth_ > 0) {
        return;
    }
    // Awake and OnEnable of everything built in the scope, in creation order.
    auto pending = std::move(world_.pendingAwake_);
    world_.pendingAwake_.clear();
    for (auto& handle : pending) {
        GameObject* object = handle.get();
        if (object == nullptr || !object->activeInHierarchy_ || !object->scene_->live_) {
            continue;
        }
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* c = object->components_[i].get();
            if (c != nullptr && object->activeInHierarchy_) {
                world_.AwakeAndEnable(*c);
            }
        }
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
    if (scene == nullptr) {
        scene = TargetScene();
    }
    auto object = std::make_unique<GameObject>(GameObject::Token{}, std::move(name), scene);
    GameObject* raw = object.get();
    scene->objects_.push_back(std::move(object));
    scene->roots_.push_back(raw);
    raw->activeInHierarchy_ = raw->activeSelf_;
    auto transform = std::make_unique<Transform>();
    raw->transform_ = transform.get();
    raw->AttachComponent(std::move(transform), detail::ComponentTypeOf<Transform>());
    if (constructionDepth_ > 0 && scene->live_) {
        pendingAwake_.push_back(Ptr<GameObject>(raw));
    }
    return raw;
}

void World::OnComponentAdded(Component& component) {
    GameObject& object = *component.gameObject_;
    if (!object.scene_->live_) {
        return;
    }
    component.live_ = true;
    component.dispatchIndex_ = static_cast<std::int64_t>(dispatch_.size());
    dispatch_.push_back(&component);
    for (int l = 0; l < 3; ++l) {
        component.hookIndex_[l] = static_cast<std::int64_t>(hookLists_[l].items.size());
        hookLists_[l].items.push_back(&component);
    }
    if (constructionDepth_ > 0) {
        // Woken when the scope closes (the object is already queued, or is queued now).
        pendingAwake_.push_back(Ptr<GameObject>(&object));
        return;
    }
    if (object.activeInHierarchy_) {
        AwakeAndEnable(component);
    }
}

void World::AwakeAndEnable(Component& component) {
    if (component.awoken_ && (!component.enabled_ || component.enableNotified_)) {
        return;
    }
    Ptr<Component> alive(&component);
    GameObject* object = component.gameObject_;
    if (!component.awoken_) {
        component.awoken_ = true;
        Guarded([&] { component.Awake(); });
        if (!alive || !object->activeInHierarchy_) {
            return;
        }
    }
    if (component.enabled_ && !component.enableNotified_) {
        component.enableNotified_ = true;
        Guarded([&] { component.OnEnable(); });
        if (alive && !component.started_) {
            QueueStart(component);
        }
    }
}

void World::QueueStart(Component& component) {
    if (!component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(Ptr<Component>(&component));
    }
}

void World::Disable(Component& component) {
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        Guarded([&] { component.OnDisable(); });
    }
}

void World::SetComponentEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    RefreshRunnable(component);
    GameObject& object = *component.gameObject_;
    if (!component.live_ || !object.activeInHierarchy_ || constructionDepth_ > 0) {
        return;
    }
    if (enabled) {
        AwakeAndEnable(component);
    } else {
        Disable(component);
    }
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        out.push_back(object);
        const auto& children = object->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
}

void World::SetObjectActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    RefreshActive(object);
}

World::ActivationScratch& World::ScratchAt(int depth) {
    while (static_cast<int>(scratch_.size()) <= depth) {
        scratch_.push_back(std::make_unique<ActivationScratch>());
    }
    ActivationScratch& scratch = *scratch_[static_cast<std::size_t>(depth)];
    scratch.stack.clear();
    scratch.turnedOn.clear();
    scratch.turnedOff.clear();
    return scratch;
}

void World::RefreshActive(GameObject& root, bool wholeTree) {
    // An object whose state does not change cannot change any below it, so the walk stops
    // there unless a freshly copied tree is being settled.
    {
        Transform* parent = root.transform_->parent_;
        bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy_;
        if (!wholeTree && (root.activeSelf_ && parentActive) == root.activeInHierarchy_) {
            return;
        }
    }
    // Hooks below may change activation again, so each nesting level has its own buffers.
    struct Depth {
        int& value;
        explicit Depth(int& v) : value(v) { ++value; }
        ~Depth() { --value; }
    } depth(scratchDepth_);
    ActivationScratch& scratch = ScratchAt(scratchDepth_ - 1);
    auto& stack = scratch.stack;
    auto& turnedOn = scratch.turnedOn;
    auto& turnedOff = scratch.turnedOff;
    bool runsHooks = false;

    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        Transform* parent = object->transform_->parent_;
        bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy_;
        bool now = object->activeSelf_ && parentActive;
        bool changed = now != object->activeInHierarchy_;
        if (changed) {
            object->activeInHierarchy_ = now;
            for (auto& c : object->components_) {
                RefreshRunnable(*c);
                // Does switching this component run game code?
                runsHooks =
                    runsHooks || (now ? !c->awoken_ || (c->enabled_ && !c->enableNotified_ &&
                                                        c->HasHook(Component::HookOnEnable))
                                      : c->enableNotified_ && c->HasHook(Component::HookOnDisable));
            }
            (now ? turnedOn : turnedOff).push_back(object);
        }
        if (changed || wholeTree) {
            const auto& children = object->transform_->children_;
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back((*it)->gameObject());
            }
        }
    }
    if (turnedOn.empty() && turnedOff.empty()) {
        return;
    }
    if (!root.scene_->live_) {
        return;
    }
    if (constructionDepth_ > 0) {
        for (GameObject* object : turnedOn) {
            pendingAwake_.emplace_back(object);
        }
    }
    if (constructionDepth_ > 0) {
        turnedOn.clear(); // woken when the construction scope closes
    }
    // Most switches run no game code (plain transforms, components without enable hooks):
    // then the flags are set in place. Otherwise hooks may destroy objects of the lists, so
    // they are read through handles.
    if (!runsHooks) {
        for (GameObject* object : turnedOff) {
            for (auto& c : object->components_) {
                c->enableNotified_ = false;
                StopAllRoutines(*c);
            }
        }
        for (GameObject* object : turnedOn) {
            for (auto& c : object->components_) {
                if (c->enabled_ && !c->enableNotified_) {
                    c->enableNotified_ = true;
                    if (!c->started_) {
                        QueueStart(*c);
                    }
                }
            }
        }
        return;
    }
    std::vector<Ptr<GameObject>> off(turnedOff.begin(), turnedOff.end());
    std::vector<Ptr<GameObject>> on(turnedOn.begin(), turnedOn.end());
    for (auto& handle : off) {
        GameObject* object = handle.get();
        for (std::size_t i = 0; object != nullptr && i < object->components_.size(); ++i) {
            if (Component* c = object->components_[i].get()) {
                Disable(*c);
                StopAllRoutines(*c);
            }
        }
    }
    for (auto& handle : on) {
        GameObject* object = handle.get();
        for (std::size_t i = 0;
             object != nullptr && object->activeInHierarchy_ && i < object->components_.size();
             ++i) {
            if (Component* c = object->components_[i].get()) {
                AwakeAndEnable(*c);
            }
        }
    }
}

void World::OnParentChanged(GameObject& object) {
    Scene* from = object.scene_;
    Transform* parent = object.transform_->parent_;
    auto& roots = from->roots_;
    if (parent == nullptr) {
        if (!object.isRoot_) {
            roots.push_back(&object);
            object.isRoot_ = true;
        }
    } else {
        if (object.isRoot_) {
            roots.erase(std::find(roots.begin(), roots.end(), &object));
            object.isRoot_ = false;
        }
        Scene* to = parent->gameObject()->scene_;
        if (to != from) {
            MoveToScene(object, *to);
        }
    }
    RefreshActive(object);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        Scene* from = object->scene_;
        auto it =
            std::find_if(from->objects_.begin(), from->objects_.end(),
                         [&](const std::unique_ptr<GameObject>& o) { return o.get() == object; });
        std::unique_ptr<GameObject> owned = std::move(*it);
        from->objects_.erase(it);
        std::erase(from->roots_, object);
        object->scene_ = &scene;
        scene.objects_.push_back(std::move(owned));
    }
    root.isRoot_ = root.transform_->parent_ == nullptr;
    if (root.isRoot_) {
        scene.roots_.push_back(&root);
    }
}

void World::KeepAcrossLoads(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object)) {
        gameObject = component->gameObject();
    }
    if (gameObject == nullptr) {
        return;
    }
    if (gameObject->transform_->parent_ != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root "
                     "GameObjects.");
        return;
    }
    if (gameObject->scene_ != keepScene_.get() && gameObject->scene_->live_) {
        MoveToScene(*gameObject, *keepScene_);
    }
}

int World::RootSiblingIndex(const Transform* transform) const {
    const auto& roots = transform->gameObject()->scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), transform->gameObject());
    return static_cast<int>(it - roots.begin());
}

void World::SetRootSiblingIndex(Transform* transform, int index) {
    auto& roots = transform->gameObject()->scene_->roots_;
    std::erase(roots, transform->gameObject());
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, transform->gameObject());
}

// ---------------------------------------------------------------- destruction

void World::RequestDestroy(Object* object, float delay) {
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ptr<Object>(object), time_.time + delay});
    } else {
        pendingDestroys_.push_back(Ptr<Object>(object));
    }
}

void World::DestroyNow(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyObject(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(*component);
    } else {
        Log::Error("Destroying an object that no scene owns is not supported");
    }
}

void World::ProcessDestroys() {
    for (auto& delayed : delayedDestroys_) {
        if (delayed.object && delayed.time <= time_.time) {
            pendingDestroys_.push_back(delayed.object);
            delayed.object = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    // Hooks may destroy more; keep going until nothing is left for this frame.
    while (!pendingDestroys_.empty()) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& handle : batch) {
            if (Object* object = handle.get()) {
                DestroyNow(object);
            }
        }
    }
}

void World::DestroyObject(GameObject& root) {
    DestroyObjects({&root});
}

void World::DestroyObjects(const std::vector<GameObject*>& roots) {
    std::vector<Ptr<GameObject>> handles;
    for (GameObject* root : roots) {
        if (root->destroyQueued_) {
            continue;
        }
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        for (GameObject* object : subtree) {
            object->destroyQueued_ = true;
            for (auto& c : object->components_) {
                if (c) {
                    c->runnable_ = false;
                }
            }
            handles.emplace_back(object);
        }
    }
    // Every OnDisable, then every OnDestroy, as the original engine orders them.
    for (auto& handle : handles) {
        GameObject* object = handle.get();
        for (std::size_t i = 0; object && object->scene_->live_ && i < object->components_.size();
             ++i) {
            if (Component* c = object->components_[i].get()) {
                Disable(*c);
                StopAllRoutines(*c);
            }
        }
    }
    for (auto& handle : handles) {
        GameObject* object = handle.get();
        for (std::size_t i = 0; object && object->scene_->live_ && i < object->components_.size();
             ++i) {
            Component* c = object->components_[i].get();
            if (c != nullptr && c->awoken_ && !c->destroyQueued_) {
                c->destroyQueued_ = true;
                Guarded([c] { c->OnDestroy(); });
            }
        }
    }
    std::vector<GameObject*> dying;
    for (auto& handle : handles) {
        if (GameObject* object = handle.get()) {
            dying.push_back(object);
        }
    }
    for (GameObject* object : dying) {
        Transform* parent = object->transform_->parent_;
        if (parent != nullptr && !parent->gameObject()->destroyQueued_) {
            object->transform_->RemoveFromParent();
        }
    }
    FreeObjects(dying);
}

void World::FreeObjects(const std::vector<GameObject*>& objects) {
    std::vector<Scene*> touched;
    for (GameObject* object : objects) {
        object->freeing_ = true;
        for (auto& c : object->components_) {
            if (c) {
                Unregister(*c);
            }
        }
        if (std::find(touched.begin(), touched.end(), object->scene_) == touched.end()) {
            touched.push_back(object->scene_);
        }
    }
    for (Scene* scene : touched) {
        std::erase_if(scene->roots_, [](GameObject* o) { return o->destroyQueued_; });
        // Children of a dying root may have been parented elsewhere by a hook; only the
        // objects in this batch are freed.
        std::erase_if(scene->objects_,
                      [](const std::unique_ptr<GameObject>& o) { return o->freeing_; });
    }
}

void World::DestroyComponent(Component& component) {
    if (component.destroyQueued_) {
        return;
    }
    GameObject& object = *component.gameObject_;
    if (&component == object.transform_) {
        Log::Error("Can't destroy Transform component of '" + object.name() +
                   "'. If you want to destroy the game object, please call 'Destroy' on the "
                   "game object instead.");
        return;
    }
    Ptr<Component> alive(&component);
    if (component.live_) {
        Disable(component);
        StopAllRoutines(component);
        if (alive && component.awoken_ && !component.destroyQueued_) {
            component.destroyQueued_ = true;
            Guarded([&] { component.OnDestroy(); });
        }
    }
    if (!alive) {
        return;
    }
    component.destroyQueued_ = true;
    Unregister(component);
    auto& list = object.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& c) {
        return c.get() == &component;
    });
    if (it != list.end()) {
        list.erase(it);
    }
}

void World::Unregister(Component& component) {
    if (component.dispatchIndex_ >= 0 &&
        static_cast<std::size_t>(component.dispatchIndex_) < dispatch_.size() &&
        dispatch_[static_cast<std::size_t>(component.dispatchIndex_)] == &component) {
        dispatch_[static_cast<std::size_t>(component.dispatchIndex_)] = nullptr;
        ++dispatchHoles_;
    }
    component.dispatchIndex_ = -1;
    for (int l = 0; l < 3; ++l) {
        auto index = component.hookIndex_[l];
        auto& items = hookLists_[l].items;
        if (index >= 0 && static_cast<std::size_t>(index) < items.size() &&
            items[static_cast<std::size_t>(index)] == &component) {
            items[static_cast<std::size_t>(index)] = nullptr;
            ++hookLists_[l].holes;
        }
        component.hookIndex_[l] = -1;
    }
    component.live_ = false;
    component.runnable_ = false;
    StopAllRoutines(component);
    CancelInvoke(component, std::nullopt);
    needsSweep_ = true;
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    GameObject* object = owner.gameObject();
    if (!object->activeInHierarchy_ || !owner.live_) {
        Log::Error("Coroutine couldn't be started because the the game object '" + object->name() +
                   "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = Ptr<Component>(&owner);
    entry->ownerKey = &owner;
    entry->stack.push_back(routine.handle());
    entry->root = std::move(routine);
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    ++owner.routineCount_;
    RoutineHandle handle{raw->id};
    Advance(*raw);
    return handle;
}

void World::Advance(RoutineEntry& entry) {
    entry.running = true;
    while (!entry.stack.empty() && !entry.finished) {
        Routine::Handle handle = entry.stack.back();
        handle.resume();
        if (entry.finished) {
            break; // stopped from inside
        }
        auto& promise = handle.promise();
        if (handle.done()) {
            if (promise.error) {
                try {
                    std::rethrow_exception(promise.error);
                } catch (const std::exception& e) {
                    Log::Exception(e.what());
                } catch (...) {
                    Log::Exception("Unknown exception in a routine");
                }
                entry.finished = true;
                break;
            }
            entry.stack.pop_back();
            continue; // the parent resumes after its await
        }
        if (promise.wait.kind == detail::WaitKind::Child) {
            entry.stack.push_back(Routine::Handle::from_address(promise.wait.child.address()));
            continue;
        }
        break;
    }
    if (entry.stack.empty()) {
        entry.finished = true;
    }
    entry.running = false;
    if (entry.finished) {
        DropRoutine(entry);
    }
}

void World::DropRoutine(RoutineEntry& entry) {
    if (!entry.finished) {
        if (Component* owner = entry.owner.get()) {
            --owner->routineCount_;
        }
    }
    entry.finished = true;
    if (!entry.running) {
        entry.stack.clear();
        entry.root = Routine(); // frees the frames, nested ones with them
    }
    needsSweep_ = true;
}

bool World::Ready(const detail::WaitSpec& wait, detail::WaitKind pass) const {
    using detail::WaitKind;
    switch (wait.kind) {
    case WaitKind::FixedUpdate:
        return pass == WaitKind::FixedUpdate && time_.fixedStepCount > wait.fixedStep;
    case WaitKind::EndOfFrame:
        return pass == WaitKind::EndOfFrame;
    case WaitKind::NextFrame:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame;
    case WaitKind::Seconds:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame &&
               time_.time >= wait.until;
    case WaitKind::RealSeconds:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame &&
               time_.unscaledTime >= wait.until;
    case WaitKind::Until:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame && wait.ready &&
               wait.ready();
    case WaitKind::None:
        return pass == WaitKind::NextFrame;
    case WaitKind::Child:
        return false;
    }
    return false;
}

void World::RunRoutines(detail::WaitKind pass) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry* entry = routines_[i].get();
        if (entry->finished || entry->running || entry->stack.empty()) {
            continue;
        }
        if (!entry->owner) {
            DropRoutine(*entry);
            continue;
        }
        if (Ready(entry->stack.back().promise().wait, pass)) {
            Advance(*entry);
        }
    }
}

void World::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& entry : routines_) {
        if (entry->id == handle.id && entry->ownerKey == &owner && !entry->finished) {
            DropRoutine(*entry);
        }
    }
}

void World::StopAllRoutines(Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (auto& entry : routines_) {
        if (entry->ownerKey == &owner && !entry->finished) {
            DropRoutine(*entry);
        }
    }
}

int World::RunningRoutineCount() const {
    int count = 0;
    for (auto& entry : routines_) {
        count += entry->finished ? 0 : 1;
    }
    return count;
}

// ---------------------------------------------------------------- delayed calls

void World::Invoke(Component& target, std::string_view method, float delay, float repeatRate,
                   bool repeating) {
    if (repeating && repeatRate <= 0.00001f && repeatRate != 0.0f) {
        Log::Error("Invoke repeat rate has to be larger than 0.00001F");
        return;
    }
    InvokeEntry entry;
    entry.target = Ptr<Component>(&target);
    entry.targetKey = &target;
    entry.method = std::string(method);
    entry.time = Time::timeAsDouble() + std::max(0.0f, delay);
    entry.rate = repeatRate;
    entry.repeating = repeating && repeatRate > 0.0f;
    invokes_.push_back(std::move(entry));
    ++target.invokeCount_;
}

void World::RunInvokes() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index access each time: a call may add invokes and move the list.
        while (!invokes_[i].cancelled && invokes_[i].time <= time_.time) {
            Component* target = invokes_[i].target.get();
            if (target == nullptr) {
                invokes_[i].cancelled = true;
                break;
            }
            std::string method = invokes_[i].method;
            if (invokes_[i].repeating) {
                invokes_[i].time += invokes_[i].rate;
            } else {
                invokes_[i].cancelled = true;
                --target->invokeCount_;
            }
            bool called = false;
            Guarded([&] { called = target->CallMethod(method); });
            if (!called && target->Type().methods.Find(method) == nullptr) {
                Log::Error("Trying to Invoke method: " + target->Type().name + "." + method +
                           " couldn't be called.");
            }
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::CancelInvoke(const Component& target, std::optional<std::string_view> method) {
    if (target.invokeCount_ == 0) {
        return;
    }
    for (auto& entry : invokes_) {
        if (!entry.cancelled && entry.targetKey == &target &&
            (!method || entry.method == *method)) {
            entry.cancelled = true;
            --const_cast<Component&>(target).invokeCount_;
            needsSweep_ = true;
        }
    }
}

bool World::IsInvoking(const Component& target, std::optional<std::string_view> method) const {
    if (target.invokeCount_ == 0) {
        return false;
    }
    for (const auto& entry : invokes_) {
        if (!entry.cancelled && entry.targetKey == &target && entry.target &&
            (!method || entry.method == *method)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- application

void World::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        if (Component* c = dispatch_[i]; c && c->isActiveAndEnabled()) {
            c->OnApplicationPause(paused);
        }
    }
}

void World::SendApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        if (Component* c = dispatch_[i]; c && c->isActiveAndEnabled()) {
            c->OnApplicationFocus(focused);
        }
    }
}

void World::RequestQuit() {
    if (quitRequested_) {
        return;
    }
    quitRequested_ = true;
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        if (Component* c = dispatch_[i]; c && c->isActiveAndEnabled()) {
            c->OnApplicationQuit();
        }
    }
    quitting();
}

std::vector<GameObject*> World::AllGameObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (Scene* scene : LiveScenes()) {
        for (auto& object : scene->objects_) {
            if (!object->destroyQueued_ && (includeInactive || object->activeInHierarchy_)) {
                out.push_back(object.get());
            }
        }
    }
    return out;
}

} // namespace engine

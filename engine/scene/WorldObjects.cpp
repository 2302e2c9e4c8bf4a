/*
 * Carries objects and components through their life: creation, waking, switching on and off,
 * reparenting, moving between scenes and destruction. The flags on each object and component
 * record how far it has got, and the methods compare them with the wanted state, so repeated calls
 * run no hook twice. Components of live scenes are also entered in the world's dispatch and hook
 * lists, which hold raw pointers and must be cleared through Unregister before a component is
 * freed. Hooks can re-enter nearly everything here, so flags are set before a hook is called and
 * work lists are read through handles.
 */
#include "engine/scene/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace engine {

World::ConstructionScope::ConstructionScope(World& world) : world_(world) {
    ++world_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope wakes anything. The depth is already zero when the hooks below run,
    // so objects they create wake at once instead of joining this batch.
    if (--world_.constructionDepth_ > 0) {
        return;
    }
    // Awake and OnEnable of everything built in the scope, in creation order.
    auto pending = std::move(world_.pendingAwake_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Scopes opened by
    // the hooks below then fill a fresh list while this one is being walked.
    world_.pendingAwake_.clear();
    // An object is queued at creation and again for each component added, so it can appear several
    // times. Repeats do nothing because AwakeAndEnable checks the component's flags.
    for (auto& handle : pending) {
        GameObject* object = handle.get();
        if (object == nullptr || !object->activeInHierarchy_ || !object->scene_->live_) {
            continue;
        }
        // Walks by index and reads the size each round, because Awake may add components and
        // reallocate the list.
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
    scene->AddObject(std::move(object));
    // A new object starts as a root; giving it a parent later takes it out of this list through
    // OnParentChanged.
    scene->roots_.push_back(raw);
    raw->activeInHierarchy_ = raw->activeSelf_;
    auto transform = std::make_unique<Transform>();
    raw->transform_ = transform.get();
    raw->AttachComponent(std::move(transform), detail::ComponentTypeOf<Transform>());
    // Objects of a scene that is not live, such as a template store, are not queued, so their
    // hooks stay silent.
    if (constructionDepth_ > 0 && scene->live_) {
        pendingAwake_.push_back(Ptr<GameObject>(raw));
    }
    return raw;
}

namespace {

// The direct call of a hook by the component's type; through the vtable for a component whose
// type is not known.
ComponentType::FrameCall FrameCallOf(const Component& component, int list) {
    constexpr ComponentType::FrameCall kVirtual[3] = {&detail::CallFrameHookVirtual<0>,
                                                      &detail::CallFrameHookVirtual<1>,
                                                      &detail::CallFrameHookVirtual<2>};
    const ComponentType* type = component.typeOrNull();
    // A known type can still lack a direct call for this particular hook, and then the virtual
    // call is used as well.
    return type != nullptr && type->frameCalls[list] != nullptr ? type->frameCalls[list]
                                                                : kVirtual[list];
}

} // namespace

void World::OnComponentAdded(ObjectModelKey, Component& component) {
    GameObject& object = *component.gameObject_;
    // Components outside live scenes keep live_ false and enter no list, so no frame stage reaches
    // them.
    if (!object.scene_->live_) {
        return;
    }
    component.live_ = true;
    // The position is remembered so that Unregister can blank the slot without searching.
    component.dispatchIndex_ = static_cast<std::int64_t>(dispatch_.size());
    dispatch_.push_back(&component);
    // Listed only for the per-frame hooks its type overrides.
    constexpr Component::Hook listed[3] = {Component::HookFixedUpdate, Component::HookUpdate,
                                           Component::HookLateUpdate};
    for (int l = 0; l < 3; ++l) {
        if (component.HasHook(listed[l])) {
            // `members` and `runnable` are parallel: one index serves both, so they must grow
            // together.
            component.hookIndex_[l] = static_cast<std::int64_t>(hookLists_[l].members.size());
            hookLists_[l].members.push_back(&component);
            // The slot starts without a component because nothing is runnable before it has
            // started; RefreshRunnable fills it later.
            hookLists_[l].runnable.push_back({nullptr, FrameCallOf(component, l)});
        }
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

// Brings a component up to date in up to two steps, Awake and then OnEnable. One that is disabled
// when its object activates gets only Awake; enabling it later comes back here and runs only
// OnEnable.
void World::AwakeAndEnable(Component& component) {
    if (component.awoken_ && (!component.enabled_ || component.enableNotified_)) {
        return;
    }
    // Either hook may destroy the component, so the handle is tested before its fields are read
    // again.
    Ptr<Component> alive(&component);
    GameObject* object = component.gameObject_;
    if (!component.awoken_) {
        // Set before the call, so that a nested activation from inside Awake does not run Awake a
        // second time.
        component.awoken_ = true;
        detail::Guarded([&] { component.Awake(); });
        // If Awake switched the object off, OnEnable is left for the next activation.
        if (!alive || !object->activeInHierarchy_) {
            return;
        }
    }
    if (component.enabled_ && !component.enableNotified_) {
        component.enableNotified_ = true;
        detail::Guarded([&] { component.OnEnable(); });
        // Start is queued only for a component that has not started, so switching it off and on
        // again later does not repeat it.
        if (alive && !component.started_) {
            QueueStart(component);
        }
    }
}

void World::QueueStart(Component& component) {
    // The flag keeps a component from being queued twice when it is toggled before its Start has
    // run.
    if (!component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(Ptr<Component>(&component));
    }
}

void World::Disable(Component& component) {
    // OnDisable answers an earlier enable: a component that was never notified, for example one
    // that was disabled from the beginning, gets no call.
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        detail::Guarded([&] { component.OnDisable(); });
    }
}

void World::SetComponentEnabled(ObjectModelKey, Component& component, bool enabled) {
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    // Done before the early return and before any hook, so the per-frame listing matches the flag
    // in every case.
    RefreshRunnable(component);
    GameObject& object = *component.gameObject_;
    // Here an enable only stores the flag; activating the object or closing the construction scope
    // reads it and runs the hooks then.
    if (!component.live_ || !object.activeInHierarchy_ || constructionDepth_ > 0) {
        return;
    }
    if (enabled) {
        AwakeAndEnable(component);
    } else {
        // Unlike deactivating the whole object, this does not stop the component's routines.
        Disable(component);
    }
}

// Appends the tree to `out` with each parent before its children, using its own stack instead of
// recursion. For A with children B and C, where B has child D, the result is A, B, D, C.
void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        out.push_back(object);
        const auto& children = object->transform_->children_;
        // Pushed in reverse so that the first child is popped first and sibling order is kept.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
}

void World::SetObjectActive(ObjectModelKey, GameObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    RefreshActive(object);
}

World::ActivationScratch& World::ScratchAt(int depth) {
    while (static_cast<int>(scratch_.size()) <= depth) {
        // Each level is allocated separately, so growing the vector for a nested call does not
        // move the buffers an outer call still refers to.
        scratch_.push_back(std::make_unique<ActivationScratch>());
    }
    ActivationScratch& scratch = *scratch_[static_cast<std::size_t>(depth)];
    scratch.stack.clear();
    scratch.turnedOn.clear();
    scratch.turnedOff.clear();
    return scratch;
}

bool World::ComponentsRunHooks(GameObject& object, bool on) {
    bool runs = false;
    bool allAwake = true;
    for (const auto& c : object.components_) {
        // The loop does not stop at the first hook found, because the awake summary needs every
        // component.
        allAwake = allAwake && c->awoken_;
        // A component not yet awake counts as running code even if it is disabled, since the
        // in-place pass in RefreshActive never calls Awake.
        runs = runs || (on ? !c->awoken_ || (c->enabled_ && !c->enableNotified_ &&
                                             c->HasHook(Component::HookOnEnable))
                           : c->enableNotified_ && c->HasHook(Component::HookOnDisable));
    }
    object.allAwake_ = allAwake; // components only ever wake, until one is added
    return runs;
}

// Works in two stages. The walk first updates activeInHierarchy_ and sorts the switched objects
// into on and off lists; their components are then switched, either by setting flags directly or
// by calling hooks. The whole tree's state is therefore settled before the first hook can look at
// it.
void World::RefreshActive(GameObject& root, bool wholeTree) {
    // An object whose state does not change cannot change any below it, so the walk stops
    // there unless a freshly copied tree is being settled.
    if (!wholeTree && !ActiveStateStale(root)) {
        return;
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
    bool runsHooks = false; // does switching some component run game code?

    Transform* rootParent = root.transform_->parent_;
    const bool rootParentActive =
        rootParent == nullptr || rootParent->gameObject()->activeInHierarchy_;
    auto switched = [&](GameObject* object, bool now) {
        // Written during the walk because the objects below read it as their parent's state.
        object->activeInHierarchy_ = now;
        // The object's summary answers most cases without reading its components.
        const bool quiet =
            now ? object->allAwake_ && (object->componentHooks_ & Component::HookOnEnable) == 0
                : (object->componentHooks_ & Component::HookOnDisable) == 0;
        // Once one object needs hooks the slower path is certain, so the remaining ones are not
        // examined.
        runsHooks = runsHooks || (!quiet && ComponentsRunHooks(*object, now));
        (now ? turnedOn : turnedOff).push_back(object);
    };
    if (wholeTree) {
        // Each object is stacked with its parent's new state.
        stack.push_back({&root, rootParentActive});
        while (!stack.empty()) {
            auto [object, parentActive] = stack.back();
            stack.pop_back();
            bool now = object->activeSelf_ && parentActive;
            if (now != object->activeInHierarchy_) {
                switched(object, now);
            }
            const auto& children = object->transform_->children_;
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back({(*it)->gameObject(), now});
            }
        }
    } else {
        // The same order over the kept list; a parent comes before its children.
        const auto& list = root.KeptSubtree();
        // An unchanged object lets the walk jump over everything below it. With the list A, B, D,
        // C and D under B, an unchanged B at index 1 moves the walk straight to C at index 3.
        for (std::size_t i = 0; i < list.size();) {
            const GameObject::SubtreeEntry& entry = list[i];
            // The parent stands earlier in the list, so its flag already holds the new state. Only
            // the first entry has its parent outside the list.
            bool parentActive =
                i == 0 ? rootParentActive : list[entry.parent].object->activeInHierarchy_;
            bool now = entry.object->activeSelf_ && parentActive;
            if (now == entry.object->activeInHierarchy_) {
                i = entry.end;
                continue;
            }
            switched(entry.object, now);
            ++i;
        }
    }
    if (turnedOn.empty() && turnedOff.empty()) {
        return;
    }
    // Most switches run no game code (plain transforms, components without enable hooks):
    // then each component's flags are set in place, in one pass.
    if (!runsHooks && root.scene_->live_ && constructionDepth_ == 0) {
        for (GameObject* object : turnedOff) {
            const bool listed = (object->componentHooks_ & Component::HookPerFrame) != 0;
            for (auto& c : object->components_) {
                // Objects without per-frame hooks have no slots to update, so the refresh is
                // skipped for all their components.
                if (listed) {
                    RefreshRunnable(*c);
                }
                c->enableNotified_ = false;
                if (c->routineCount_ != 0) {
                    routines_.StopAll(*c);
                }
            }
        }
        for (GameObject* object : turnedOn) {
            const bool listed = (object->componentHooks_ & Component::HookPerFrame) != 0;
            for (auto& c : object->components_) {
                if (listed) {
                    RefreshRunnable(*c);
                }
                // Leaves the same flags as AwakeAndEnable would. Awake needs no check, because an
                // object with a sleeping component would have set `runsHooks`.
                if (c->enabled_ && !c->enableNotified_) {
                    c->enableNotified_ = true;
                    if (!c->started_ && !c->startQueued_) {
                        QueueStart(*c);
                    }
                }
            }
        }
        return;
    }
    // Every component's per-frame listing follows its object before any hook runs.
    for (auto* list : {&turnedOff, &turnedOn}) {
        for (GameObject* object : *list) {
            for (auto& c : object->components_) {
                RefreshRunnable(*c);
            }
        }
    }
    // Outside a live scene only the activity flags follow the change; no hooks run and no routines
    // are touched.
    if (!root.scene_->live_) {
        return;
    }
    if (constructionDepth_ > 0) {
        for (GameObject* object : turnedOn) {
            pendingAwake_.emplace_back(object);
        }
        turnedOn.clear(); // woken when the construction scope closes
    }
    // With no hooks to run, this point is reached only inside a construction scope. Switching off
    // takes effect now, while the objects switched on wait in the queue.
    if (!runsHooks) {
        for (GameObject* object : turnedOff) {
            for (auto& c : object->components_) {
                c->enableNotified_ = false;
                routines_.StopAll(*c);
            }
        }
        return;
    }
    // Hooks may destroy objects of the lists, so they are read through handles.
    auto& off = scratch.off;
    auto& on = scratch.on;
    off.assign(turnedOff.begin(), turnedOff.end());
    on.assign(turnedOn.begin(), turnedOn.end());
    // Empties the handle lists on leaving, so they do not keep handles to these objects until this
    // depth is used again.
    struct Release {
        ActivationScratch& scratch;
        ~Release() {
            scratch.off.clear();
            scratch.on.clear();
        }
    } release{scratch};
    // Everything going off is handled before anything coming on.
    for (auto& handle : off) {
        GameObject* object = handle.get();
        for (std::size_t i = 0; object != nullptr && i < object->components_.size(); ++i) {
            if (Component* c = object->components_[i].get()) {
                Disable(*c);
                routines_.StopAll(*c);
            }
        }
    }
    for (auto& handle : on) {
        GameObject* object = handle.get();
        // Activity is tested again for each component, so a hook that switches the object off
        // keeps the rest of its components from waking.
        for (std::size_t i = 0;
             object != nullptr && object->activeInHierarchy_ && i < object->components_.size();
             ++i) {
            if (Component* c = object->components_[i].get()) {
                AwakeAndEnable(*c);
            }
        }
    }
}

// Called after the transform has its new parent. It repairs what depends on the parent: the
// scene's root list, the owning scene and the active state. The root list comes first because
// `from` must be updated before the object leaves that scene.
void World::OnParentChanged(ObjectModelKey, GameObject& object) {
    Scene* from = object.scene_;
    Transform* parent = object.transform_->parent_;
    auto& roots = from->roots_;
    if (parent == nullptr) {
        // The flag avoids a duplicate entry when an object that is already a root is given no
        // parent again.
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
    if (ActiveStateStale(object)) {
        RefreshActive(object);
    }
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> subtree;
    // The tree is gathered first; the loop then changes owners one object at a time without
    // walking the hierarchy.
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        Scene* from = object->scene_;
        // Ownership passes through this pointer from the old scene's list to the new one, so the
        // object itself stays at its address.
        std::unique_ptr<GameObject> owned = from->ReleaseObject(*object);
        from->CompactIfSparse();
        std::erase(from->roots_, object);
        object->scene_ = &scene;
        scene.AddObject(std::move(owned));
    }
    // The moved object may hang under a parent in the target scene, as it does when reparenting
    // caused the move. Only a parentless one joins the new root list, at the end.
    root.isRoot_ = root.transform_->parent_ == nullptr;
    if (root.isRoot_) {
        scene.roots_.push_back(&root);
    }
}

void World::KeepAcrossLoads(ObjectModelKey, Object* object) {
    // Accepts an object or one of its components. A null argument fails both casts and ends at the
    // check below.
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
    // Nothing happens if the object is already kept, or if it belongs to a scene that is not live,
    // such as a template store.
    if (gameObject->scene_ != keepScene_.get() && gameObject->scene_->live_) {
        MoveToScene(*gameObject, *keepScene_);
    }
}

int World::RootSiblingIndex(ObjectModelKey, const Transform* transform) const {
    const auto& roots = transform->gameObject()->scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), transform->gameObject());
    // For an object that is not in the root list this equals the number of roots.
    return static_cast<int>(it - roots.begin());
}

void World::SetRootSiblingIndex(ObjectModelKey, Transform* transform, int index) {
    auto& roots = transform->gameObject()->scene_->roots_;
    // Removed before clamping, so the index counts the list without the object. Moving A to 2 in
    // A, B, C leaves B, C and gives B, C, A; any larger index gives the same, and a negative one
    // puts it first.
    std::erase(roots, transform->gameObject());
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, transform->gameObject());
}

// ---------------------------------------------------------------- destruction

void World::RequestDestroy(ObjectModelKey, Object* object, float delay) {
    // Only records the request. Zero and negative delays join the next ProcessDestroys run; a
    // positive one is stored as an absolute time, so 0.5 requested at time 10 falls due at 10.5.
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
            // Clearing the handle marks the entry for removal below, which also drops entries
            // whose object has died in the meantime.
            delayed.object = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    // Hooks may destroy more; keep going until nothing is left for this frame.
    while (!pendingDestroys_.empty()) {
        // Taken out of the member because hooks append new requests to it during the loop. An
        // object requested twice is destroyed once, as its second handle is null by then.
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
        // Skips a root already covered by an earlier root's tree, and turns away a hook that
        // destroys an object already being torn down.
        if (root->destroyQueued_) {
            continue;
        }
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        for (GameObject* object : subtree) {
            object->destroyQueued_ = true;
            for (auto& c : object->components_) {
                if (c) {
                    // Taken off the per-frame lists before any hook runs, so a dying component
                    // gets no further per-frame calls.
                    SetRunnable(*c, false);
                }
            }
            handles.emplace_back(object);
        }
    }
    // Every OnDisable, then every OnDestroy: a destroy hook finds its neighbours disabled.
    for (auto& handle : handles) {
        GameObject* object = handle.get();
        for (std::size_t i = 0; object && object->scene_->live_ && i < object->components_.size();
             ++i) {
            if (Component* c = object->components_[i].get()) {
                Disable(*c);
                routines_.StopAll(*c);
            }
        }
    }
    for (auto& handle : handles) {
        GameObject* object = handle.get();
        for (std::size_t i = 0; object && object->scene_->live_ && i < object->components_.size();
             ++i) {
            Component* c = object->components_[i].get();
            // A component that never woke gets no OnDestroy. Its own flag is set before the call,
            // so destroying it again from inside the hook does not repeat it.
            if (c != nullptr && c->awoken_ && !c->destroyQueued_) {
                c->destroyQueued_ = true;
                detail::Guarded([c] { c->OnDestroy(); });
            }
        }
    }
    std::vector<GameObject*> dying;
    for (auto& handle : handles) {
        // The hooks may have freed some of these objects already, so only those still alive go on.
        if (GameObject* object = handle.get()) {
            dying.push_back(object);
        }
    }
    for (GameObject* object : dying) {
        Transform* parent = object->transform_->parent_;
        // Only links to surviving parents are cut. If B under a living A is destroyed with its
        // child D, B is detached from A while D stays linked to B, as both go together.
        if (parent != nullptr && !parent->gameObject()->destroyQueued_) {
            object->transform_->RemoveFromParent();
        }
    }
    FreeObjects(dying);
}

// Unregisters every component of the batch before the first object is freed, so no destructor runs
// while the world's lists still point at another dying component.
void World::FreeObjects(const std::vector<GameObject*>& objects) {
    std::vector<Scene*> touched;
    struct Freed {
        std::size_t scene; // in `touched`
        std::size_t slot;  // in its scene's list when the batch was gathered
        GameObject* object;
    };
    std::vector<Freed> freed;
    freed.reserve(objects.size());
    for (GameObject* object : objects) {
        object->freeing_ = true;
        for (auto& c : object->components_) {
            if (c) {
                Unregister(*c);
            }
        }
        auto it = std::find(touched.begin(), touched.end(), object->scene_);
        if (it == touched.end()) {
            it = touched.insert(touched.end(), object->scene_);
        }
        // The slot is copied for sorting because releasing objects may change the live one.
        // Objects gathered with slots 7, 2, 5 in one scene are freed as 2, 5, 7.
        freed.push_back(
            {static_cast<std::size_t>(it - touched.begin()), object->sceneSlot_, object});
    }
    // Freed scene by scene, each in its list order, so destructors run in the same order
    // however the batch was gathered.
    std::sort(freed.begin(), freed.end(), [](const Freed& a, const Freed& b) {
        return a.scene != b.scene ? a.scene < b.scene : a.slot < b.slot;
    });
    auto next = freed.begin();
    for (std::size_t s = 0; s < touched.size(); ++s) {
        Scene* scene = touched[s];
        // Must come before the releases, since the test reads each root and would otherwise follow
        // pointers to freed objects.
        std::erase_if(scene->roots_, [](GameObject* o) { return o->destroyQueued_; });
        // Children of a dying root may have been parented elsewhere by a hook; only the
        // objects in this batch are freed. Each is found by its slot of the moment, in case
        // a destructor made the list pack.
        for (; next != freed.end() && next->scene == s; ++next) {
            next->object->scene_->ReleaseObject(*next->object).reset();
        }
    }
    for (Scene* scene : touched) {
        scene->CompactIfSparse();
    }
}

void World::DestroyComponent(Component& component) {
    if (component.destroyQueued_) {
        return;
    }
    GameObject& object = *component.gameObject_;
    // The transform carries the object's place in the hierarchy, and the tree walks read it
    // without a null check, so it goes only with the whole object.
    if (&component == object.transform_) {
        Log::Error("Can't destroy Transform component of '" + object.name() +
                   "'. If you want to destroy the game object, please call 'Destroy' on the "
                   "game object instead.");
        return;
    }
    Ptr<Component> alive(&component);
    if (component.live_) {
        Disable(component);
        routines_.StopAll(component);
        // OnDisable may have destroyed the component, or its object, so both life and flag are
        // checked again before OnDestroy.
        if (alive && component.awoken_ && !component.destroyQueued_) {
            component.destroyQueued_ = true;
            detail::Guarded([&] { component.OnDestroy(); });
        }
    }
    // A hook that destroyed the component has already done the remaining steps, and `object` may
    // be gone too.
    if (!alive) {
        return;
    }
    // Also covers components that never woke or are not live, which skipped the hooks above.
    component.destroyQueued_ = true;
    Unregister(component);
    auto& list = object.components_;
    // Looked up only now, because the hooks may have added or removed components and shifted
    // positions.
    auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& c) {
        return c.get() == &component;
    });
    if (it != list.end()) {
        list.erase(it);
    }
}

void World::Unregister(Component& component) {
    // The slot must still hold this component, so an outdated index cannot blank another one's
    // entry.
    if (component.dispatchIndex_ >= 0 &&
        static_cast<std::size_t>(component.dispatchIndex_) < dispatch_.size() &&
        dispatch_[static_cast<std::size_t>(component.dispatchIndex_)] == &component) {
        // Blanked instead of erased: the indices stored in other components stay valid, and a loop
        // running over the list is not shifted. The hole count records how many slots are empty.
        dispatch_[static_cast<std::size_t>(component.dispatchIndex_)] = nullptr;
        ++dispatchHoles_;
    }
    component.dispatchIndex_ = -1;
    for (int l = 0; l < 3; ++l) {
        auto index = component.hookIndex_[l];
        auto& items = hookLists_[l].members;
        if (index >= 0 && static_cast<std::size_t>(index) < items.size() &&
            items[static_cast<std::size_t>(index)] == &component) {
            items[static_cast<std::size_t>(index)] = nullptr;
            hookLists_[l].runnable[static_cast<std::size_t>(index)].component = nullptr;
            ++hookLists_[l].holes;
        }
        // With every index at -1 a second call finds no slots and does not count the holes twice.
        component.hookIndex_[l] = -1;
    }
    component.live_ = false;
    component.runnable_ = false; // no longer listed
    // Callers have usually stopped routines before, but OnDisable or OnDestroy may have started
    // new ones since.
    routines_.StopAll(component);
    invokes_.Cancel(component, std::nullopt);
}

} // namespace engine

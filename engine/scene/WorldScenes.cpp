/*
 * Runs the life of a World's scenes and templates and copies object trees. Loads asked for by name
 * or index wait in pendingLoads_ until ProcessSceneLoads counts their frames down and passes them,
 * in order, to CompleteLoad; LoadSceneNow calls CompleteLoad directly. CompleteLoad and
 * GetTemplate push the scene being filled onto targetScenes_ while a builder runs, and TargetScene
 * reads the top of that stack, falling back to activeScene_. Templates live in scenes of their
 * own, outside scenes_, and are built on first request. Instantiate clones any object tree into a
 * live scene or under a given parent.
 */
#include "engine/scene/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a known name swaps its builder in place, so the build index stays the same and
    // scenes already loaded are not rebuilt. A new name gets the next index, the position in
    // builds_.
    for (auto& build : builds_) {
        if (build.name == name) {
            build.builder = std::move(builder);
            return;
        }
    }
    builds_.push_back({std::move(name), std::move(builder)});
}

std::string World::SceneNameAt(int buildIndex) const {
    // An index out of range, negative included, yields an empty name, which the index overloads of
    // LoadScene and LoadSceneAsync take as "no such scene".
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
    // The std::string argument picks the string_view overload, so this does not recurse. Index 7
    // is reported as Scene '#7'.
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

// Only queues the load; the current scenes stay as they are until ProcessSceneLoads reaches it.
// The operation is not handed to the caller, but CompleteLoad writes its progress and fires its
// completion, so it must exist.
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
    // At least one frame, even when the setting is zero or negative. framesTotal keeps the
    // starting count so that progress can be worked out as framesLeft falls.
    load.framesLeft = std::max(1, settings_.asyncLoadFrames);
    load.framesTotal = load.framesLeft;
    // Copied before the move below, which leaves load.operation empty.
    auto operation = load.operation;
    pendingLoads_.push_back(std::move(load));
    return operation;
}

// Bypasses pendingLoads_, so it overtakes loads already queued. Builder, events and completion
// have all run by the time it returns.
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
        // Every queued load counts down, not just the head, so a load held back by the one ahead
        // may be ready as soon as that one completes.
        if (load.framesLeft > 0) {
            --load.framesLeft;
            float done = 1.0f - static_cast<float>(load.framesLeft) /
                                    static_cast<float>(std::max(1, load.framesTotal));
            // Waiting covers the first 0.9 of the progress. With framesTotal 4, the first call
            // leaves 3 frames: done is 0.25 and progress 0.225. At zero frames it rests at 0.9
            // until CompleteLoad sets 1.0, which is also where a load with allowSceneActivation
            // off stays.
            load.operation->progress_ = 0.9f * done;
        }
    }
    while (!pendingLoads_.empty()) {
        PendingLoad& head = pendingLoads_.front();
        if (head.framesLeft > 0 || !head.operation->allowSceneActivation) {
            break;
        }
        // Moved out and popped before completing, because builders and event handlers run inside
        // CompleteLoad and may queue further loads; the entry being worked on must not depend on
        // the queue.
        PendingLoad load = std::move(head);
        pendingLoads_.pop_front();
        CompleteLoad(load);
    }
}

void World::CompleteLoad(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        // The list is emptied and the active scene cleared before anything is destroyed, so code
        // running during the unload finds none of the outgoing scenes through scenes_ or
        // activeScene_. The Scene objects stay alive in old until each has been unloaded and
        // reported.
        auto old = std::move(scenes_);
        scenes_.clear();
        activeScene_ = nullptr;
        for (auto& scene : old) {
            UnloadScene(*scene);
        }
        old.clear();
        // Uses the clock that applies at this moment: fixed time inside a fixed step, frame time
        // otherwise.
        time_.sceneLoadTime = time_.inFixedTimeStep ? time_.fixedTime : time_.time;
    }
    const SceneBuild& build = builds_[static_cast<std::size_t>(load.buildIndex)];
    scenes_.push_back(std::make_unique<Scene>(build.name, load.buildIndex, true));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    // After a Single load this is null, so activeSceneChanged reports a change from null to the
    // new scene. An Additive load keeps the current active scene, and that event stays silent.
    Scene* previous = activeScene_;
    if (activeScene_ == nullptr) {
        activeScene_ = scene;
    }
    {
        ConstructionScope scope(*this);
        // Makes this scene the answer of TargetScene while the builder runs, even if another scene
        // is active. The stack lets a builder trigger another build and get its own target back
        // afterwards.
        targetScenes_.push_back(scene);
        try {
            if (build.builder) {
                build.builder(*scene);
            }
        } catch (const std::exception& e) {
            // A failed build is logged and the load still finishes: the scene stays listed with
            // whatever was built, and the events below fire.
            Log::Exception(std::string("Building scene '") + build.name + "' failed: " + e.what());
        }
        targetScenes_.pop_back();
    }
    // Set before any event, so handlers see a finished operation. They then hear of the active
    // scene change first, the loaded scene next and the operation's own completion last.
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
    if (previous != activeScene_) {
        activeSceneChanged(previous, activeScene_);
    }
    sceneLoaded(scene, load.mode);
    load.operation->completed(*load.operation);
}

// Destroys the content and raises the event, but leaves scenes_ and activeScene_ alone: callers
// take the scene out of the list first and keep it alive through this call, since handlers receive
// its pointer. No event is sent for keepScene_ or during teardown.
void World::UnloadScene(Scene& scene) {
    // Roots in sibling order; their destruction takes the children along.
    std::vector<GameObject*> roots(scene.roots_.begin(), scene.roots_.end());
    // Works on a copied list, so changes to scene.roots_ during destruction do not disturb the
    // walk.
    DestroyObjects(roots);
    scene.loaded_ = false;
    if (!tearingDown_ && &scene != keepScene_.get()) {
        sceneUnloaded(&scene);
    }
}

// Does all its work before returning, so the operation comes back already done. The Scene is
// destroyed on return, and the caller's pointer must not be used again.
std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene* scene) {
    auto operation = std::make_shared<AsyncOperation>();
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    // An unlisted scene and the only remaining one are both refused with null. Hence at least one
    // scene is left after the erase below, and front() is valid.
    if (it == scenes_.end() || scenes_.size() == 1) {
        Log::Warning("Unloading the last loaded scene is not supported");
        return nullptr;
    }
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == owned.get()) {
        activeScene_ = scenes_.front().get();
        // Raised before the unload, so handlers can still look into the outgoing scene.
        activeSceneChanged(owned.get(), activeScene_);
    }
    UnloadScene(*owned);
    operation->progress_ = 1.0f;
    operation->done_ = true;
    return operation;
}

// Accepts only scenes listed in scenes_; anything else gives false and changes nothing. Choosing
// the scene that is already active returns true without raising the event.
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

// The index is the position among loaded scenes, not the build index.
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
        // One scene can be loaded several times additively; the earliest still loaded is returned.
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
    // keepScene_ is not part of scenes_, so GetSceneAt and the lookups by name or build index
    // never return it; here it comes last.
    out.push_back(keepScene_.get());
    return out;
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
    for (auto& entry : templates_) {
        if (entry.name == name) {
            // Has an effect only while the template is unbuilt: once root is set, GetTemplate
            // returns it without calling a builder.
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
            // root is set before the builder runs, so a builder asking for its own template gets
            // the object under construction instead of starting over. With the store on top of
            // targetScenes_, objects that go to TargetScene land beside it.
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

// Makes an empty template at once, with no builder; the caller fills the returned root. The store
// is held by pointer, so moving the entry into templates_ leaves root and its scene where they
// are.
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
    // Without a parent, a copy never goes into a template's store: if a template builder is
    // running, it goes to the active scene instead. With a parent, the parent's scene is used even
    // if that is a template.
    if (scene == nullptr || !scene->live_) {
        scene = parent ? parent->gameObject()->scene() : activeScene_;
    }
    GameObject* rootCopy = nullptr;
    {
        ConstructionScope construction(*this);
        detail::CloneContext context;
        std::vector<CopyJob> jobs;
        // Every object and component of the tree is mapped: room for them at once.
        std::size_t mapped = 0;
        std::size_t objects = 0;
        std::vector<std::pair<const GameObject*, Transform*>> stack{{&original, nullptr}};
        while (!stack.empty()) {
            const GameObject* source = stack.back().first;
            stack.pop_back();
            ++objects;
            // components_ includes the transform, so the 1 stands for the object itself. A root
            // with a transform and two components plus a child with only a transform gives (1 + 3)
            // + (1 + 1) = 6 mapped entries and 2 objects.
            mapped += 1 + source->components_.size();
            for (const Transform* child : source->transform_->children_) {
                stack.push_back({child->gameObject(), nullptr});
            }
        }
        context.Reserve(mapped);
        jobs.reserve(objects);
        // Pre-order copy: each copy is made before its children, so parents exist.
        stack.push_back({&original, nullptr});
        while (!stack.empty()) {
            auto [source, copyParent] = stack.back();
            stack.pop_back();
            GameObject* copy = CreateGameObject(source->name(), scene);
            if (typeid(*source->transform_) != typeid(Transform)) {
                // A UI rectangle (or another transform kind) is copied as what it is.
                const ComponentType& kind = source->transform_->Type();
                std::unique_ptr<Component> cloned = kind.clone(*source->transform_);
                // Must come before t is read below, or t would point at the plain transform being
                // replaced. release() hands ownership from the Component pointer to the Transform
                // pointer.
                copy->ReplaceTransform(
                    std::unique_ptr<Transform>(static_cast<Transform*>(cloned.release())), kind);
            }
            copy->tag_ = source->tag_;
            copy->tagNumber_ = source->tagNumber_;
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
                // The copy was just listed last among the roots.
                auto& roots = scene->roots_;
                // Searching from the back finds the copy at once. base() points one past the
                // element found, hence the - 1: in [A, B, copy] base() is the end and the erased
                // position is 2.
                roots.erase(std::find(roots.rbegin(), roots.rend(), copy).base() - 1);
                copy->isRoot_ = false;
                t->AttachTo(copyParent, -1);
            }
            for (const auto& component : source->components_) {
                // The transform has already been copied and mapped above; a second one must not be
                // attached. Empty slots are skipped.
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
            // Pushed in reverse because the stack pops the last entry first: children A, B are
            // pushed as B, A, so A and its whole subtree are copied before B and sibling order is
            // kept.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back({(*it)->gameObject(), t});
            }
            // The stack starts with the original alone, so the first copy made is the root.
            if (rootCopy == nullptr) {
                rootCopy = copy;
            }
        }
        // Has to wait until the whole tree is mapped, since a component may refer to an object
        // that is copied later.
        context.RemapHandles();
        // Only the root gets the suffix; descendants keep their names, so lookups by child name
        // work on the copy too.
        rootCopy->SetName(original.name() + "(Clone)");
        if (parent != nullptr) {
            rootCopy->transform_->SetParent(parent, worldPositionStays);
        }
        // The local poses were written straight into the fields, so each copied transform is
        // marked here for its world pose to be worked out again.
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
    // The inner Instantiate closes its own scope on return; this outer one stays open until the
    // requested pose is set. Position and rotation kept by the inner call are overwritten here.
    ConstructionScope construction(*this);
    GameObject* copy = Instantiate(original, parent, true);
    copy->transform_->SetPositionAndRotation(position, rotation);
    return copy;
}

} // namespace engine

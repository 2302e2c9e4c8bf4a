/*
 * Runs the object world frame by frame. Step advances the clocks, then runs starts, fixed steps,
 * updates, routines, delayed calls, scene loads and late updates in a set order, with registered
 * systems between them; destruction and compaction come last. Components sit in lists at indices
 * they remember, and a null marks a gap until CompactDispatch closes it, so hooks can change
 * things during a walk. Systems use a removed flag and a version counter to the same end. One
 * world exists at a time, reachable through current_.
 */
#include "engine/scene/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

World* World::current_ = nullptr;

// Claims current_, then binds the clock and seeds the random generator before the first scenes are
// made. A second world throws before it changes current_ or the clock, so the running one is not
// disturbed.
World::World(WorldSettings settings) : settings_(settings), routines_(time_), invokes_(time_) {
    if (current_ != nullptr) {
        throw std::runtime_error("Only one world can run at a time");
    }
    current_ = this;
    time_.frameTime = settings_.frameTime;
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    Time::Bind(&time_);
    Random::InitState(static_cast<int>(settings_.seed));
    // Held apart from scenes_, so the destructor unloads it separately, after the others.
    keepScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    keepScene_->loaded_ = true;
    // There is always an active scene, so new objects always have a home.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, true));
    scenes_.back()->loaded_ = true;
    activeScene_ = scenes_.back().get();
}

World::~World() {
    // Set before the first unload, so that code running during the teardown can tell.
    tearingDown_ = true;
    for (auto& scene : scenes_) {
        UnloadScene(*scene);
    }
    UnloadScene(*keepScene_);
    scenes_.clear();
    keepScene_.reset();
    routines_.Clear();
    templates_.clear();
    // Destroys the services from last to first, an order that clear() does not promise.
    while (!services_.empty()) {
        services_.pop_back();
    }
    Time::Bind(nullptr);
    // Reset last, so code that runs during the teardown can still use World::Current().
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
    // Only game time is capped and scaled. With a maximum of 0.1 and a scale of 2, a frame of 0.5
    // seconds gives a deltaTime of 0.2, while unscaledTime grows by 0.5.
    t.deltaTime = std::min(unscaled, t.maximumDeltaTime) * t.timeScale;
    t.unscaledTime += unscaled;
    t.realtimeSinceStartup += unscaled;
    t.time += t.deltaTime;

    RunSystems(FramePhase::FrameStart);
    RunPendingStarts();

    t.fixedAccumulator += t.deltaTime;
    // Runs as many fixed steps as the saved-up time covers: 0.05 with a step of 0.02 gives two and
    // carries 0.01 over. The 1e-7 keeps rounding from delaying a step that is due, and a step of 0
    // runs none instead of looping for ever.
    while (t.fixedDeltaTime > 0.0f && t.fixedAccumulator >= t.fixedDeltaTime - 1e-7) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++t.fixedStepCount;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedTimeStep = true;
        DispatchFixedUpdate();
        routines_.Run(detail::WaitKind::FixedUpdate);
        RunSystems(FramePhase::FixedStep);
        t.inFixedTimeStep = false;
    }
    // Fixed time never runs ahead of frame time.
    t.fixedTime = std::min(t.fixedTime, t.time);

    // Repeated here and before LateUpdate, so that components enabled since the last pass start
    // before their first update of that kind.
    RunPendingStarts();
    DispatchUpdate();
    routines_.Run(detail::WaitKind::NextFrame);
    invokes_.Run();
    ProcessSceneLoads();
    RunSystems(FramePhase::AfterUpdate);
    RunPendingStarts();
    DispatchLateUpdate();
    RunSystems(FramePhase::AfterLateUpdate);
    routines_.Run(detail::WaitKind::EndOfFrame);
    RunSystems(FramePhase::EndOfFrame);
    ProcessDestroys();
    // After ProcessDestroys, so gaps left by this frame's destroyed objects close too, and at a
    // point where Step is walking no list.
    CompactDispatch();
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        Step();
    }
}

void World::RunFor(float seconds) {
    // The small allowance stops rounding in the summed frame times from costing an extra frame: 1
    // second at 0.25 takes 4 steps.
    double end = time_.unscaledTime + seconds - 1e-6;
    while (time_.unscaledTime < end && !quitRequested_) {
        Step();
    }
}

DelegateToken World::AddSystem(FramePhase phase, int order, std::function<void()> step) {
    auto& list = systems_[static_cast<int>(phase)];
    auto entry = std::make_unique<SystemEntry>(
        SystemEntry{phase, order, nextSystemToken_++, std::move(step)});
    // After every step of the same order: tokens grow.
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const auto& e) { return o < e->order; });
    // Copied before the move below, which leaves entry null.
    DelegateToken token{entry->token};
    list.insert(it, std::move(entry));
    ++systemsVersion_;
    return token;
}

void World::RemoveSystem(DelegateToken token) {
    for (auto& list : systems_) {
        for (auto& entry : list) {
            if (entry->token == token.id && !entry->removed) {
                entry->removed = true;
                systemsRemoved_ = true;
                ++systemsVersion_;
            }
        }
    }
    // While a walk is running, the entry is only marked; the outermost RunSystems erases it at its
    // end. This lets a step remove itself while its function is still executing.
    if (systemsRunning_ == 0) {
        EraseRemovedSystems();
    }
}

void World::EraseRemovedSystems() {
    if (!systemsRemoved_) {
        return;
    }
    systemsRemoved_ = false;
    for (auto& list : systems_) {
        std::erase_if(list, [](const std::unique_ptr<SystemEntry>& e) { return e->removed; });
    }
}

void World::RunSystems(FramePhase phase) {
    // Steps run in (order, registration) order. When a step adds or removes others, the
    // walk goes on after the step that ran: one added behind it still runs this frame, one
    // added ahead of it waits for the next, and none runs twice.
    auto& list = systems_[static_cast<int>(phase)];
    ++systemsRunning_;
    std::uint64_t version = systemsVersion_;
    std::size_t i = 0;
    while (i < list.size()) {
        // Entries are held by pointer, so this reference survives a list that grows during the
        // step.
        SystemEntry& entry = *list[i];
        if (!entry.removed) {
            detail::Guarded(entry.step);
        }
        if (systemsVersion_ == version) {
            ++i;
            continue;
        }
        version = systemsVersion_;
        const int order = entry.order;
        const std::uint64_t token = entry.token;
        // Finds the first entry after the one that just ran. If a step of order 10 at index 1 adds
        // one of order 5, the list becomes 0, 5, 10, 20 and the walk goes on at index 3. The
        // searched value 0 is unused; the comparison takes the captured order and token.
        i = static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), 0,
                             [&](int, const auto& e) {
                                 return order < e->order || (order == e->order && token < e->token);
                             }) -
            list.begin());
    }
    // A counter rather than a flag, because a step may itself cause another RunSystems.
    if (--systemsRunning_ == 0) {
        EraseRemovedSystems();
    }
}

void World::RunPendingStarts() {
    // Starts may enable further components; those start in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Read by index with the size checked each round, since Start may append and move the
        // list.
        Component* c = pendingStarts_[i].get();
        if (c == nullptr || c->started_) {
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            c->startQueued_ = false; // queued again when enabled
            continue;
        }
        // Marked before the call, so a Start that throws or leads back here is not run twice.
        c->started_ = true;
        c->startQueued_ = false;
        RefreshRunnable(*c);
        detail::Guarded([c] { c->Start(); });
    }
    pendingStarts_.clear();
}

namespace {

// Pads the code to the next 64-byte line, so that the short loop that follows never straddles
// two fetch lines: a straddling dispatch loop measured up to 25 % slower per component, and where
// it fell moved with every change to the code linked before it.
[[gnu::always_inline]] inline void StartLoopOnFreshLine() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // 2 to the power 6 is the 64 bytes; volatile keeps the statement from being optimised away.
    asm volatile(".p2align 6");
#endif
}

} // namespace

template <int List> void World::Dispatch() {
    // List picks the hook: 0 FixedUpdate, 1 Update, 2 LateUpdate. The list may grow during the
    // pass but must not shrink, as count is taken once; that is why stopped components become null
    // slots and are not erased on the spot.
    HookList& list = hookLists_[List];
    // Components added by a hook wait for the next pass.
    const std::size_t count = list.runnable.size();
    StartLoopOnFreshLine();
    for (std::size_t i = 0; i < count; ++i) {
        // Re-read each time: a hook may add components, and the list may move.
        const RunnableSlot slot = list.runnable[i];
        if (slot.component == nullptr) {
            continue;
        }
        // Written out rather than through Guarded: this is the hottest loop of the frame.
        try {
            slot.call(*slot.component);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("Unknown exception");
        }
    }
}

void World::DispatchFixedUpdate() {
    Dispatch<0>();
}

void World::DispatchUpdate() {
    Dispatch<1>();
}

void World::DispatchLateUpdate() {
    Dispatch<2>();
}

// Takes one hook flag; any other value, a combination included, gives 0. Counts members, not
// runnable slots, so components that are switched off count too.
int World::HookedComponentCount(std::uint32_t hook) const {
    int list = hook == Component::HookFixedUpdate  ? 0
               : hook == Component::HookUpdate     ? 1
               : hook == Component::HookLateUpdate ? 2
                                                   : -1;
    if (list < 0) {
        return 0;
    }
    const auto& items = hookLists_[list].members;
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const Component* c) { return c != nullptr; }));
}

void World::SetRunnable(Component& c, bool runnable) {
    // The list slots always agree with the flag: nothing to do when it stays.
    if (c.runnable_ == runnable) {
        return;
    }
    c.runnable_ = runnable;
    for (int l = 0; l < 3; ++l) {
        // A negative index means the component is not in that hook's list.
        if (c.hookIndex_[l] >= 0) {
            hookLists_[l].runnable[static_cast<std::size_t>(c.hookIndex_[l])].component =
                runnable ? &c : nullptr;
        }
    }
}

void World::CompactDispatch() {
    for (int l = 0; l < 3; ++l) {
        HookList& list = hookLists_[l];
        if (list.holes == 0) {
            continue;
        }
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.members.size(); ++i) {
            // Slides the kept entries down in order, in place, as out never passes i. members and
            // runnable move together and each component learns its new index: A, gap, B puts B at
            // 1. A stale index would make SetRunnable switch the wrong component.
            if (Component* c = list.members[i]) {
                c->hookIndex_[l] = static_cast<std::int64_t>(out);
                list.runnable[out] = list.runnable[i];
                list.members[out++] = c;
            }
        }
        list.members.resize(out);
        list.runnable.resize(out);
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
    routines_.Sweep();
    invokes_.Sweep();
}

// ---------------------------------------------------------------- routines and delayed calls

RoutineHandle World::StartRoutine(ObjectModelKey, Component& owner, Routine routine) {
    // An empty routine gives an empty handle without an error, unlike an inactive owner below.
    if (!routine.valid()) {
        return {};
    }
    GameObject* object = owner.gameObject();
    if (!object->activeInHierarchy_ || !owner.live_) {
        Log::Error("Coroutine couldn't be started because the the game object '" + object->name() +
                   "' is inactive!");
        return {};
    }
    return routines_.Start(owner, std::move(routine));
}

void World::StopRoutine(ObjectModelKey, Component& owner, RoutineHandle handle) {
    routines_.Stop(owner, handle);
}

void World::StopAllRoutines(ObjectModelKey, Component& owner) {
    routines_.StopAll(owner);
}

int World::RunningRoutineCount() const {
    return routines_.RunningCount();
}

void World::Invoke(ObjectModelKey, Component& target, std::string_view method, float delay,
                   float repeatRate, bool repeating) {
    invokes_.Add(target, method, delay, repeatRate, repeating);
}

void World::CancelInvoke(ObjectModelKey, const Component& target,
                         std::optional<std::string_view> method) {
    invokes_.Cancel(target, method);
}

bool World::IsInvoking(ObjectModelKey, const Component& target,
                       std::optional<std::string_view> method) const {
    return invokes_.IsInvoking(target, method);
}

// ---------------------------------------------------------------- application

void World::SendApplicationPause(bool paused) {
    // Goes by index and re-reads the size, so the walk stays valid if a hook adds components and
    // the list moves. The same holds for focus and quit.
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
    // Set before the hooks, so a hook that asks to quit again returns at once. The current frame
    // still finishes; StepFrames and RunFor stop before the next one.
    quitRequested_ = true;
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        if (Component* c = dispatch_[i]; c && c->isActiveAndEnabled()) {
            c->OnApplicationQuit();
        }
    }
    // Runs after the components' own quit hooks.
    quitting();
}

// Lists objects scene by scene, in slot order within each. The pointers do not own, so they hold
// only until the objects are destroyed.
std::vector<GameObject*> World::AllGameObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (Scene* scene : LiveScenes()) {
        for (auto& object : scene->objects_) {
            // Skips empty slots and objects already waiting to be destroyed, even when inactive
            // ones are wanted.
            if (object && !object->destroyQueued_ &&
                (includeInactive || object->activeInHierarchy_)) {
                out.push_back(object.get());
            }
        }
    }
    return out;
}

} // namespace engine

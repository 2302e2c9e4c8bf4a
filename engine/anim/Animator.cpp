/*
 * Turns an animator controller into running state for one object, reports on that state and takes
 * requests to change it. Build fills run_ from the controller: parameter values, cloned behaviours
 * and a LayerRun per layer, which holds a current state and, during a transition, a next one. The
 * layer queries read run_ and return defaults for an index out of range. The Play and CrossFade
 * calls end in RequestPlay, which leaves a pending request on the layer for ApplyPending to carry
 * out. While run_.stepping is set, a controller change, Rebind or disabling does not reset run_.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animator::Animator() = default;

// Copies the settings but not run_, so the copy builds its own states, parameters and behaviour
// instances when it is enabled.
Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), avatar_(other.avatar_),
      speed_(other.speed_), applyRootMotion_(other.applyRootMotion_),
      updateMode_(other.updateMode_), cullingMode_(other.cullingMode_),
      fireEvents_(other.fireEvents_), logWarnings_(other.logWarnings_),
      keepState_(other.keepState_) {}

Animator::~Animator() = default;

void Animator::Warn(const std::string& message) const {
    if (logWarnings_) {
        Log::Warning(message);
    }
}

// ---- set-up ----

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    // A step in progress is still working on run_, so the rebuild is put off with a flag instead
    // of replacing layers under it.
    if (run_.stepping) {
        run_.rebuildAfterStep = true;
        return;
    }
    ResetRuntime();
    // An inactive animator stays unbuilt here; OnEnable builds it later because run_.built is no
    // longer set.
    if (isActiveAndEnabled()) {
        Build();
    }
}

void Animator::ResetRuntime() {
    run_ = Runtime{};
}

void Animator::Build() {
    ResetRuntime();
    run_.controller = controller_ ? controller_->controller() : nullptr;
    const AnimatorController* controller = run_.controller;
    // A controller without layers is treated like no controller: run_.built stays unset, so play
    // requests warn and layerCount() is 0.
    if (controller == nullptr || controller->layers().empty()) {
        run_.controller = nullptr;
        return;
    }
    for (const auto& p : controller->parameters()) {
        Parameter parameter;
        parameter.name = p.name;
        parameter.hash = p.nameHash();
        parameter.type = p.type;
        parameter.floatValue = p.defaultFloat;
        parameter.intValue = p.defaultInt;
        // A trigger starts unset whatever default the controller gives it.
        parameter.boolValue =
            p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
        // size() is read before the push_back below, so it is the index this parameter is about to
        // get.
        run_.parameterIndex.emplace(parameter.hash, run_.parameters.size());
        run_.parameterHashes.push_back(parameter.hash);
        run_.parameters.push_back(std::move(parameter));
    }
    // Each animator works on its own clones, so behaviours of animators sharing a controller do
    // not share instances. The address of the state machine or state serves as the key of its set.
    auto cloneAll = [&](const void* owner, const BehaviourList& prototypes) {
        if (prototypes.empty()) {
            return;
        }
        BehaviourSet set;
        set.owner = owner;
        for (const auto& prototype : prototypes) {
            set.instances.push_back(prototype->Clone());
        }
        run_.behaviours.push_back(std::move(set));
    };
    // A std::function, because the lambda calls itself to reach nested state machines at any
    // depth.
    std::function<void(const AnimatorStateMachine&)> cloneMachine =
        [&](const AnimatorStateMachine& machine) {
            cloneAll(&machine, machine.behaviours);
            for (const auto& state : machine.states()) {
                cloneAll(state.get(), state->behaviours);
            }
            for (const auto& child : machine.stateMachines()) {
                cloneMachine(*child);
            }
        };
    run_.layers.resize(controller->layers().size());
    for (std::size_t i = 0; i < controller->layers().size(); ++i) {
        const AnimatorControllerLayer& layer = controller->layers()[i];
        cloneMachine(*layer.stateMachine);
        LayerRun& run = run_.layers[i];
        // The base layer ignores its default weight and starts at 1, matching SetLayerWeight,
        // which refuses to change layer 0.
        run.weight = i == 0 ? 1.0f : layer.defaultWeight;
        const AnimatorStateMachine* machine = layer.stateMachine.get();
        const AnimatorState* state = machine->defaultState();
        // Without a default state, the search goes down through the first child machine at each
        // level until one has a default or there are no more children. The state may therefore
        // still be null, and the next lines allow for that.
        while (state == nullptr && machine != nullptr && !machine->stateMachines().empty()) {
            machine = machine->stateMachines().front().get();
            state = machine->defaultState();
        }
        run.current.state = state;
        run.current.normalizedTime = state ? state->cycleOffset : 0.0f;
        // Equal times mean that nothing has been played yet: a state with cycleOffset 0.3 starts
        // its first span at 0.3, not at 0.
        run.current.previousNormalizedTime = run.current.normalizedTime;
    }
    run_.rootPosition = transform() ? transform()->position() : Vector3::zero;
    run_.rootRotation = transform() ? transform()->rotation() : Quaternion::identity;
    // Set last, so the early return above leaves the animator marked as not built.
    run_.built = true;
}

bool Animator::isInitialized() const {
    return run_.built && isActiveAndEnabled();
}

// Asks controller_ rather than run_, so the answer is available before Build and while disabled.
bool Animator::hasRootMotion() const {
    if (!controller_) {
        return false;
    }
    for (const auto& clip : controller_->animationClips()) {
        if (clip->hasRootMotion()) {
            return true;
        }
    }
    return false;
}

// Starts over with the same controller: parameters return to their defaults, and current states,
// transitions and pending requests are lost.
void Animator::Rebind() {
    if (run_.stepping) {
        run_.rebuildAfterStep = true;
        return;
    }
    ResetRuntime();
    if (isActiveAndEnabled()) {
        Build();
    }
}

void Animator::OnEnable() {
    AnimatorSystem::Get().Add(this);
    // With keepState_, a runtime that is already built carries on where it was; otherwise enabling
    // starts from the default states.
    if (!run_.built || !keepState_) {
        Build();
    }
}

void Animator::OnDisable() {
    // The world or its AnimatorSystem may be absent at this point, in which case there is no list
    // to leave.
    if (World* world = World::TryCurrent()) {
        if (AnimatorSystem* system = world->FindService<AnimatorSystem>()) {
            system->Remove(this);
        }
    }
    // Disabling can happen in the middle of a step, which still needs run_.
    if (!keepState_ && !run_.stepping) {
        ResetRuntime();
    }
}

// ---- layers and states ----

int Animator::layerCount() const {
    // Counts the built layers, so it is 0 before Build, and range checks against it also cover an
    // animator that is not built.
    return static_cast<int>(run_.layers.size());
}

std::string Animator::GetLayerName(int layerIndex) const {
    if (!run_.controller || layerIndex < 0 || layerIndex >= layerCount()) {
        return {};
    }
    return run_.controller->layers()[static_cast<std::size_t>(layerIndex)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (GetLayerName(i) == layerName) {
            return i;
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        return 0.0f;
    }
    return run_.layers[static_cast<std::size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    // The base layer always weighs 1.
    if (layerIndex <= 0 || layerIndex >= layerCount()) {
        return;
    }
    run_.layers[static_cast<std::size_t>(layerIndex)].weight = Mathf::Clamp01(weight);
}

// The parameter multiplies the state's own speed: speed 2 with a parameter at 0.5 gives 1. The
// result can be negative or 0, so callers that divide by it take the absolute value and handle 0.
float Animator::StateSpeed(const AnimatorState& state) const {
    float multiplier = 1.0f;
    if (state.speedParameterActive && !state.speedParameter.empty()) {
        multiplier = FloatParameter(state.speedParameterHash.Of(state.speedParameter));
    }
    return state.speed * multiplier;
}

// Works out the clips with their weights for the current parameter values. StateLength and
// ClipInfos read play.clips, so a new StatePlay has to pass through here first.
void Animator::Collect(StatePlay& play) const {
    play.clips.clear();
    if (play.state != nullptr && controller_) {
        Motion::CollectClips(play.state->motion, *this, *controller_, 1.0f, play.clips);
    }
    // Drops empty entries, since StateLength dereferences c.clip without a check.
    std::erase_if(play.clips, [](const WeightedClip& c) { return !c.clip; });
}

// Weighted mean of the clip lengths: 1 s at weight 0.25 and 2 s at 0.75 give 1.75 s. The play
// speed is left out.
float Animator::StateLength(const StatePlay& play) const {
    float total = 0.0f;
    float weights = 0.0f;
    for (const WeightedClip& c : play.clips) {
        total += c.weight * c.clip->length();
        weights += c.weight;
    }
    if (weights <= 0.0f) {
        return 1.0f; // an empty state lasts a second
    }
    // The small lower bound keeps the result usable as a divisor, even for clips of length 0.
    return std::max(total / weights, 1e-4f);
}

AnimatorStateInfo Animator::MakeInfo(const StatePlay& play) const {
    AnimatorStateInfo info;
    const AnimatorState* state = play.state;
    if (state == nullptr) {
        return info;
    }
    info.fullPathHash = state->fullPathHash();
    info.nameHash = state->fullPathHash();
    info.shortNameHash = state->nameHash();
    info.tagHash = state->tagHash.Of(state->tag);
    info.normalizedTime = play.normalizedTime;
    info.speed = state->speed;
    info.speedMultiplier = state->speedParameterActive && !state->speedParameter.empty()
                               ? FloatParameter(state->speedParameterHash.Of(state->speedParameter))
                               : 1.0f;
    const float speed = std::fabs(info.speed * info.speedMultiplier);
    const float length = StateLength(play);
    // Reports the time one pass takes at the current speed: 2 s at speed 0.5 gives 4 s. At speed 0
    // the plain length is given, which avoids a division by zero, and playing backwards counts
    // like forwards.
    info.length = speed > 0.0f ? length / speed : length;
    info.loop = state->motion && state->motion->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        return {};
    }
    return MakeInfo(run_.layers[static_cast<std::size_t>(layerIndex)].current);
}

// Checks inTransition because layer.next is not cleared when a transition is cut short and may
// hold an old state.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount() ||
        !run_.layers[static_cast<std::size_t>(layerIndex)].inTransition) {
        return {};
    }
    return MakeInfo(run_.layers[static_cast<std::size_t>(layerIndex)].next);
}

bool Animator::IsInTransition(int layerIndex) const {
    return layerIndex >= 0 && layerIndex < layerCount() &&
           run_.layers[static_cast<std::size_t>(layerIndex)].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layerIndex) const {
    AnimatorTransitionInfo info;
    if (!IsInTransition(layerIndex)) {
        return info;
    }
    const LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    info.duration = layer.transitionDuration;
    // 0.1 s into a 0.4 s transition gives 0.25; one without a duration reads as finished.
    info.normalizedTime = layer.transitionDuration > 0.0f
                              ? Mathf::Clamp01(layer.transitionElapsed / layer.transitionDuration)
                              : 1.0f;
    info.anyState = layer.fromAnyState;
    // A cross fade started from code has no transition object, so userNameHash keeps its default.
    if (layer.transition != nullptr) {
        info.userNameHash = NameHash(layer.transition->name);
    }
    if (layer.current.state && layer.next.state) {
        info.fullPathHash =
            NameHash(layer.current.state->fullPath() + " -> " + layer.next.state->fullPath());
        info.nameHash = NameHash(layer.current.state->name() + " -> " + layer.next.state->name());
    }
    return info;
}

// Scales each clip's share within its state by the state's share in the transition. A quarter of
// the way through, a clip at 0.5 reports 0.375 in the current state and 0.125 in the next. The
// layer weight is not included.
std::vector<AnimatorClipInfo> Animator::ClipInfos(const StatePlay& play, float weight) const {
    std::vector<AnimatorClipInfo> out;
    for (const WeightedClip& c : play.clips) {
        out.push_back({c.clip, c.weight * weight});
    }
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        return {};
    }
    const LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    // Works on a copy, because this const query may have to collect clips that the layer does not
    // hold yet, as right after Build.
    StatePlay play = layer.current;
    if (play.clips.empty()) {
        Collect(play);
    }
    const float blend = layer.inTransition && layer.transitionDuration > 0.0f
                            ? Mathf::Clamp01(layer.transitionElapsed / layer.transitionDuration)
                            : 0.0f;
    return ClipInfos(play, 1.0f - blend);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layerIndex) const {
    if (!IsInTransition(layerIndex)) {
        return {};
    }
    const LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    StatePlay play = layer.next;
    if (play.clips.empty()) {
        Collect(play);
    }
    const float blend = layer.transitionDuration > 0.0f
                            ? Mathf::Clamp01(layer.transitionElapsed / layer.transitionDuration)
                            : 1.0f;
    return ClipInfos(play, blend);
}

int Animator::GetCurrentAnimatorClipInfoCount(int layerIndex) const {
    return static_cast<int>(GetCurrentAnimatorClipInfo(layerIndex).size());
}

// Looks in the built controller, so it is false for any state until Build has run.
bool Animator::HasState(int layerIndex, int stateId) const {
    return run_.controller != nullptr && run_.controller->FindState(layerIndex, stateId) != nullptr;
}

// ---- play requests ----

void Animator::RequestPlay(int hash, int layer, PendingPlay request, const char* caller) {
    if (!run_.built) {
        Warn("Animator is not playing an AnimatorController");
        return;
    }
    int target = layer;
    const AnimatorState* state = nullptr;
    // A negative layer searches from the base layer up and takes the first match; the loop stops
    // there, so target is the layer it was found in.
    if (layer < 0) {
        for (int i = 0; i < layerCount() && state == nullptr; ++i) {
            state = run_.controller->FindState(i, hash);
            target = i;
        }
    } else {
        state = run_.controller->FindState(layer, hash);
    }
    if (state == nullptr || target >= layerCount()) {
        Warn(std::string(caller) + ": State could not be found");
        return;
    }
    request.state = state;
    // One slot per layer: a second request before ApplyPending replaces the first. Until then the
    // queries still report the old state.
    run_.layers[static_cast<std::size_t>(target)].pending = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(NameHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    // The offset counts in passes of the state, so 0.5 starts half way through; PlayInFixedTime
    // sets fixedTimes to give it in seconds.
    PendingPlay request;
    request.offset = normalizedTime;
    RequestPlay(stateNameHash, layer, request, "Animator.GotoState");
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    PlayInFixedTime(NameHash(stateName), layer, fixedTime);
}

void Animator::PlayInFixedTime(int stateNameHash, int layer, float fixedTime) {
    PendingPlay request;
    request.offset = fixedTime;
    request.fixedTimes = true;
    RequestPlay(stateNameHash, layer, request, "Animator.GotoState");
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    CrossFade(NameHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    PendingPlay request;
    request.crossFade = true;
    request.duration = normalizedTransitionDuration;
    request.offset = normalizedTimeOffset;
    RequestPlay(stateNameHash, layer, request, "Animator.CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                                    int layer, float fixedTimeOffset) {
    CrossFadeInFixedTime(NameHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    // fixedTimes covers both numbers: duration and offset are in seconds here, but in fractions of
    // a state's length in CrossFade.
    PendingPlay request;
    request.crossFade = true;
    request.fixedTimes = true;
    request.duration = fixedTransitionDuration;
    request.offset = fixedTimeOffset;
    RequestPlay(stateNameHash, layer, request, "Animator.CrossFadeInFixedTime");
}

void Animator::ApplyPending(int layerIndex) {
    LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    if (!layer.pending) {
        return;
    }
    // Copied and cleared before any state is left or entered, so a request made during Exit or
    // Enter is kept for the next call instead of being wiped.
    const PendingPlay request = *layer.pending;
    layer.pending.reset();

    StatePlay target;
    target.state = request.state;
    // Has to come before startTime, which needs the clips to turn seconds into passes: 0.5 s into
    // a 2 s state becomes 0.25.
    Collect(target);
    auto startTime = [&](float offset) {
        // NaN needs its own test because it compares unequal to everything, itself included.
        if (offset == KeepTime || std::isnan(offset)) {
            return 0.0f;
        }
        return request.fixedTimes ? offset / StateLength(target) : offset;
    };

    if (!request.crossFade) {
        // Playing the state that already runs, without a start time, leaves it undisturbed. An
        // explicit offset restarts it, with Exit and Enter.
        const bool same = layer.current.state == request.state && !layer.inTransition;
        if (same && request.offset == KeepTime) {
            return;
        }
        if (layer.inTransition) {
            // Both states of a transition have been entered, so both are left, the next one first.
            Exit(layerIndex, layer.next);
            layer.inTransition = false;
        }
        Exit(layerIndex, layer.current);
        // startTime reads target's clips, so it runs before the move below empties them.
        target.normalizedTime = startTime(request.offset);
        target.previousNormalizedTime = target.normalizedTime;
        layer.current = std::move(target);
        Enter(layerIndex, layer.current);
        return;
    }

    float duration = request.duration;
    if (!request.fixedTimes) {
        const float speed =
            layer.current.state ? std::fabs(StateSpeed(*layer.current.state)) : 1.0f;
        // The fraction refers to the current state's playing time: 0.25 of a 2 s state at speed 2
        // is 0.25 s. A speed of 0 counts as 1 to avoid dividing by zero.
        duration *= StateLength(layer.current) / (speed > 0.0f ? speed : 1.0f);
    }
    if (layer.inTransition) {
        // A cross fade during a transition drops the state being faded in; the new fade starts
        // from the current one.
        Exit(layerIndex, layer.next);
        layer.inTransition = false;
    }
    target.normalizedTime = startTime(request.offset);
    target.previousNormalizedTime = target.normalizedTime;
    // Without a positive duration there is nothing to blend, so the switch happens at once, as
    // with Play.
    if (duration <= 0.0f) {
        Exit(layerIndex, layer.current);
        layer.current = std::move(target);
        Enter(layerIndex, layer.current);
        return;
    }
    layer.next = std::move(target);
    // Entered at the start of the fade, while the current state keeps running and is not left yet.
    Enter(layerIndex, layer.next);
    layer.inTransition = true;
    // These fields may still describe an earlier transition, so each is set anew; otherwise
    // GetAnimatorTransitionInfo would report the old name, origin or progress.
    layer.transition = nullptr;
    layer.fromAnyState = false;
    layer.transitionElapsed = 0.0f;
    layer.transitionDuration = duration;
}

} // namespace engine

#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Animator::BodyMover& Mover() {
    static Animator::BodyMover mover;
    return mover;
}

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return "Float";
}

Transform* FindDescendant(Transform* root, std::string_view name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->gameObject()->name() == name) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        if (Transform* found = FindDescendant(root->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// The state machines a state sits in, innermost first.
std::vector<const AnimatorStateMachine*> Ancestors(const AnimatorState* state) {
    std::vector<const AnimatorStateMachine*> out;
    for (const AnimatorStateMachine* m = state ? state->stateMachine() : nullptr; m != nullptr;
         m = m->parent()) {
        out.push_back(m);
    }
    return out;
}

void CollectAnyStateTransitions(const AnimatorStateMachine& machine,
                                std::vector<const AnimatorStateTransition*>& out) {
    for (const auto& t : machine.anyStateTransitions()) {
        out.push_back(t.get());
    }
    for (const auto& child : machine.stateMachines()) {
        CollectAnyStateTransitions(*child, out);
    }
}

// Muted transitions never fire; when some are soloed only those do.
template <class List> std::vector<const AnimatorStateTransition*> Playable(const List& list) {
    std::vector<const AnimatorStateTransition*> out;
    bool anySolo = false;
    for (const auto& t : list) {
        anySolo |= (&*t)->solo;
    }
    for (const auto& t : list) {
        const AnimatorStateTransition* transition = &*t;
        if (!transition->mute && (!anySolo || transition->solo)) {
            out.push_back(transition);
        }
    }
    return out;
}

} // namespace

Animator::Animator() = default;

Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), avatar_(other.avatar_),
      speed_(other.speed_), applyRootMotion_(other.applyRootMotion_),
      updateMode_(other.updateMode_), cullingMode_(other.cullingMode_),
      fireEvents_(other.fireEvents_), logWarnings_(other.logWarnings_),
      keepState_(other.keepState_) {}

Animator::~Animator() = default;

void Animator::SetBodyMover(BodyMover mover) {
    Mover() = std::move(mover);
}

void Animator::Warn(const std::string& message) const {
    if (logWarnings_) {
        Log::Warning(message);
    }
}

// ---- set-up ----

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    if (run_.stepping) {
        run_.rebuildAfterStep = true;
        return;
    }
    ResetRuntime();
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
        parameter.boolValue =
            p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
        run_.parameterIndex.emplace(parameter.hash, run_.parameters.size());
        run_.parameters.push_back(std::move(parameter));
    }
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
        run.weight = i == 0 ? 1.0f : layer.defaultWeight;
        const AnimatorStateMachine* machine = layer.stateMachine.get();
        const AnimatorState* state = machine->defaultState();
        while (state == nullptr && machine != nullptr && !machine->stateMachines().empty()) {
            machine = machine->stateMachines().front().get();
            state = machine->defaultState();
        }
        run.current.state = state;
        run.current.normalizedTime = state ? state->cycleOffset : 0.0f;
        run.current.previousNormalizedTime = run.current.normalizedTime;
    }
    run_.rootPosition = transform() ? transform()->position() : Vector3::zero;
    run_.rootRotation = transform() ? transform()->rotation() : Quaternion::identity;
    run_.built = true;
}

bool Animator::isInitialized() const {
    return run_.built && isActiveAndEnabled();
}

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
    if (!run_.built || !keepState_) {
        Build();
    }
}

void Animator::OnDisable() {
    if (World* world = World::TryCurrent()) {
        if (AnimatorSystem* system = world->FindService<AnimatorSystem>()) {
            system->Remove(this);
        }
    }
    if (!keepState_ && !run_.stepping) {
        ResetRuntime();
    }
}

// ---- parameters ----

const Animator::Parameter* Animator::FindParameter(int hash) const {
    auto it = run_.parameterIndex.find(hash);
    return it == run_.parameterIndex.end() ? nullptr : &run_.parameters[it->second];
}

Animator::Parameter* Animator::FindParameter(int hash, AnimatorControllerParameterType type,
                                             const char* action) {
    if (!run_.built) {
        Warn("Animator is not playing an AnimatorController");
        return nullptr;
    }
    auto it = run_.parameterIndex.find(hash);
    if (it == run_.parameterIndex.end()) {
        Warn(std::string(action) + ": Parameter 'Hash " + std::to_string(hash) +
             "' does not exist.");
        return nullptr;
    }
    Parameter& p = run_.parameters[it->second];
    if (p.type != type) {
        Warn(std::string(action) + ": Parameter '" + p.name + "' is a " + TypeName(p.type) +
             ", not a " + TypeName(type) + ".");
        return nullptr;
    }
    return &p;
}

float Animator::FloatParameter(int nameHash) const {
    const Parameter* p = FindParameter(nameHash);
    if (p == nullptr) {
        return 0.0f;
    }
    return p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->intValue)
                                                           : p->floatValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    SetFloat(NameHash(name), value);
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Float, "SetFloat")) {
        if (p->curveDriven) {
            Warn("Parameter '" + p->name + "' is controlled by a curve.");
            return;
        }
        p->floatValue = value;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(NameHash(name), value, dampTime, deltaTime);
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    Parameter* p = FindParameter(id, AnimatorControllerParameterType::Float, "SetFloat");
    if (p == nullptr || p->curveDriven) {
        return;
    }
    if (dampTime <= 0.0f || !std::isfinite(deltaTime)) {
        p->floatValue = value;
        return;
    }
    // First-order lag with time constant dampTime: exact over any split of the time.
    const float keep = std::exp(-std::max(0.0f, deltaTime) / dampTime);
    p->floatValue = value + (p->floatValue - value) * keep;
}

float Animator::GetFloat(std::string_view name) const {
    return GetFloat(NameHash(name));
}

float Animator::GetFloat(int id) const {
    const Parameter* p = FindParameter(id);
    return p && p->type == AnimatorControllerParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetBool(NameHash(name), value);
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Bool, "SetBool")) {
        p->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    return GetBool(NameHash(name));
}

bool Animator::GetBool(int id) const {
    const Parameter* p = FindParameter(id);
    return p &&
           (p->type == AnimatorControllerParameterType::Bool ||
            p->type == AnimatorControllerParameterType::Trigger) &&
           p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    SetInteger(NameHash(name), value);
}

void Animator::SetInteger(int id, int value) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Int, "SetInteger")) {
        p->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    return GetInteger(NameHash(name));
}

int Animator::GetInteger(int id) const {
    const Parameter* p = FindParameter(id);
    return p && p->type == AnimatorControllerParameterType::Int ? p->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    SetTrigger(NameHash(name));
}

void Animator::SetTrigger(int id) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) {
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    ResetTrigger(NameHash(name));
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p =
            FindParameter(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) {
        p->boolValue = false;
    }
}

int Animator::parameterCount() const {
    return static_cast<int>(run_.parameters.size());
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    for (int i = 0; i < parameterCount(); ++i) {
        out.push_back(GetParameter(i));
    }
    return out;
}

AnimatorControllerParameter Animator::GetParameter(int index) const {
    AnimatorControllerParameter out;
    if (index < 0 || index >= parameterCount()) {
        return out;
    }
    const Parameter& p = run_.parameters[static_cast<std::size_t>(index)];
    out.name = p.name;
    out.type = p.type;
    out.defaultFloat = p.floatValue;
    out.defaultInt = p.intValue;
    out.defaultBool = p.boolValue;
    return out;
}

bool Animator::IsParameterControlledByCurve(std::string_view name) const {
    return IsParameterControlledByCurve(NameHash(name));
}

bool Animator::IsParameterControlledByCurve(int id) const {
    const Parameter* p = FindParameter(id);
    return p != nullptr && p->curveDriven;
}

// ---- layers and states ----

int Animator::layerCount() const {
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

float Animator::StateSpeed(const AnimatorState& state) const {
    float multiplier = 1.0f;
    if (state.speedParameterActive && !state.speedParameter.empty()) {
        multiplier = FloatParameter(NameHash(state.speedParameter));
    }
    return state.speed * multiplier;
}

void Animator::Collect(StatePlay& play) const {
    play.clips.clear();
    if (play.state != nullptr && play.state->motion && controller_) {
        play.state->motion->CollectClips(*this, *controller_, 1.0f, play.clips);
    }
    std::erase_if(play.clips, [](const WeightedClip& c) { return !c.clip; });
}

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
    info.tagHash = NameHash(state->tag);
    info.normalizedTime = play.normalizedTime;
    info.speed = state->speed;
    info.speedMultiplier = state->speedParameterActive && !state->speedParameter.empty()
                               ? FloatParameter(NameHash(state->speedParameter))
                               : 1.0f;
    const float speed = std::fabs(info.speed * info.speedMultiplier);
    const float length = StateLength(play);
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
    info.normalizedTime = layer.transitionDuration > 0.0f
                              ? Mathf::Clamp01(layer.transitionElapsed / layer.transitionDuration)
                              : 1.0f;
    info.anyState = layer.fromAnyState;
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
    run_.layers[static_cast<std::size_t>(target)].pending = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(NameHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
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
    const PendingPlay request = *layer.pending;
    layer.pending.reset();

    StatePlay target;
    target.state = request.state;
    Collect(target);
    auto startTime = [&](float offset) {
        if (offset == KeepTime || std::isnan(offset)) {
            return 0.0f;
        }
        return request.fixedTimes ? offset / StateLength(target) : offset;
    };

    if (!request.crossFade) {
        const bool same = layer.current.state == request.state && !layer.inTransition;
        if (same && request.offset == KeepTime) {
            return;
        }
        if (layer.inTransition) {
            Exit(layerIndex, layer.next);
            layer.inTransition = false;
        }
        Exit(layerIndex, layer.current);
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
        duration *= StateLength(layer.current) / (speed > 0.0f ? speed : 1.0f);
    }
    if (layer.inTransition) {
        Exit(layerIndex, layer.next);
        layer.inTransition = false;
    }
    target.normalizedTime = startTime(request.offset);
    target.previousNormalizedTime = target.normalizedTime;
    if (duration <= 0.0f) {
        Exit(layerIndex, layer.current);
        layer.current = std::move(target);
        Enter(layerIndex, layer.current);
        return;
    }
    layer.next = std::move(target);
    Enter(layerIndex, layer.next);
    layer.inTransition = true;
    layer.transition = nullptr;
    layer.fromAnyState = false;
    layer.transitionElapsed = 0.0f;
    layer.transitionDuration = duration;
}

// ---- behaviours ----

void Animator::ForBehaviours(const AnimatorState* state,
                             const std::function<void(StateMachineBehaviour&)>& call) {
    if (state == nullptr || run_.behaviours.empty()) {
        return;
    }
    std::vector<const void*> owners{state};
    for (const AnimatorStateMachine* machine : Ancestors(state)) {
        owners.push_back(machine);
    }
    for (const void* owner : owners) {
        for (auto& set : run_.behaviours) {
            if (set.owner != owner) {
                continue;
            }
            for (auto& behaviour : set.instances) {
                call(*behaviour);
            }
        }
    }
}

void Animator::Enter(int layerIndex, StatePlay& play) {
    play.entered = true;
    if (play.clips.empty()) {
        Collect(play);
    }
    const AnimatorStateInfo info = MakeInfo(play);
    ForBehaviours(play.state,
                  [&](StateMachineBehaviour& b) { b.OnStateEnter(this, info, layerIndex); });
}

void Animator::Exit(int layerIndex, const StatePlay& play) {
    if (!play.entered) {
        return;
    }
    const AnimatorStateInfo info = MakeInfo(play);
    ForBehaviours(play.state,
                  [&](StateMachineBehaviour& b) { b.OnStateExit(this, info, layerIndex); });
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorTransitionBase& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const Parameter* p = FindParameter(NameHash(condition.parameter));
        if (p == nullptr) {
            return false;
        }
        float value = 0.0f;
        switch (p->type) {
        case AnimatorControllerParameterType::Float:
            value = p->floatValue;
            break;
        case AnimatorControllerParameterType::Int:
            value = static_cast<float>(p->intValue);
            break;
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger:
            value = p->boolValue ? 1.0f : 0.0f;
            break;
        }
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = p->type == AnimatorControllerParameterType::Int
                        ? p->intValue == static_cast<int>(std::nearbyint(condition.threshold))
                        : value == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = p->type == AnimatorControllerParameterType::Int
                        ? p->intValue != static_cast<int>(std::nearbyint(condition.threshold))
                        : value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransitionBase& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        auto it = run_.parameterIndex.find(NameHash(condition.parameter));
        if (it != run_.parameterIndex.end()) {
            Parameter& p = run_.parameters[it->second];
            if (p.type == AnimatorControllerParameterType::Trigger) {
                p.boolValue = false;
            }
        }
    }
}

bool Animator::Evaluate(const AnimatorStateTransition& transition, const StatePlay& source,
                        bool checkExitTime) const {
    if (!transition.hasExitTime && transition.conditions.empty()) {
        return false; // the engine ignores a transition with nothing to wait for
    }
    if (transition.hasExitTime && checkExitTime) {
        const float previous = source.previousNormalizedTime;
        const float now = source.normalizedTime;
        const float exit = transition.exitTime;
        bool reached = false;
        if (exit < 1.0f) {
            // Once in every loop, when the fraction passes the exit time.
            reached = std::floor(previous - exit) < std::floor(now - exit);
        } else {
            reached = previous < exit && now >= exit;
        }
        if (!reached) {
            return false;
        }
    }
    return ConditionsHold(transition);
}

const AnimatorState* Animator::EnterMachine(const AnimatorStateMachine* machine, int layerIndex) {
    for (int depth = 0; machine != nullptr && depth < 32; ++depth) {
        const int hash = machine->fullPathHash();
        for (auto& set : run_.behaviours) {
            if (set.owner == machine) {
                for (auto& b : set.instances) {
                    b->OnStateMachineEnter(this, hash);
                }
            }
        }
        const AnimatorStateMachine* nextMachine = nullptr;
        for (const AnimatorTransition& entry : machine->entryTransitions()) {
            if (entry.mute || !ConditionsHold(entry)) {
                continue;
            }
            ConsumeTriggers(entry);
            if (entry.destinationState != nullptr) {
                return entry.destinationState;
            }
            nextMachine = entry.destinationStateMachine;
            break;
        }
        if (nextMachine != nullptr) {
            machine = nextMachine;
            continue;
        }
        if (machine->defaultState() != nullptr) {
            return machine->defaultState();
        }
        machine =
            machine->stateMachines().empty() ? nullptr : machine->stateMachines().front().get();
    }
    (void)layerIndex;
    return nullptr;
}

const AnimatorState* Animator::Resolve(const AnimatorTransitionBase& transition,
                                       const AnimatorStateMachine* from, int layerIndex) {
    if (transition.destinationState != nullptr) {
        return transition.destinationState;
    }
    if (transition.destinationStateMachine != nullptr) {
        return EnterMachine(transition.destinationStateMachine, layerIndex);
    }
    if (!transition.isExit || from == nullptr) {
        return nullptr;
    }
    for (auto& set : run_.behaviours) {
        if (set.owner == from) {
            for (auto& b : set.instances) {
                b->OnStateMachineExit(this, from->fullPathHash());
            }
        }
    }
    const AnimatorStateMachine* parent = from->parent();
    if (parent == nullptr) {
        return EnterMachine(from, layerIndex); // leaving the layer starts it over
    }
    for (const AnimatorTransition* t : parent->GetStateMachineTransitions(from)) {
        if (!t->mute && ConditionsHold(*t)) {
            ConsumeTriggers(*t);
            if (const AnimatorState* state = Resolve(*t, parent, layerIndex)) {
                return state;
            }
        }
    }
    return EnterMachine(parent, layerIndex);
}

void Animator::StartTransition(int layerIndex, const AnimatorStateTransition& transition,
                               bool fromAny, bool fromNext) {
    LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    StatePlay& source = fromNext ? layer.next : layer.current;
    const AnimatorState* destination =
        Resolve(transition, source.state ? source.state->stateMachine() : nullptr, layerIndex);
    if (destination == nullptr) {
        return;
    }
    ConsumeTriggers(transition);
    float duration = transition.duration;
    if (!transition.hasFixedDuration && source.state != nullptr) {
        const float speed = std::fabs(StateSpeed(*source.state));
        duration *= StateLength(source) / (speed > 0.0f ? speed : 1.0f);
    }
    if (fromNext) {
        Exit(layerIndex, layer.current);
        layer.current = std::move(layer.next);
        layer.inTransition = false;
    } else if (layer.inTransition) {
        Exit(layerIndex, layer.next);
        layer.inTransition = false;
    }
    StatePlay target;
    target.state = destination;
    target.normalizedTime = transition.offset;
    target.previousNormalizedTime = transition.offset;
    if (duration <= 0.0f) {
        Exit(layerIndex, layer.current);
        layer.current = std::move(target);
        Enter(layerIndex, layer.current);
        return;
    }
    layer.next = std::move(target);
    layer.inTransition = true;
    layer.transition = &transition;
    layer.fromAnyState = fromAny;
    layer.transitionElapsed = 0.0f;
    layer.transitionDuration = duration;
    Enter(layerIndex, layer.next);
}

bool Animator::TryTransitions(int layerIndex) {
    LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    if (layer.current.state == nullptr) {
        return false;
    }
    // Any State first: it may cut into whatever plays.
    std::vector<const AnimatorStateTransition*> any;
    CollectAnyStateTransitions(
        *run_.controller->layers()[static_cast<std::size_t>(layerIndex)].stateMachine, any);
    const AnimatorState* playing = layer.inTransition ? layer.next.state : layer.current.state;
    for (const AnimatorStateTransition* t : Playable(any)) {
        if (t->destinationState == playing && !t->canTransitionToSelf) {
            continue;
        }
        if (Evaluate(*t, layer.current, true)) {
            StartTransition(layerIndex, *t, true, false);
            return true;
        }
    }
    if (!layer.inTransition) {
        for (const AnimatorStateTransition* t : Playable(layer.current.state->transitions)) {
            if (Evaluate(*t, layer.current, true)) {
                StartTransition(layerIndex, *t, false, false);
                return true;
            }
        }
        return false;
    }
    // Interruptions of the running transition.
    const AnimatorStateTransition* active = layer.transition;
    if (active == nullptr || layer.fromAnyState ||
        active->interruptionSource == TransitionInterruptionSource::None) {
        return false;
    }
    auto trySource = [&]() {
        for (const AnimatorStateTransition* t : Playable(layer.current.state->transitions)) {
            if (t == active && active->orderedInterruption) {
                return false; // only transitions ahead of it may cut in
            }
            if (t != active && Evaluate(*t, layer.current, true)) {
                StartTransition(layerIndex, *t, false, false);
                return true;
            }
        }
        return false;
    };
    auto tryDestination = [&]() {
        if (layer.next.state == nullptr) {
            return false;
        }
        for (const AnimatorStateTransition* t : Playable(layer.next.state->transitions)) {
            if (Evaluate(*t, layer.next, true)) {
                StartTransition(layerIndex, *t, false, true);
                return true;
            }
        }
        return false;
    };
    switch (active->interruptionSource) {
    case TransitionInterruptionSource::Source:
        return trySource();
    case TransitionInterruptionSource::Destination:
        return tryDestination();
    case TransitionInterruptionSource::SourceThenDestination:
        return trySource() || tryDestination();
    case TransitionInterruptionSource::DestinationThenSource:
        return tryDestination() || trySource();
    case TransitionInterruptionSource::None:
        break;
    }
    return false;
}

// ---- the update ----

void Animator::FireEvents(const StatePlay& play) {
    if (!fireEvents_ || gameObject() == nullptr) {
        return;
    }
    for (const WeightedClip& c : play.clips) {
        const float length = c.clip->length();
        if (c.weight <= 0.0f || c.clip->events().empty()) {
            continue;
        }
        c.clip->SendEvents(*gameObject(), play.previousNormalizedTime * length,
                           play.normalizedTime * length);
        if (!run_.built) {
            return;
        }
    }
}

void Animator::Advance(int layerIndex, StatePlay& play, float dt) {
    (void)layerIndex;
    if (play.state == nullptr) {
        return;
    }
    Collect(play);
    const float length = StateLength(play);
    play.previousNormalizedTime = play.normalizedTime;
    play.normalizedTime += dt * StateSpeed(*play.state) / length;
}

void Animator::UpdateLayer(int layerIndex, float dt) {
    ApplyPending(layerIndex);
    LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    if (layer.current.state == nullptr) {
        return;
    }
    if (!layer.current.entered) {
        Enter(layerIndex, layer.current);
    }
    const float blend =
        layer.inTransition && layer.transitionDuration > 0.0f
            ? Mathf::Clamp01((layer.transitionElapsed + dt) / layer.transitionDuration)
            : 0.0f;
    Advance(layerIndex, layer.current, dt);
    if (layer.inTransition) {
        Advance(layerIndex, layer.next, dt);
        layer.transitionElapsed += dt;
    }

    // Root motion comes from the base layer, blended across a transition.
    if (layerIndex == 0) {
        Vector3 localDelta;
        Quaternion turn = Quaternion::identity;
        auto addMotion = [&](const StatePlay& play, float weight) {
            if (weight <= 0.0f) {
                return;
            }
            for (const WeightedClip& c : play.clips) {
                const float length = c.clip->length();
                Vector3 dp;
                Quaternion dr;
                c.clip->SampleRootMotion(play.previousNormalizedTime * length,
                                         play.normalizedTime * length, dp, dr);
                localDelta += dp * (c.weight * weight);
                turn = turn * Quaternion::Slerp(Quaternion::identity, dr, c.weight * weight);
            }
        };
        addMotion(layer.current, 1.0f - blend);
        if (layer.inTransition) {
            addMotion(layer.next, blend);
        }
        const Quaternion rotation = transform()->rotation();
        run_.deltaPosition = rotation * localDelta;
        run_.deltaRotation = turn;
    }

    FireEvents(layer.current);
    if (!run_.built) {
        return;
    }
    if (layer.inTransition) {
        FireEvents(layer.next);
        if (!run_.built) {
            return;
        }
    }

    if (layer.inTransition && layer.transitionElapsed >= layer.transitionDuration) {
        Exit(layerIndex, layer.current);
        layer.current = std::move(layer.next);
        layer.next = StatePlay{};
        layer.inTransition = false;
        layer.transition = nullptr;
    }
    TryTransitions(layerIndex);

    const AnimatorStateInfo info = MakeInfo(layer.current);
    ForBehaviours(layer.current.state,
                  [&](StateMachineBehaviour& b) { b.OnStateUpdate(this, info, layerIndex); });
    if (layer.inTransition) {
        const AnimatorStateInfo nextInfo = MakeInfo(layer.next);
        ForBehaviours(layer.next.state, [&](StateMachineBehaviour& b) {
            b.OnStateUpdate(this, nextInfo, layerIndex);
        });
    }
}

void Animator::ApplyCurves() {
    // Curves named like a float parameter drive it; transform curves pose the children.
    struct Sample {
        std::string path;
        std::string property;
        float value = 0.0f;
        float weight = 0.0f;
    };
    std::vector<Sample> samples;
    bool any = false;
    for (std::size_t l = 0; l < run_.layers.size(); ++l) {
        const LayerRun& layer = run_.layers[l];
        const float blend = layer.inTransition && layer.transitionDuration > 0.0f
                                ? Mathf::Clamp01(layer.transitionElapsed / layer.transitionDuration)
                                : 0.0f;
        auto add = [&](const StatePlay& play, float weight) {
            for (const WeightedClip& c : play.clips) {
                for (const AnimationCurveBinding& binding : c.clip->curves()) {
                    any = true;
                    const float t = c.clip->ClipTime(play.normalizedTime * c.clip->length());
                    const float w = weight * c.weight * (l == 0 ? 1.0f : layer.weight);
                    auto it = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) {
                        return s.path == binding.path && s.property == binding.property;
                    });
                    if (it == samples.end()) {
                        samples.push_back({binding.path, binding.property, 0.0f, 0.0f});
                        it = samples.end() - 1;
                    }
                    it->value += binding.curve.Evaluate(t) * w;
                    it->weight += w;
                }
            }
        };
        add(layer.current, 1.0f - blend);
        if (layer.inTransition) {
            add(layer.next, blend);
        }
    }
    if (!any) {
        return;
    }
    for (const Sample& s : samples) {
        if (s.weight <= 0.0f) {
            continue;
        }
        const float value = s.value / s.weight;
        if (s.path.empty()) {
            auto it = run_.parameterIndex.find(NameHash(s.property));
            if (it != run_.parameterIndex.end() &&
                run_.parameters[it->second].type == AnimatorControllerParameterType::Float) {
                run_.parameters[it->second].floatValue = value;
                run_.parameters[it->second].curveDriven = true;
                continue;
            }
        }
        Transform* target = s.path.empty() ? transform() : transform()->Find(s.path);
        if (target != nullptr) {
            ApplyTransformCurve(*target, s.property, value);
        }
    }
}

void Animator::RootMotionPass(float dt) {
    Transform* t = transform();
    run_.rootPosition = t->position() + run_.deltaPosition;
    run_.rootRotation = t->rotation() * run_.deltaRotation;
    if (dt > 0.0f) {
        run_.velocity = run_.deltaPosition / dt;
        float angle = 0.0f;
        Vector3 axis;
        run_.deltaRotation.ToAngleAxis(angle, axis);
        if (angle > 180.0f) {
            angle -= 360.0f;
        }
        run_.angularVelocity = t->rotation() * axis * (angle * Mathf::Deg2Rad / dt);
    } else {
        run_.velocity = Vector3::zero;
        run_.angularVelocity = Vector3::zero;
    }

    for (std::size_t l = 0; l < run_.layers.size(); ++l) {
        const StatePlay& play = run_.layers[l].current;
        const AnimatorStateInfo info = MakeInfo(play);
        ForBehaviours(play.state, [&](StateMachineBehaviour& b) {
            b.OnStateMove(this, info, static_cast<int>(l));
        });
    }

    // A component with its own root-motion hook decides where the body goes.
    bool handled = false;
    const auto& components = gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c == nullptr || c == this || !c->isActiveAndEnabled() ||
            !c->HasHook(Component::HookAnimatorMove)) {
            continue;
        }
        c->OnAnimatorMove();
        handled |= c->HasHook(Component::HookAnimatorMove);
        if (!run_.built) {
            return;
        }
    }
    if (handled || !applyRootMotion_) {
        return;
    }
    if (run_.deltaPosition == Vector3::zero && run_.deltaRotation == Quaternion::identity) {
        return;
    }
    if (Mover() && Mover()(*gameObject(), run_.rootPosition, run_.rootRotation)) {
        return;
    }
    t->SetPositionAndRotation(run_.rootPosition, run_.rootRotation);
}

void Animator::IKPass() {
    AnimatorIKState& ik = run_.ik;
    // Goals hold for one frame: the hooks set them again every pass.
    ik.lookAtWeight = 0.0f;
    for (auto& goal : ik.goals) {
        goal.positionWeight = 0.0f;
        goal.rotationWeight = 0.0f;
    }
    for (auto& hint : ik.hints) {
        hint.positionWeight = 0.0f;
    }
    for (std::size_t l = 0; l < run_.layers.size() && run_.built; ++l) {
        if (!run_.controller->layers()[l].iKPass) {
            continue;
        }
        const int layerIndex = static_cast<int>(l);
        const auto& components = gameObject()->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c != nullptr && c != this && c->isActiveAndEnabled() &&
                c->HasHook(Component::HookAnimatorIK)) {
                c->OnAnimatorIK(layerIndex);
            }
        }
        if (!run_.built) {
            return;
        }
        const StatePlay& play = run_.layers[l].current;
        const AnimatorStateInfo info = MakeInfo(play);
        ForBehaviours(play.state,
                      [&](StateMachineBehaviour& b) { b.OnStateIK(this, info, layerIndex); });
    }
}

void Animator::Step(float deltaTime) {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (!run_.built) {
        Build();
        if (!run_.built) {
            return;
        }
    }
    const float dt = std::max(0.0f, deltaTime * speed_);
    run_.stepping = true;
    run_.deltaPosition = Vector3::zero;
    run_.deltaRotation = Quaternion::identity;
    for (std::size_t l = 0; l < run_.layers.size() && run_.built && !run_.rebuildAfterStep; ++l) {
        UpdateLayer(static_cast<int>(l), dt);
    }
    if (run_.built && !run_.rebuildAfterStep) {
        ApplyCurves();
        RootMotionPass(dt);
    }
    if (run_.built && !run_.rebuildAfterStep && gameObject() != nullptr) {
        IKPass();
    }
    run_.stepping = false;
    if (run_.rebuildAfterStep) {
        run_.rebuildAfterStep = false;
        ResetRuntime();
        if (isActiveAndEnabled()) {
            Build();
        }
    } else if (!isActiveAndEnabled() && !keepState_) {
        ResetRuntime();
    }
}

void Animator::Update(float deltaTime) {
    Step(deltaTime);
}

// ---- body, bones and IK ----

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    if (!isHuman()) {
        return nullptr;
    }
    const std::string& name = avatar_->BoneName(bone);
    if (name.empty()) {
        return nullptr;
    }
    return FindDescendant(transform(), name);
}

Vector3 Animator::bodyPosition() const {
    Transform* hips = GetBoneTransform(HumanBodyBones::Hips);
    return hips ? hips->position() : (transform() ? transform()->position() : Vector3::zero);
}

Quaternion Animator::bodyRotation() const {
    Transform* hips = GetBoneTransform(HumanBodyBones::Hips);
    return hips ? hips->rotation() : (transform() ? transform()->rotation() : Quaternion::identity);
}

void Animator::SetLookAtPosition(const Vector3& position) {
    run_.ik.lookAtPosition = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    AnimatorIKState& ik = run_.ik;
    ik.lookAtWeight = Mathf::Clamp01(weight);
    ik.bodyWeight = Mathf::Clamp01(bodyWeight);
    ik.headWeight = Mathf::Clamp01(headWeight);
    ik.eyesWeight = Mathf::Clamp01(eyesWeight);
    ik.clampWeight = Mathf::Clamp01(clampWeight);
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    run_.ik.goals[static_cast<std::size_t>(goal)].position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    run_.ik.goals[static_cast<std::size_t>(goal)].positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    run_.ik.goals[static_cast<std::size_t>(goal)].rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    run_.ik.goals[static_cast<std::size_t>(goal)].rotationWeight = Mathf::Clamp01(weight);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].position;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].positionWeight;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].rotation;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].rotationWeight;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    run_.ik.hints[static_cast<std::size_t>(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    run_.ik.hints[static_cast<std::size_t>(hint)].positionWeight = Mathf::Clamp01(weight);
}
Vector3 Animator::GetIKHintPosition(AvatarIKHint hint) const {
    return run_.ik.hints[static_cast<std::size_t>(hint)].position;
}
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const {
    return run_.ik.hints[static_cast<std::size_t>(hint)].positionWeight;
}

} // namespace engine

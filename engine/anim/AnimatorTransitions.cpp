// State behaviours and transitions: conditions, exit times, interruptions, sub-machines.

#include "engine/anim/Animator.h"

#include <cmath>

namespace engine {

namespace {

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

} // namespace engine

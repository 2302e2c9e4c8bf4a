// State behaviours and transitions: conditions, exit times, interruptions, sub-machines.

#include "engine/anim/Animator.h"

#include <cmath>

namespace engine {

namespace {

// Visits the Any State transitions of a machine and of the machines in it, depth first,
// until `visit` returns true.
template <class F> bool VisitAnyStateTransitions(const AnimatorStateMachine& machine, F&& visit) {
    // A machine's own transitions come before those of its children. The same `visit` object is
    // handed down, so what it captures builds up over the whole tree, and a true from any depth
    // ends the walk.
    for (const auto& t : machine.anyStateTransitions()) {
        if (visit(t.get())) {
            return true;
        }
    }
    for (const auto& child : machine.stateMachines()) {
        if (VisitAnyStateTransitions(*child, visit)) {
            return true;
        }
    }
    return false;
}

// Muted transitions never fire; when some are soloed only those do. Calls `visit` on the
// playable ones in order until it returns true.
template <class List, class F> bool ForPlayable(const List& list, F&& visit) {
    // Soloing depends on the whole list, so it is settled in a first loop before anything is
    // visited. A muted transition that is soloed still silences the unsoloed ones, yet does not
    // play itself.
    bool anySolo = false;
    for (const auto& t : list) {
        anySolo |= (&*t)->solo;
    }
    for (const auto& t : list) {
        const AnimatorStateTransition* transition = &*t;
        if (!transition->mute && (!anySolo || transition->solo) && visit(transition)) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---- behaviours ----

void Animator::CallBehaviours(const AnimatorState* state, void* call,
                              void (*invoke)(void*, StateMachineBehaviour&)) {
    // The state first, then the machines it sits in, innermost first.
    const void* owner = state;
    // `machine` runs one step ahead of `owner`. For a state in B inside A, owner is the state,
    // then B, then A, then null, which ends the loop.
    const AnimatorStateMachine* machine = state->stateMachine();
    while (owner != nullptr) {
        for (auto& set : run_.behaviours) {
            if (set.owner != owner) {
                continue;
            }
            for (auto& behaviour : set.instances) {
                invoke(call, *behaviour);
            }
        }
        owner = machine;
        machine = machine != nullptr ? machine->parent() : nullptr;
    }
}

// After the swap `to` holds the running play with its clips and entered flag, so it goes on
// without a second enter hook. What `to` held before is discarded, so its exit hooks must have run
// already.
void Animator::MovePlay(StatePlay& from, StatePlay& to) {
    std::swap(from, to);
    RestartPlay(from, nullptr, 0.0f);
}

// Both times get the same value so that exit times before the start do not count as passed: a
// start at 0.8 does not fire an exit time of 0.75 until 1.75. Clearing `entered` and the clips
// makes the next Enter gather clips afresh.
void Animator::RestartPlay(StatePlay& play, const AnimatorState* state, float normalizedTime) {
    play.state = state;
    play.normalizedTime = normalizedTime;
    play.previousNormalizedTime = normalizedTime;
    play.entered = false;
    play.clips.clear();
}

void Animator::Enter(int layerIndex, StatePlay& play) {
    play.entered = true;
    // RestartPlay leaves the clips empty; they are gathered before the hooks run.
    if (play.clips.empty()) {
        Collect(play);
    }
    ForBehaviours(play, [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
        b.OnStateEnter(this, info, layerIndex);
    });
}

// Pairs with Enter: a play whose enter hooks never ran gets no exit hooks either.
void Animator::Exit(int layerIndex, const StatePlay& play) {
    if (!play.entered) {
        return;
    }
    ForBehaviours(play, [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
        b.OnStateExit(this, info, layerIndex);
    });
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorTransitionBase& transition) const {
    // All conditions must hold, and an empty list holds. A condition on an unknown parameter fails
    // the whole transition. Triggers are only read here, so testing a transition that is not taken
    // does not use them up.
    for (const AnimatorCondition& condition : transition.conditions) {
        const Parameter* p = FindParameter(condition.parameterHash.Of(condition.parameter));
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
            // Ints are compared as ints, with the float threshold rounded to the nearest: 2.9999
            // matches 3. Going through float would make 16777217 equal to 16777216.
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

// Lowers each trigger the transition mentions, whatever the condition's mode. Call it only for a
// transition that is being taken, or the trigger is lost to the others that wait for it.
void Animator::ConsumeTriggers(const AnimatorTransitionBase& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (const int index = ParameterIndex(condition.parameterHash.Of(condition.parameter));
            index >= 0) {
            Parameter& p = run_.parameters[static_cast<std::size_t>(index)];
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
        // With exit time 0.75, going from 1.7 to 1.8 gives floor(0.95) = 0 and floor(1.05) = 1, so
        // it is reached; from 1.8 to 1.9 both are 1 and it is not.
        const float previous = source.previousNormalizedTime;
        const float now = source.normalizedTime;
        const float exit = transition.exitTime;
        bool reached = false;
        if (exit < 1.0f) {
            // Once in every loop, when the fraction passes the exit time.
            reached = std::floor(previous - exit) < std::floor(now - exit);
        } else {
            // From 1 up the exit time counts whole passes and is crossed once: 2.5 fires going
            // from 2.4 to 2.6 and not again in later loops.
            reached = previous < exit && now >= exit;
        }
        if (!reached) {
            return false;
        }
    }
    // With an exit time in play, conditions are looked at only in the step that crosses it.
    return ConditionsHold(transition);
}

// Walks down from a machine to the state to play, calling the enter hooks of each machine passed
// through. Null means that no state was found.
const AnimatorState* Animator::EnterMachine(const AnimatorStateMachine* machine, int layerIndex) {
    // The depth limit ends the walk when entry transitions lead machines round in a circle.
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
        // The first unmuted entry whose conditions hold decides, and its triggers are used up. One
        // that names neither a state nor a machine falls through to the default state.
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
        // With no default state, the first child machine is tried; with no children, null ends the
        // loop.
        machine =
            machine->stateMachines().empty() ? nullptr : machine->stateMachines().front().get();
    }
    (void)layerIndex;
    return nullptr;
}

// Turns a transition's target into a state: a direct state, the entry of a machine, or an exit
// from `from`. It may run machine hooks and use up triggers of the transitions it passes, so call
// it only when the transition is being taken.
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
    // Leaving a nested machine follows the parent's transitions for that machine. The recursion
    // passes the parent as `from`, so an exit there climbs one more level. If none gives a state,
    // the parent is entered from its start.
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

// Carries out a transition already found to hold. fromNext says that it leaves the state being
// blended in rather than the current one; fromAny is stored so that TryTransitions can bar later
// interruptions.
void Animator::StartTransition(int layerIndex, const AnimatorStateTransition& transition,
                               bool fromAny, bool fromNext) {
    LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    StatePlay& source = fromNext ? layer.next : layer.current;
    // Comes before ConsumeTriggers below, so entry transitions met on the way can still test the
    // trigger that fired this one. Without a destination the layer's plays are left as they are.
    const AnimatorState* destination =
        Resolve(transition, source.state ? source.state->stateMachine() : nullptr, layerIndex);
    if (destination == nullptr) {
        return;
    }
    ConsumeTriggers(transition);
    float duration = transition.duration;
    // A duration that is not fixed is a fraction of the source state: 0.25 with StateLength 2 and
    // speed 2 gives 0.25 * 2 / 2 = 0.25. Speed 0 counts as 1 to avoid dividing by zero. This must
    // precede MovePlay, which resets the slot that `source` refers to.
    if (!transition.hasFixedDuration && source.state != nullptr) {
        const float speed = std::fabs(StateSpeed(*source.state));
        duration *= StateLength(source) / (speed > 0.0f ? speed : 1.0f);
    }
    if (fromNext) {
        // The old current state ends here and the half-blended next state takes its slot, becoming
        // the source of the new transition.
        Exit(layerIndex, layer.current);
        MovePlay(layer.next, layer.current);
        layer.inTransition = false;
    } else if (layer.inTransition) {
        // Cutting in from the current state drops the pending destination; the current play goes
        // on as the source.
        Exit(layerIndex, layer.next);
        layer.inTransition = false;
    }
    // An instant change needs no blend: the destination starts directly in the current slot, after
    // the old state's exit hooks.
    if (duration <= 0.0f) {
        Exit(layerIndex, layer.current);
        RestartPlay(layer.current, destination, transition.offset);
        Enter(layerIndex, layer.current);
        return;
    }
    RestartPlay(layer.next, destination, transition.offset);
    layer.inTransition = true;
    // Only the address is kept, so the transition must outlive the blend. TryTransitions compares
    // it with list entries to recognise the running one.
    layer.transition = &transition;
    layer.fromAnyState = fromAny;
    layer.transitionElapsed = 0.0f;
    layer.transitionDuration = duration;
    // Comes last so that enter hooks, which receive this animator, find the layer's transition
    // fields already set.
    Enter(layerIndex, layer.next);
}

// Starts at most one transition per call and returns true if one was chosen. Any State transitions
// come first, then those of the current state, or during a blend whatever the running transition
// lets interrupt it.
bool Animator::TryTransitions(int layerIndex) {
    LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    if (layer.current.state == nullptr) {
        return false;
    }
    // Any State first: it may cut into whatever plays. Muting and soloing count over all
    // the layer's Any State transitions together.
    const AnimatorStateMachine& root =
        *run_.controller->layers()[static_cast<std::size_t>(layerIndex)].stateMachine;
    bool anySolo = false;
    // This visitor returns false throughout, so the whole tree is covered before soloing is
    // applied.
    VisitAnyStateTransitions(root, [&](const AnimatorStateTransition* t) {
        anySolo |= t->solo;
        return false;
    });
    // During a blend the state being entered counts as the playing one. Otherwise a condition that
    // stays true would restart the same Any State transition over and over, even with
    // canTransitionToSelf off.
    const AnimatorState* playing = layer.inTransition ? layer.next.state : layer.current.state;
    const bool tookAny = VisitAnyStateTransitions(root, [&](const AnimatorStateTransition* t) {
        if (t->mute || (anySolo && !t->solo)) {
            return false;
        }
        if (t->destinationState == playing && !t->canTransitionToSelf) {
            return false;
        }
        if (Evaluate(*t, layer.current, true)) {
            StartTransition(layerIndex, *t, true, false);
            return true;
        }
        return false;
    });
    if (tookAny) {
        return true;
    }
    if (!layer.inTransition) {
        return ForPlayable(layer.current.state->transitions, [&](const AnimatorStateTransition* t) {
            if (Evaluate(*t, layer.current, true)) {
                StartTransition(layerIndex, *t, false, false);
                return true;
            }
            return false;
        });
    }
    // Interruptions of the running transition.
    const AnimatorStateTransition* active = layer.transition;
    // A blend begun from Any State can be cut only by another Any State transition, and those have
    // been tried above.
    if (active == nullptr || layer.fromAnyState ||
        active->interruptionSource == TransitionInterruptionSource::None) {
        return false;
    }
    // With source transitions A, B, C and B running, ordered interruption lets only A cut in;
    // unordered, A and C may. Being blocked reports false, so SourceThenDestination still goes on
    // to the destination.
    auto trySource = [&]() {
        bool blocked = false;
        const bool took =
            ForPlayable(layer.current.state->transitions, [&](const AnimatorStateTransition* t) {
                if (t == active && active->orderedInterruption) {
                    blocked = true; // only transitions ahead of it may cut in
                    return true;
                }
                if (t != active && Evaluate(*t, layer.current, true)) {
                    StartTransition(layerIndex, *t, false, false);
                    return true;
                }
                return false;
            });
        return took && !blocked;
    };
    // Exit times are measured on the destination's own clock here, and the final true makes
    // StartTransition promote that state to current first.
    auto tryDestination = [&]() {
        if (layer.next.state == nullptr) {
            return false;
        }
        return ForPlayable(layer.next.state->transitions, [&](const AnimatorStateTransition* t) {
            if (Evaluate(*t, layer.next, true)) {
                StartTransition(layerIndex, *t, false, true);
                return true;
            }
            return false;
        });
    };
    // The short-circuit || keeps the second source from being tried once the first has started a
    // transition.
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

/*
 * Builds the static graph that an animator plays: layers that each own a tree of state machines,
 * states and transitions, plus the controller's parameters. Construction runs top down, because a
 * machine or state composes its dotted path from its parent when it is created and keeps the hash
 * of that path. Lookups then go either by text, walking the tree along the path, or by hash,
 * scanning a layer's states. The hash lookup and the clip listing both rest on ForEachState, so
 * its visiting order decides which match wins and how clips are listed.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/BlendTree.h"

#include <algorithm>

namespace engine {

// Hashed afresh on each call, so the result follows later changes to the name.
int AnimatorControllerParameter::nameHash() const {
    return NameHash(name);
}

// ---- AnimatorState ----

AnimatorState::AnimatorState(std::string name, AnimatorStateMachine* machine)
    : name_(std::move(name)), nameHash_(NameHash(name_)), machine_(machine) {
    // The path needs name_ in place, so it is built in the body; a state without a machine uses
    // its bare name as its path.
    SetPath(machine ? machine->fullPath() : std::string());
}

// With machine path "Base.Move" and name "Run" the path becomes "Base.Move.Run".
void AnimatorState::SetPath(const std::string& machinePath) {
    fullPath_ = machinePath.empty() ? name_ : machinePath + "." + name_;
    fullPathHash_ = NameHash(fullPath_);
}

// Transitions are held by pointer, so the returned reference stays valid when more are added,
// until this one is removed.
AnimatorStateTransition& AnimatorState::AddTransition(AnimatorState* destination,
                                                      bool defaultExitTime) {
    auto transition = std::make_unique<AnimatorStateTransition>();
    transition->destinationState = destination;
    transition->hasExitTime = defaultExitTime;
    transitions.push_back(std::move(transition));
    return *transitions.back();
}

// Targets a machine rather than a state, and leaves hasExitTime at the transition's own default.
AnimatorStateTransition& AnimatorState::AddTransition(AnimatorStateMachine* destination) {
    auto transition = std::make_unique<AnimatorStateTransition>();
    transition->destinationStateMachine = destination;
    transitions.push_back(std::move(transition));
    return *transitions.back();
}

// Sets no destination; the isExit flag alone marks it as leaving the machine.
AnimatorStateTransition& AnimatorState::AddExitTransition(bool defaultExitTime) {
    auto transition = std::make_unique<AnimatorStateTransition>();
    transition->isExit = true;
    transition->hasExitTime = defaultExitTime;
    transitions.push_back(std::move(transition));
    return *transitions.back();
}

// ---- AnimatorStateMachine ----

AnimatorStateMachine::AnimatorStateMachine(std::string name, AnimatorStateMachine* parent)
    : name_(std::move(name)), parent_(parent) {
    // A root machine's name becomes the first segment of every path below it; AddLayer passes the
    // layer's name here.
    fullPath_ = parent ? parent->fullPath() + "." + name_ : name_;
    fullPathHash_ = NameHash(fullPath_);
}

AnimatorState* AnimatorStateMachine::AddState(std::string name) {
    states_.push_back(std::make_unique<AnimatorState>(std::move(name), this));
    // The first state added becomes the machine's default unless one is already set. States of
    // nested machines don't count, since each machine keeps its own default.
    if (defaultState_ == nullptr) {
        defaultState_ = states_.back().get();
    }
    return states_.back().get();
}

AnimatorStateMachine* AnimatorStateMachine::AddStateMachine(std::string name) {
    machines_.push_back(std::make_unique<AnimatorStateMachine>(std::move(name), this));
    return machines_.back().get();
}

AnimatorStateTransition& AnimatorStateMachine::AddAnyStateTransition(AnimatorState* destination) {
    auto transition = std::make_unique<AnimatorStateTransition>();
    transition->destinationState = destination;
    anyStateTransitions_.push_back(std::move(transition));
    return *anyStateTransitions_.back();
}

AnimatorTransition& AnimatorStateMachine::AddEntryTransition(AnimatorState* destination) {
    AnimatorTransition transition;
    transition.destinationState = destination;
    // Stored by value, unlike the any-state transitions, so the returned reference points into the
    // container itself.
    entryTransitions_.push_back(std::move(transition));
    return entryTransitions_.back();
}

AnimatorTransition& AnimatorStateMachine::AddStateMachineTransition(AnimatorStateMachine* source,
                                                                    AnimatorState* destination) {
    AnimatorTransition transition;
    transition.destinationState = destination;
    machineTransitions_.push_back({source, std::move(transition)});
    return machineTransitions_.back().transition;
}

// Keeps the order in which the transitions were added. The pointers refer to this machine's own
// entries, so they are for short use rather than for keeping.
std::vector<const AnimatorTransition*>
AnimatorStateMachine::GetStateMachineTransitions(const AnimatorStateMachine* source) const {
    std::vector<const AnimatorTransition*> out;
    for (const auto& entry : machineTransitions_) {
        if (entry.source == source) {
            out.push_back(&entry.transition);
        }
    }
    return out;
}

// Paths are relative: this machine's own name is not part of them. From the root "Base",
// "Move.Run" looks for "Run" inside the child "Move", while "Base.Move.Run" finds nothing unless a
// child is itself called "Base".
AnimatorState* AnimatorStateMachine::FindState(std::string_view nameOrPath) const {
    const std::size_t dot = nameOrPath.find('.');
    if (dot == std::string_view::npos) {
        for (const auto& state : states_) {
            if (state->name() == nameOrPath) {
                return state.get();
            }
        }
        // A plain name is searched depth first, so a state directly in this machine wins over a
        // nested one of the same name.
        for (const auto& machine : machines_) {
            if (AnimatorState* found = machine->FindState(nameOrPath)) {
                return found;
            }
        }
        return nullptr;
    }
    // A state's own name may hold dots; try the whole text first.
    for (const auto& state : states_) {
        if (state->name() == nameOrPath) {
            return state.get();
        }
    }
    const std::string_view head = nameOrPath.substr(0, dot);
    for (const auto& machine : machines_) {
        if (machine->name() == head) {
            // A miss here doesn't end the search: another child with the same name may still hold
            // the rest of the path.
            if (AnimatorState* found = machine->FindState(nameOrPath.substr(dot + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// Stricter than FindState: a plain name matches direct children only, and the first child whose
// name fits the head decides the result, even when the rest of the path isn't found in it.
AnimatorStateMachine* AnimatorStateMachine::FindStateMachine(std::string_view nameOrPath) const {
    const std::size_t dot = nameOrPath.find('.');
    const std::string_view head = nameOrPath.substr(0, dot);
    for (const auto& machine : machines_) {
        if (machine->name() == head) {
            return dot == std::string_view::npos
                       ? machine.get()
                       : machine->FindStateMachine(nameOrPath.substr(dot + 1));
        }
    }
    return nullptr;
}

// Visits a machine's own states before those of its nested machines, in the order they were added.
// The visitor can't stop the walk early.
void AnimatorStateMachine::ForEachState(const std::function<void(AnimatorState&)>& visit) const {
    for (const auto& state : states_) {
        visit(*state);
    }
    for (const auto& machine : machines_) {
        machine->ForEachState(visit);
    }
}

// ---- RuntimeAnimatorController ----

namespace {

// Walks the owning pointers of the states and trees, so each clip comes with its owner.
void CollectMotionClips(const std::shared_ptr<Motion>& motion,
                        std::vector<std::shared_ptr<AnimationClip>>& out,
                        const RuntimeAnimatorController& controller) {
    // A state without a motion fails both casts and adds nothing.
    if (const auto* tree = dynamic_cast<const BlendTree*>(motion.get())) {
        for (const ChildMotion& child : tree->children) {
            CollectMotionClips(child.motion, out, controller);
        }
        return;
    }
    if (auto clip = std::dynamic_pointer_cast<AnimationClip>(motion)) {
        auto resolved = controller.ResolveClip(clip);
        // Duplicates are checked after resolving, so two clips that resolve to the same one are
        // listed once.
        if (resolved && std::find(out.begin(), out.end(), resolved) == out.end()) {
            out.push_back(std::move(resolved));
        }
    }
}

} // namespace

std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    const AnimatorController* base = controller();
    if (base == nullptr) {
        return out;
    }
    for (const auto& layer : base->layers()) {
        // The states come from the base controller, but clips are resolved through this object, so
        // its own ResolveClip result is what gets listed.
        layer.stateMachine->ForEachState(
            [&](AnimatorState& state) { CollectMotionClips(state.motion, out, *this); });
    }
    return out;
}

// ---- AnimatorController ----

AnimatorController::AnimatorController(std::string name)
    : RuntimeAnimatorController(std::move(name)) {}

AnimatorControllerParameter&
AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    // Names are unique: adding "Speed" as a Bool when it exists as a Float returns the existing
    // Float and ignores the new type.
    for (auto& p : parameters_) {
        if (p.name == name) {
            return p;
        }
    }
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    parameters_.push_back(std::move(parameter));
    return parameters_.back();
}

const AnimatorControllerParameter* AnimatorController::FindParameter(int nameHash) const {
    for (const auto& p : parameters_) {
        if (p.nameHash() == nameHash) {
            return &p;
        }
    }
    return nullptr;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorControllerLayer layer;
    // The root machine copies the name, so this has to come before the name is moved into the
    // layer.
    layer.stateMachine = std::make_unique<AnimatorStateMachine>(name, nullptr);
    layer.name = std::move(name);
    // The first layer starts at full weight; later ones start at 0 and contribute by weight only
    // once it is raised.
    layer.defaultWeight = layers_.empty() ? 1.0f : 0.0f;
    layers_.push_back(std::move(layer));
    return layers_.back();
}

AnimatorState* AnimatorController::FindState(int layerIndex, int hash) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) {
        return nullptr;
    }
    AnimatorState* found = nullptr;
    layers_[static_cast<std::size_t>(layerIndex)].stateMachine->ForEachState(
        [&](AnimatorState& state) {
            // Accepts the hash of the short name or of the full path. The null check keeps the
            // first match, as the walk goes on after it: with "Base.Idle" and "Base.Jump.Idle",
            // the hash of "Idle" gives the former, and the nested one needs its full path.
            if (found == nullptr && (state.fullPathHash() == hash || state.nameHash() == hash)) {
                found = &state;
            }
        });
    return found;
}

} // namespace engine

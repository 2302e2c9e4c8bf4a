#pragma once

#include "engine/anim/AnimatorHash.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorState;
class AnimatorStateMachine;
class Motion;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    [[nodiscard]] int nameHash() const;
};

enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorCondition {
    AnimatorCondition() = default;
    AnimatorCondition(AnimatorConditionMode mode, std::string parameter, float threshold)
        : mode(mode), parameter(std::move(parameter)), threshold(threshold) {}

    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    NameHashCache parameterHash; // of `parameter`
};

enum class TransitionInterruptionSource {
    None = 0,
    Source = 1,
    Destination = 2,
    SourceThenDestination = 3,
    DestinationThenSource = 4
};

// A way into a state, a sub-state machine (entered through its entry) or out of the machine.
struct AnimatorTransitionBase {
    AnimatorState* destinationState = nullptr;
    AnimatorStateMachine* destinationStateMachine = nullptr;
    bool isExit = false;
    std::vector<AnimatorCondition> conditions;
    bool mute = false;
    bool solo = false;
    std::string name;

    AnimatorTransitionBase& AddCondition(AnimatorConditionMode mode, float threshold,
                                         std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
};

// Entry transitions of a machine: conditions only, taken at once.
struct AnimatorTransition : AnimatorTransitionBase {};

// A transition leaving a state (or Any State).
struct AnimatorStateTransition : AnimatorTransitionBase {
    bool hasExitTime = false;
    float exitTime = 0.75f; // normalised; below 1 it is met once every loop
    bool hasFixedDuration = true;
    float duration = 0.25f; // seconds, or a share of the source state's length
    float offset = 0.0f;    // normalised start time in the destination
    TransitionInterruptionSource interruptionSource = TransitionInterruptionSource::None;
    bool orderedInterruption = true;
    bool canTransitionToSelf = true; // Any State transitions only

    AnimatorStateTransition& When(AnimatorConditionMode mode, float threshold,
                                  std::string parameter) {
        AddCondition(mode, threshold, std::move(parameter));
        return *this;
    }
};

// A behaviour prototype and where it sits.
using BehaviourList = std::vector<std::unique_ptr<StateMachineBehaviour>>;

// Adds a behaviour prototype to a state's or a sub-machine's list and returns it.
template <class T> T* AddBehaviour(BehaviourList& list) {
    auto behaviour = std::make_unique<T>();
    T* raw = behaviour.get();
    list.push_back(std::move(behaviour));
    return raw;
}

class AnimatorState {
public:
    explicit AnimatorState(std::string name, AnimatorStateMachine* machine);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int nameHash() const { return nameHash_; }
    // "Base Layer.Sub.State".
    [[nodiscard]] const std::string& fullPath() const { return fullPath_; }
    [[nodiscard]] int fullPathHash() const { return fullPathHash_; }
    [[nodiscard]] AnimatorStateMachine* stateMachine() const { return machine_; }

    std::string tag;
    float speed = 1.0f;
    bool speedParameterActive = false;
    std::string speedParameter;
    NameHashCache tagHash;            // of `tag`
    NameHashCache speedParameterHash; // of `speedParameter`
    float cycleOffset = 0.0f;
    bool writeDefaultValues = true;
    bool iKOnFeet = false;
    std::shared_ptr<Motion> motion;
    std::vector<std::unique_ptr<AnimatorStateTransition>> transitions;
    BehaviourList behaviours;

    AnimatorStateTransition& AddTransition(AnimatorState* destination,
                                           bool defaultExitTime = false);
    AnimatorStateTransition& AddTransition(AnimatorStateMachine* destination);
    AnimatorStateTransition& AddExitTransition(bool defaultExitTime = false);
    // The prototype, to set its fields.
    template <class T> T* AddStateMachineBehaviour() { return AddBehaviour<T>(behaviours); }

private:
    friend class AnimatorStateMachine;
    void SetPath(const std::string& machinePath);

    std::string name_;
    int nameHash_ = 0;
    std::string fullPath_;
    int fullPathHash_ = 0;
    AnimatorStateMachine* machine_;
};

class AnimatorStateMachine {
public:
    AnimatorStateMachine(std::string name, AnimatorStateMachine* parent);

    [[nodiscard]] const std::string& name() const { return name_; }
    // "Base Layer" or "Base Layer.Sub".
    [[nodiscard]] const std::string& fullPath() const { return fullPath_; }
    [[nodiscard]] int fullPathHash() const { return fullPathHash_; }
    [[nodiscard]] AnimatorStateMachine* parent() const { return parent_; }

    AnimatorState* AddState(std::string name);
    AnimatorStateMachine* AddStateMachine(std::string name);
    // The first state added unless set.
    [[nodiscard]] AnimatorState* defaultState() const { return defaultState_; }
    void SetDefaultState(AnimatorState* state) { defaultState_ = state; }

    AnimatorStateTransition& AddAnyStateTransition(AnimatorState* destination);
    AnimatorTransition& AddEntryTransition(AnimatorState* destination);
    // Taken when the child machine is left through its exit.
    AnimatorTransition& AddStateMachineTransition(AnimatorStateMachine* source,
                                                  AnimatorState* destination);

    [[nodiscard]] const std::vector<std::unique_ptr<AnimatorState>>& states() const {
        return states_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<AnimatorStateMachine>>& stateMachines() const {
        return machines_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<AnimatorStateTransition>>&
    anyStateTransitions() const {
        return anyStateTransitions_;
    }
    [[nodiscard]] const std::vector<AnimatorTransition>& entryTransitions() const {
        return entryTransitions_;
    }
    [[nodiscard]] std::vector<const AnimatorTransition*>
    GetStateMachineTransitions(const AnimatorStateMachine* source) const;

    // A state of this machine or below: by name, or by a path relative to this machine
    // ("Sub.State").
    [[nodiscard]] AnimatorState* FindState(std::string_view nameOrPath) const;
    [[nodiscard]] AnimatorStateMachine* FindStateMachine(std::string_view nameOrPath) const;
    // Visits every state below this machine.
    void ForEachState(const std::function<void(AnimatorState&)>& visit) const;

    BehaviourList behaviours;
    template <class T> T* AddStateMachineBehaviour() { return AddBehaviour<T>(behaviours); }

private:
    struct MachineTransition {
        const AnimatorStateMachine* source;
        AnimatorTransition transition;
    };

    std::string name_;
    std::string fullPath_;
    int fullPathHash_ = 0;
    AnimatorStateMachine* parent_;
    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<std::unique_ptr<AnimatorStateMachine>> machines_;
    AnimatorState* defaultState_ = nullptr;
    std::vector<std::unique_ptr<AnimatorStateTransition>> anyStateTransitions_;
    std::vector<AnimatorTransition> entryTransitions_;
    std::vector<MachineTransition> machineTransitions_;
};

enum class AnimatorLayerBlendingMode { Override = 0, Additive = 1 };

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 0.0f;
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    bool iKPass = false;
    std::unique_ptr<AnimatorStateMachine> stateMachine;
};

// A state machine asset: parameters and layers. Controllers are built in code or read from
// JSON text (AnimatorControllerLoader) and shared through std::shared_ptr.
class AnimatorController : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string name = "AnimatorController");
    AnimatorController(const AnimatorController&) = delete;

    [[nodiscard]] const AnimatorController* controller() const override { return this; }

    [[nodiscard]] const std::vector<AnimatorControllerParameter>& parameters() const {
        return parameters_;
    }
    // Adding a name twice keeps the first.
    AnimatorControllerParameter& AddParameter(std::string name,
                                              AnimatorControllerParameterType type);
    [[nodiscard]] const AnimatorControllerParameter* FindParameter(int nameHash) const;

    [[nodiscard]] const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    // The first layer always weighs 1.
    AnimatorControllerLayer& AddLayer(std::string name);
    [[nodiscard]] AnimatorControllerLayer& layer(int index) {
        return layers_.at(static_cast<std::size_t>(index));
    }

    // A state of a layer by short name hash or full path hash; null when none.
    [[nodiscard]] AnimatorState* FindState(int layerIndex, int hash) const;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

} // namespace engine

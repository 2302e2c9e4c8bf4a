#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
class JsonValue;
struct AnimatorStateInfo;

// Code attached to an animator state (or a state machine, for all its states). The controller
// holds prototypes; every Animator plays with copies of its own, so per-instance fields work.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo,
                              int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& stateInfo,
                               int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo,
                             int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateMove(Animator* animator, const AnimatorStateInfo& stateInfo,
                             int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateIK(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateMachineEnter(Animator* animator, int stateMachinePathHash) {
        (void)animator, (void)stateMachinePathHash;
    }
    virtual void OnStateMachineExit(Animator* animator, int stateMachinePathHash) {
        (void)animator, (void)stateMachinePathHash;
    }

    // Fields from the behaviour's entry in a controller asset (the object holding "type").
    virtual void Load(const JsonValue& fields) { (void)fields; }

    [[nodiscard]] virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;

    // Behaviour types a controller asset may name.
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void RegisterType(std::string name, Factory factory);
    template <class T> static void RegisterType(std::string name) {
        RegisterType(std::move(name), [] { return std::make_unique<T>(); });
    }
    [[nodiscard]] static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

// Gives a behaviour its Clone: `class Hit : public StateBehaviour<Hit> { ... };`.
template <class T> class StateBehaviour : public StateMachineBehaviour {
public:
    [[nodiscard]] std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

} // namespace engine

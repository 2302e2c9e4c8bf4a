/*
 * Turns a state's transitions into graph ports, resolves the connections into state pointers and
 * runs the state. ReadTargets refreshes trueState and falseState when a connection is made or
 * removed, so UpdateState follows plain pointers instead of searching ports by name.
 */
#include "game/bosses/State.h"

#include "game/bosses/Action.h"
#include "game/bosses/Decision.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss::AI {

void State::Transition::Reflect(engine::TypeBuilder<Transition>& type) {
    type.Name("State+Transition")
        .ValueType()
        .Field("decision", &Transition::decision)
        .Field("truePortName", &Transition::truePortName)
        .Field("falsePortName", &Transition::falsePortName);
}

void State::Reflect(engine::TypeBuilder<State>& type) {
    type.Name("State")
        .Base<engine::GraphNode>()
        .Field("actions", &State::actions)
        .Field("transitions", &State::transitions);
}

State::State() {
    // The transitions are still empty here, so only the input can be declared.
    AddInput(EnterPortName, engine::Reflection::Of<Connection>());
}

void State::DeclarePorts() {
    AddInput(EnterPortName, engine::Reflection::Of<Connection>());
    // The outputs take their names from the transitions, so these must be filled in first;
    // ReadTargets later finds the ports by the same names.
    for (const Transition& transition : transitions) {
        AddDynamicOutput(transition.truePortName, engine::Reflection::Of<Connection>());
        AddDynamicOutput(transition.falsePortName, engine::Reflection::Of<Connection>());
    }
}

void State::OnCreateConnection(engine::NodePort&, engine::NodePort&) {
    ReadTargets();
}

void State::OnRemoveConnection(engine::NodePort&) {
    ReadTargets();
}

void State::ReadTargets() {
    for (Transition& transition : transitions) {
        const engine::NodePort* truePort = GetPort(transition.truePortName);
        // A transition without its true port is skipped whole, and both its pointers keep their
        // values.
        if (truePort == nullptr) {
            continue;
        }
        // The cast gives null when the connected node is not a State, so such a link leads
        // nowhere.
        transition.trueState = dynamic_cast<State*>(truePort->FirstConnectedNode());
        const engine::NodePort* falsePort = GetPort(transition.falsePortName);
        transition.falseState =
            falsePort != nullptr ? dynamic_cast<State*>(falsePort->FirstConnectedNode()) : nullptr;
    }
}

engine::Boxed State::GetValue(const engine::NodePort& port) const {
    auto* state = dynamic_cast<State*>(port.FirstConnectedNode());
    if (state == nullptr) {
        return {};
    }
    // Shares ownership with the existing owners, which requires the connected state to be held by
    // a shared_ptr already.
    return engine::Boxed::From(std::static_pointer_cast<State>(state->shared_from_this()));
}

void State::UpdateState(StateController& controller) {
    // All actions run before the first decision is asked, so decisions see what the actions have
    // just changed, such as a chaseTarget set by ChaseAction.
    for (const std::shared_ptr<Action>& action : actions) {
        if (action) {
            action->Act(controller);
        }
    }
    for (const Transition& transition : transitions) {
        if (!transition.decision) {
            continue;
        }
        // Either side may be null when its port is unconnected; TransitionToState receives that
        // null as well.
        State* next =
            transition.decision->Decide(controller) ? transition.trueState : transition.falseState;
        if (controller.TransitionToState(next)) {
            // The first transition that changes the state wins, so their order is their priority.
            // Later decisions are not asked, which matters because some, like ScanDecision, move
            // the boss.
            return;
        }
    }
}

} // namespace Game::Mission::Boss::AI

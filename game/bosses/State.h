#pragma once

#include "engine/core/Reflection.h"
#include "engine/graph/GraphNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Game::Mission::Boss {
class Action;
class Decision;
class StateController;
} // namespace Game::Mission::Boss

namespace Game::Mission::Boss::AI {

// A node of the boss graph: actions run in order every frame, then transitions in order. Each
// transition owns two output ports of its state, named by its port names; the state joined
// to a port is that outcome's target, an unjoined port means "stay".
class State : public engine::GraphNode {
public:
    // The type of the "enter" port other states' transitions join.
    struct Connection {
        static void Reflect(engine::TypeBuilder<Connection>& type) {
            type.Name("State+Connection");
        }
    };
    struct Transition {
        std::shared_ptr<Decision> decision;
        // From the connections of the ports, not saved.
        State* trueState = nullptr;
        std::string truePortName;
        State* falseState = nullptr;
        std::string falsePortName;

        static void Reflect(engine::TypeBuilder<Transition>& type);
    };
    static constexpr const char* EnterPortName = "enter";

    State();

    // The actions, then the first transition whose outcome names a state switches to it.
    void UpdateState(StateController& controller);

    void DeclarePorts() override;
    void OnCreateConnection(engine::NodePort& from, engine::NodePort& to) override;
    void OnRemoveConnection(engine::NodePort& port) override;
    // The first state joined to the port.
    [[nodiscard]] engine::Boxed GetValue(const engine::NodePort& port) const override;

    std::vector<std::shared_ptr<Action>> actions;
    std::vector<Transition> transitions;

    static void Reflect(engine::TypeBuilder<State>& type);

private:
    // Every transition's targets again from its ports (one without a true port is left).
    void ReadTargets();
};

} // namespace Game::Mission::Boss::AI

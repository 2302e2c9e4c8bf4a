/*
 * Tests a node graph whose states are joined by named ports, both when read from JSON and when
 * built in code. A state's transitions hold the names of their output ports; the ports are
 * declared from those names, and whenever a connection is made or removed the state looks its
 * ports up again and stores the states they lead to. Loading a text must therefore restore the
 * transitions, then the ports, then the connections. The fixture keeps the registry of node types
 * that a load may create, and broken texts must fail with a message naming the fault and leave the
 * graph empty.
 */
#include "engine/graph/NodeGraph.h"
#include "engine/graph/GraphJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A small state machine in the shape of the boss graph: states joined through their
// transitions' true and false ports to other states' "enter" port.
namespace GraphTest {

using engine::GraphNode;
using engine::NodePort;
using engine::Reflection;
using engine::TypeBuilder;

// Carries no data: ports are typed with it, and two ports join only if their types agree.
struct Connection {
    static void Reflect(TypeBuilder<Connection>& type) { type.Name("GraphTest.State+Connection"); }
};

// Known to reflection but used by no port of the machine, so a text naming it fails for the
// mismatch and not for an unknown type.
struct Unrelated {
    static void Reflect(TypeBuilder<Unrelated>& type) { type.Name("GraphTest.Unrelated"); }
};

// Held through shared pointers, so two transitions can use one decision, and a save has to keep
// that sharing.
struct Decision {
    virtual ~Decision() = default;
    std::string label;
    static void Reflect(TypeBuilder<Decision>& type) {
        type.Name("GraphTest.Decision").Field("label", &Decision::label);
    }
};

// Needed ahead of its definition, since Transition points to State and State holds Transitions by
// value.
class State;

// The port names are what gets saved. The state pointers are worked out from them and own nothing,
// so they hold only as long as the graph keeps those states.
struct Transition {
    std::shared_ptr<Decision> decision;
    std::string truePortName;
    std::string falsePortName;
    State* trueState = nullptr; // from the connections, not saved
    State* falseState = nullptr;
    static void Reflect(TypeBuilder<Transition>& type) {
        type.Name("GraphTest.State+Transition")
            .ValueType()
            .Field("decision", &Transition::decision)
            .Field("truePortName", &Transition::truePortName)
            .Field("falsePortName", &Transition::falsePortName);
    }
};

class State : public GraphNode {
public:
    std::vector<Transition> transitions;
    // Counts both hooks together, so a test can tell that a refused connection called neither.
    int hookCalls = 0;

    State() { AddInput("enter", Reflection::Of<Connection>()); }

    // Must run once the transitions are filled in, because the output ports take their names from
    // them; a transition added later has no ports until this is called again.
    void DeclarePorts() override {
        AddInput("enter", Reflection::Of<Connection>());
        for (const Transition& t : transitions) {
            AddDynamicOutput(t.truePortName, Reflection::Of<Connection>());
            AddDynamicOutput(t.falsePortName, Reflection::Of<Connection>());
        }
    }
    // Both hooks ignore which ports were touched and read every transition again, so one routine
    // serves for connecting and disconnecting.
    void OnCreateConnection(NodePort&, NodePort&) override { ReRead(); }
    void OnRemoveConnection(NodePort&) override { ReRead(); }

    static void Reflect(TypeBuilder<State>& type) {
        type.Name("GraphTest.State").Base<GraphNode>().Field("transitions", &State::transitions);
    }

private:
    void ReRead() {
        ++hookCalls;
        for (Transition& t : transitions) {
            // A name without a port leaves the old pointer as it was. A port that exists but has
            // no connection yields null, and this is how a disconnect clears the target.
            if (NodePort* port = GetPort(t.truePortName)) {
                t.trueState = dynamic_cast<State*>(port->FirstConnectedNode());
            }
            if (NodePort* port = GetPort(t.falsePortName)) {
                t.falseState = dynamic_cast<State*>(port->FirstConnectedNode());
            }
        }
    }
};

// A node type the graph below does not take.
class Stray : public GraphNode {
public:
    static void Reflect(TypeBuilder<Stray>& type) {
        type.Name("GraphTest.Stray").Base<GraphNode>();
    }
};

class Machine : public engine::NodeGraph {
public:
    // Refers to one of the graph's own nodes: the text gives it by reference, and it must end up
    // as the same object and not a copy.
    std::shared_ptr<State> m_StartState;
    static void Reflect(TypeBuilder<Machine>& type) {
        type.Name("GraphTest.Machine")
            .Base<engine::NodeGraph>()
            .Field("m_StartState", &Machine::m_StartState);
    }
};

} // namespace GraphTest

namespace {

using engine::GraphJson;
using engine::GraphLoadError;
using engine::NodeTypeRegistry;
using GraphTest::Machine;
using GraphTest::State;

// Idle -(seen)-> Chase -(near)-> Attack -(done)-> Attack; Chase -(far)-> Idle. Idle's
// "unseen" and Attack's "never" are unconnected; Chase's ports come from its transitions
// alone; Idle and Chase share one decision.
constexpr const char* kMachine = R"({
  "nodes": [
    {"$type": "GraphTest.State", "$id": "1", "name": "Idle",
     "ports": [
       {"name": "enter", "direction": "Input", "type": "GraphTest.State+Connection"},
       {"name": "seen", "direction": "Output", "type": "GraphTest.State+Connection",
        "dynamic": true, "connections": [{"node": "Chase", "port": "enter"}]}],
     "transitions": [{"decision": {"$type": "GraphTest.Decision", "$id": "2", "label": "look"},
                      "truePortName": "seen", "falsePortName": "unseen"}]},
    {"$type": "GraphTest.State", "name": "Chase",
     "ports": [
       {"name": "near", "direction": "Output", "type": "GraphTest.State+Connection",
        "connections": [{"node": "Attack", "port": "enter"}]},
       {"name": "far", "direction": "Output", "type": "GraphTest.State+Connection",
        "connections": [{"node": "Idle", "port": "enter"}]}],
     "transitions": [{"decision": {"$ref": "2"}, "truePortName": "near", "falsePortName": "far"}]},
    {"$type": "GraphTest.State", "name": "Attack",
     "ports": [
       {"name": "done", "direction": "Output", "type": "GraphTest.State+Connection",
        "connections": [{"node": "Attack", "port": "enter"}]}],
     "transitions": [{"decision": {"$type": "GraphTest.Decision", "label": "timer"},
                      "truePortName": "done", "falsePortName": "never"}]}
  ],
  "m_StartState": {"$ref": "1"}
})";

// Sets up types at two levels: reflection knows how to describe a type, while the registry lists
// the node types a graph text may create. Only State is in the registry.
class NodeGraphTest : public ::testing::Test {
protected:
    NodeGraphTest() {
        engine::Reflection::Register<GraphTest::Decision, GraphTest::Unrelated>();
        types.Add<State>();
    }

    static State& Get(const Machine& machine, const char* name) {
        auto* state = dynamic_cast<State*>(machine.FindNode(name));
        EXPECT_NE(state, nullptr) << name;
        return *state;
    }

    // Walks the whole machine, so that a first load and a reload are held to the same picture.
    static void ExpectResolved(const Machine& machine) {
        State& idle = Get(machine, "Idle");
        State& chase = Get(machine, "Chase");
        State& attack = Get(machine, "Attack");
        EXPECT_EQ(machine.m_StartState.get(), &idle);
        ASSERT_EQ(idle.transitions.size(), 1u);
        EXPECT_EQ(idle.transitions[0].trueState, &chase);
        // The "unseen" port is declared by the transition but connected to nothing, which reads as
        // null.
        EXPECT_EQ(idle.transitions[0].falseState, nullptr);
        EXPECT_EQ(chase.transitions[0].trueState, &attack);
        EXPECT_EQ(chase.transitions[0].falseState, &idle);
        // A state may lead back to itself: Attack's "done" port ends at its own "enter".
        EXPECT_EQ(attack.transitions[0].trueState, &attack);
        EXPECT_EQ(attack.transitions[0].falseState, nullptr);
        // Compares pointers and not labels: Idle and Chase must share one decision object, while
        // Attack has its own.
        EXPECT_EQ(idle.transitions[0].decision, chase.transitions[0].decision);
        EXPECT_NE(attack.transitions[0].decision, idle.transitions[0].decision);
        // Both ends know a connection, whichever the text named.
        EXPECT_EQ(idle.GetPort("enter")->FirstConnectedNode(), &chase);
        EXPECT_EQ(chase.GetPort("enter")->FirstConnectedNode(), &idle);
        // The text doesn't list "never" among Attack's ports; it exists because the transition
        // names it.
        ASSERT_NE(attack.GetPort("never"), nullptr);
        EXPECT_FALSE(attack.GetPort("never")->IsConnected());
    }

    // Changes the first match only. If the sought text isn't there, find returns npos and replace
    // throws std::out_of_range, so a case that no longer fits the machine fails loudly and doesn't
    // test an unbroken text.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    }

    // The message of the load's failure; empty when it loads.
    std::string LoadError(const std::string& text) {
        // Each attempt gets a new machine, so nothing left by one broken text can affect the next.
        Machine machine;
        try {
            GraphJson::Read(text, machine, types);
        } catch (const GraphLoadError& error) {
            // A load that fails midway must not leave half a graph behind, even if some nodes were
            // read before the fault.
            EXPECT_TRUE(machine.nodes().empty());
            return error.what();
        }
        return {};
    }

    NodeTypeRegistry types;
};

TEST_F(NodeGraphTest, AJsonMachineResolvesItsTransitionsByPortName) {
    Machine machine;
    GraphJson::Read(kMachine, machine, types);
    ASSERT_EQ(machine.nodes().size(), 3u);
    ExpectResolved(machine);
}

TEST_F(NodeGraphTest, SavingAndReloadingKeepsTheConnections) {
    Machine machine;
    GraphJson::Read(kMachine, machine, types);
    const std::string saved = GraphJson::Write(machine);
    Machine again;
    GraphJson::Read(saved, again, types);
    ExpectResolved(again);
    // The second save is compared with the first and not with the handwritten text, which leaves
    // out ports that the states declare themselves and so needn't match a save.
    EXPECT_EQ(GraphJson::Write(again), saved);
}

TEST_F(NodeGraphTest, ABrokenTextFailsNamingTheFault) {
    const std::string text = kMachine;
    struct Case {
        std::string text;
        // The part of the message that points to the culprit; the rest of the wording is free to
        // change.
        const char* named;
    };
    // Each case makes one change to a text that loads. Where a phrase occurs more than once, the
    // sought text takes in its surroundings to pick one spot: the first case reaches into the
    // "$ref" that only Chase has, and so misspells the port at the end of "far".
    const Case cases[] = {
        {Replace(text, R"("port": "enter"}]}],
     "transitions": [{"decision": {"$ref")",
                 R"("port": "entr"}]}],
     "transitions": [{"decision": {"$ref")"),
         "'entr'"},
        {Replace(text, R"({"node": "Attack", "port": "enter"}]},)",
                 R"({"node": "Atack", "port": "enter"}]},)"),
         "'Atack'"},
        {Replace(text,
                 R"("name": "far", "direction": "Output", "type": "GraphTest.State+Connection")",
                 R"("name": "far", "direction": "Output", "type": "GraphTest.Unrelated")"),
         "GraphTest.Unrelated"},
        {Replace(text, R"("name": "far", "direction": "Output")",
                 R"("name": "far", "direction": "Input")"),
         "'far'"},
        {Replace(text, R"("name": "Attack")", R"("name": "Chase")"), "'Chase'"},
        {Replace(text, R"({"$type": "GraphTest.State", "name": "Chase")",
                 R"({"$type": "GraphTest.Stray", "name": "Chase")"),
         "GraphTest.Stray"},
        {Replace(text, R"({"$type": "GraphTest.State", "name": "Chase")",
                 R"({"$type": "GraphTest.Nowhere", "name": "Chase")"),
         "GraphTest.Nowhere"},
        {"{\"nodes\": [", "parse"},
    };
    // With Stray known to reflection, its case can fail only because the graph's registry lacks
    // it; Nowhere is known to neither.
    engine::Reflection::Register<GraphTest::Stray>();
    for (const Case& c : cases) {
        const std::string message = LoadError(c.text);
        EXPECT_NE(message.find(c.named), std::string::npos) << c.named << ": " << message;
    }
}

TEST_F(NodeGraphTest, ConnectingAndDisconnectingCallTheHooks) {
    Machine machine;
    auto idle = machine.AddNode<State>("Idle");
    auto chase = machine.AddNode<State>("Chase");
    // The decision stays null, as only the port names matter here: "go" when true, "stay" when
    // false.
    idle->transitions.push_back({nullptr, "go", "stay"});
    // Without this, "go" and "stay" would not exist yet and the lookups below would find no port.
    idle->DeclarePorts();
    engine::NodePort& go = *idle->GetOutputPort("go");
    engine::NodePort& enter = *chase->GetInputPort("enter");

    EXPECT_FALSE(go.CanConnectTo(*idle->GetOutputPort("stay"))); // two outputs
    // The connection is made from Idle's side, yet both ends are told: Idle finds its target and
    // Chase's hook count rises to 1. The refused repeat below leaves that count alone.
    EXPECT_TRUE(go.Connect(enter));
    EXPECT_FALSE(go.Connect(enter)); // once
    EXPECT_EQ(idle->transitions[0].trueState, chase.get());
    EXPECT_EQ(chase->hookCalls, 1);
    ASSERT_EQ(enter.GetConnections().size(), 1u);
    EXPECT_EQ(enter.GetConnection(0), &go);

    chase->SetName("Hunt"); // the far end follows a rename
    // A connection stores the far node's name, so a rename has to be carried into it, or a later
    // save would name a node that no longer exists.
    EXPECT_EQ(go.connections()[0].node, "Hunt");

    go.Disconnect(enter);
    EXPECT_EQ(idle->transitions[0].trueState, nullptr);
    EXPECT_FALSE(enter.IsConnected());
    // One call for the connection and one for its removal.
    EXPECT_EQ(chase->hookCalls, 2);

    go.Connect(enter);
    // Removing a node first undoes its connections; otherwise Idle would keep a raw pointer to a
    // state that the graph has let go.
    machine.RemoveNode(*chase);
    EXPECT_EQ(idle->transitions[0].trueState, nullptr);
    // Connections find their nodes by name, so a second Idle would make them ambiguous.
    EXPECT_THROW(machine.AddNode<State>("Idle"), std::invalid_argument);
}

} // namespace

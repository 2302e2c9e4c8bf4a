/*
 * Loads a boss's state machine from JSON and refuses a text that the generic reader would accept
 * with gaps. Load registers the types first, since both the check and the reader look them up by
 * name, then parses the text and searches the tree for unknown type names. Only then does
 * GraphJson build the graph, which is compared with the parsed tree to find actions that got lost
 * and transitions without a decision. A graph is returned only when it also has a start state.
 */
#include "game/bosses/AIGraph.h"

#include "engine/graph/GraphJson.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/ValueTypes.h"
#include "game/bosses/ActiveStateDecision.h"
#include "game/bosses/AttackAction.h"
#include "game/bosses/ChaseAction.h"
#include "game/bosses/EnemyStats.h"
#include "game/bosses/FullHealthDecision.h"
#include "game/bosses/HealthLowerThanDecision.h"
#include "game/bosses/LookDecision.h"
#include "game/bosses/OnHitDecision.h"
#include "game/bosses/PatrolAction.h"
#include "game/bosses/RangeDecision.h"
#include "game/bosses/RotateToChaserAction.h"
#include "game/bosses/ScanDecision.h"
#include "game/bosses/SelectPlayerTransformDecision.h"
#include "game/bosses/TimeOverStateDesition.h"
#include "game/bosses/WalkToPoint.h"

#include <string>

namespace Game::Mission::Boss::AI {

namespace {

// The reader leaves out an object of a type it does not know, so a misspelt action or
// decision would load as nothing and the boss would quietly never do it: refuse it by name.
void CheckTypes(const engine::JsonValue& value) {
    if (value.IsArray()) {
        for (const engine::JsonValue& each : value.AsArray()) {
            CheckTypes(each);
        }
        return;
    }
    // Numbers, strings, booleans and null cannot hold a type name, so the recursion ends here.
    if (!value.IsObject()) {
        return;
    }
    // An object without "$type", or with one that is not a string, passes; its members are still
    // searched. An outer object is tested before its members, so its name is the one reported when
    // both are unknown.
    if (const engine::JsonValue* type = value.Find("$type");
        type != nullptr && type->IsString() &&
        engine::Reflection::Find(type->AsString()) == nullptr) {
        throw engine::GraphLoadError("The boss graph names an unknown type '" + type->AsString() +
                                     "'");
    }
    for (const auto& [key, member] : value.AsObject()) {
        CheckTypes(member);
    }
}

// What was read but could not be kept: an object that is no action or decision where one
// belongs is left out (or left empty) by the reader. The text's lists say what was meant.
void CheckStates(const AIGraph& graph, const engine::JsonValue& text) {
    const engine::JsonValue* nodes = text.Find("nodes");
    // With no node list there is nothing to compare; Load's start state test still follows.
    if (nodes == nullptr || !nodes->IsArray()) {
        return;
    }
    for (const engine::JsonValue& node : nodes->AsArray()) {
        const engine::JsonValue* name = node.Find("name");
        if (name == nullptr || !name->IsString()) {
            continue;
        }
        const auto* state = dynamic_cast<const State*>(graph.FindNode(name->AsString()));
        // Nodes without a name, or whose name does not lead to a State, are passed over.
        if (state == nullptr) {
            continue;
        }
        const engine::JsonValue* actions = node.Find("actions");
        // A missing "actions" entry, or one that is not a list, counts as zero written actions.
        const std::size_t written =
            actions != nullptr && actions->IsArray() ? actions->AsArray().size() : 0;
        // Both kinds of loss are caught: three written actions with two loaded fail on the count,
        // and three loaded with one empty fail in the loop below.
        bool kept = written == state->actions.size();
        for (const std::shared_ptr<Action>& action : state->actions) {
            kept = kept && static_cast<bool>(action);
        }
        if (!kept) {
            throw engine::GraphLoadError("An action of state '" + state->name() +
                                         "' is not an action");
        }
        for (std::size_t i = 0; i < state->transitions.size(); ++i) {
            // The decision pointer alone shows the loss here, so the text is not consulted. The
            // index in the message starts at 0.
            if (!state->transitions[i].decision) {
                throw engine::GraphLoadError("Transition " + std::to_string(i) + " of state '" +
                                             state->name() + "' has no decision");
            }
        }
    }
}

} // namespace

void AIGraph::Reflect(engine::TypeBuilder<AIGraph>& type) {
    // The quoted field name is how the start state is known to reflection, so it has to stay in
    // step with the graph texts.
    type.Name("AIGraph").Base<engine::NodeGraph>().Field("m_StartState", &AIGraph::m_StartState);
}

// A new action or decision must be added to this list, or CheckTypes rejects each graph that names
// it.
void AIGraph::RegisterTypes() {
    engine::RegisterValueTypes();
    engine::Reflection::Register<
        AIGraph, State, State::Connection, State::Transition, EnemyStats, AttackAction, ChaseAction,
        PatrolAction, RotateToChaserAction, WalkToPoint, ActiveStateDecision, FullHealthDecision,
        HealthLowerThanDecision, LookDecision, OnHitDecision, RangeDecision, ScanDecision,
        SelectPlayerTransformDecision, TimeOverStateDesition>();
}

const engine::NodeTypeRegistry& AIGraph::NodeTypes() {
    // Built once on the first call and then shared; the returned reference stays valid for later
    // loads.
    static const engine::NodeTypeRegistry types = [] {
        engine::NodeTypeRegistry registry;
        registry.Add<State>();
        return registry;
    }();
    return types;
}

std::shared_ptr<AIGraph> AIGraph::Load(std::string_view text) {
    RegisterTypes();
    engine::JsonValue parsed;
    try {
        parsed = engine::JsonParser::Parse(text);
    } catch (const engine::JsonParseError& error) {
        // Turned into a GraphLoadError, so callers handle bad syntax like the other load errors
        // and still get the parser's message.
        throw engine::GraphLoadError(std::string("The boss graph does not parse: ") + error.what());
    }
    // Must come before the reader, which would drop an unknown object without a word.
    CheckTypes(parsed);
    auto graph = std::make_shared<AIGraph>();
    // The reader takes the original text; the parsed tree serves only the checks before and after
    // it.
    engine::GraphJson::Read(text, *graph, NodeTypes());
    CheckStates(*graph, parsed);
    // The pointer is empty when no start state was loaded, and a machine would have nowhere to
    // begin.
    if (!graph->m_StartState) {
        throw engine::GraphLoadError("The boss graph has no start state");
    }
    return graph;
}

} // namespace Game::Mission::Boss::AI

#pragma once

#include "engine/core/Reflection.h"
#include "engine/graph/NodeGraph.h"
#include "game/bosses/State.h"

#include <memory>
#include <string_view>

namespace engine {
class NodeTypeRegistry;
}

namespace Game::Mission::Boss::AI {

// A boss's state machine as a graph asset: its states and the one it starts in.
class AIGraph : public engine::NodeGraph {
public:
    // Reads a graph text; throws engine::GraphLoadError naming what is wrong (a misspelt port
    // or state, an unknown action, decision or node type).
    [[nodiscard]] static std::shared_ptr<AIGraph> Load(std::string_view text);
    // The node types a boss graph may hold: states only.
    [[nodiscard]] static const engine::NodeTypeRegistry& NodeTypes();
    // Makes the states, actions, decisions and stats known by name, for the texts.
    static void RegisterTypes();

    std::shared_ptr<State> m_StartState;

    static void Reflect(engine::TypeBuilder<AIGraph>& type);
};

} // namespace Game::Mission::Boss::AI

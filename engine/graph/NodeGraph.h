#pragma once

#include "engine/core/Reflection.h"
#include "engine/graph/GraphNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A graph asset: its nodes, joined through their ports. A game graph type derives from it
// and adds its own fields (they are saved with it).
class NodeGraph {
public:
    NodeGraph() = default;
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;
    virtual ~NodeGraph();

    [[nodiscard]] const std::vector<std::shared_ptr<GraphNode>>& nodes() const { return nodes_; }
    [[nodiscard]] GraphNode* FindNode(std::string_view name) const;

    // Adds a node of type T named `name`; throws std::invalid_argument when the name is taken.
    template <class T> std::shared_ptr<T> AddNode(std::string name) {
        auto node = std::make_shared<T>();
        node->SetName(std::move(name));
        AddNode(node);
        return node;
    }
    void AddNode(const std::shared_ptr<GraphNode>& node);
    // Disconnects the node and removes it.
    void RemoveNode(GraphNode& node);
    void Clear();

    static void Reflect(TypeBuilder<NodeGraph>& type);

private:
    friend class GraphJson;

    std::vector<std::shared_ptr<GraphNode>> nodes_;
};

} // namespace engine

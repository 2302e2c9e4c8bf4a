/*
 * Holds a graph's nodes through shared pointers and keeps each node's back pointer in step: set on
 * adding, reset on removal or clearing, since a node held elsewhere can outlive the graph.
 */
#include "engine/graph/NodeGraph.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void NodeGraph::Reflect(TypeBuilder<NodeGraph>& type) {
    type.Name("engine.graph.NodeGraph").Field("nodes", &NodeGraph::nodes_);
}

NodeGraph::~NodeGraph() {
    Clear();
}

GraphNode* NodeGraph::FindNode(std::string_view name) const {
    for (const auto& node : nodes_) {
        if (node != nullptr && node->name() == name) {
            return node.get();
        }
    }
    return nullptr;
}

void NodeGraph::AddNode(const std::shared_ptr<GraphNode>& node) {
    // The checks come before the first write, so a rejected node and the graph stay as they were.
    if (node == nullptr) {
        throw std::invalid_argument("A graph node can't be null");
    }
    if (node->graph_ != nullptr) {
        throw std::invalid_argument("The node '" + node->name() + "' is in a graph already");
    }
    if (FindNode(node->name()) != nullptr) {
        throw std::invalid_argument("A node named '" + node->name() + "' is in the graph already");
    }
    node->graph_ = this;
    node->BindPorts();
    nodes_.push_back(node);
}

void NodeGraph::RemoveNode(GraphNode& node) {
    if (node.graph_ != this) {
        return;
    }
    node.ClearConnections();
    // Reset before the erase, which may drop the last owner and end the node's life.
    node.graph_ = nullptr;
    std::erase_if(nodes_, [&](const std::shared_ptr<GraphNode>& n) { return n.get() == &node; });
}

void NodeGraph::Clear() {
    // Connections hold their far ends weakly: dropping the nodes needs no hooks.
    for (const auto& node : nodes_) {
        if (node != nullptr) {
            node->graph_ = nullptr;
        }
    }
    nodes_.clear();
}

} // namespace engine

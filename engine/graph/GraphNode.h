#pragma once

#include "engine/core/Reflection.h"
#include "engine/graph/NodePort.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NodeGraph;

// A node of a graph asset: a name unique in its graph and named ports. A node type declares
// its own ports in its constructor (AddInput / AddOutput); data may add more per node
// (AddDynamicInput / AddDynamicOutput). Nodes are held by their graph through shared_ptr.
class GraphNode : public std::enable_shared_from_this<GraphNode> {
public:
    GraphNode() = default;
    GraphNode(const GraphNode& other);
    GraphNode& operator=(const GraphNode& other);
    virtual ~GraphNode() = default;

    [[nodiscard]] const std::string& name() const { return name_; }
    // Renaming keeps the connections: the far ends learn the new name.
    void SetName(std::string name);
    [[nodiscard]] NodeGraph* graph() const { return graph_; }

    [[nodiscard]] const std::vector<NodePort>& ports() const { return ports_; }
    [[nodiscard]] NodePort* GetPort(std::string_view name);
    [[nodiscard]] const NodePort* GetPort(std::string_view name) const;
    [[nodiscard]] NodePort* GetInputPort(std::string_view name);
    [[nodiscard]] NodePort* GetOutputPort(std::string_view name);
    [[nodiscard]] bool HasPort(std::string_view name) const { return GetPort(name) != nullptr; }

    // The port named so, added when missing (an existing port keeps its connections).
    NodePort& AddInput(std::string name, const TypeInfo& valueType);
    NodePort& AddOutput(std::string name, const TypeInfo& valueType);
    NodePort& AddDynamicInput(std::string name, const TypeInfo& valueType);
    NodePort& AddDynamicOutput(std::string name, const TypeInfo& valueType);
    // Disconnects the port, then removes it; false when there is none of that name.
    bool RemovePort(std::string_view name);
    void ClearConnections();

    // Hooks: a connection of one of this node's ports was made (`from` the output, `to` the
    // input; one of them is this node's) or is being removed (`port` is this node's). Loading
    // a graph calls the connect hook for each connection it restores.
    virtual void OnCreateConnection(NodePort& from, NodePort& to);
    virtual void OnRemoveConnection(NodePort& port);
    // The value a port of this node offers; none by default.
    [[nodiscard]] virtual Boxed GetValue(const NodePort& port) const;
    // Called on each node read from a text, before its connections are restored: a node type
    // adds here the ports it declares or derives from its own fields (adding a port that
    // exists keeps it). Hooks must not add or remove ports of other nodes.
    virtual void DeclarePorts();

    static void Reflect(TypeBuilder<GraphNode>& type);

private:
    friend class NodeGraph;
    friend class GraphJson;

    NodePort& Add(std::string name, PortDirection direction, const TypeInfo& type, bool dynamic);
    // Ports read from a text or copied point back at this node.
    void BindPorts();

    std::string name_;
    std::vector<NodePort> ports_;
    NodeGraph* graph_ = nullptr;
};

} // namespace engine

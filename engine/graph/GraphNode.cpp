/*
 * Keeps a node's named ports, and the links other nodes hold to them, in step through renaming,
 * copying and port changes. Ports sit by value in one vector and each carries a raw pointer back
 * to its node, so code that fills or copies that vector has to rebind them. Links are stored on
 * both ends by port name and weak node pointer, which lets the vector grow without breaking them.
 */
#include "engine/graph/GraphNode.h"

#include <algorithm>
#include <utility>

namespace engine {

void GraphNode::Reflect(TypeBuilder<GraphNode>& type) {
    type.Name("engine.graph.GraphNode")
        .Field("name", &GraphNode::name_)
        .Field("ports", &GraphNode::ports_);
}

// A copy stands outside any graph: it has the ports, not the connections.
GraphNode::GraphNode(const GraphNode& other)
    : std::enable_shared_from_this<GraphNode>(other), name_(other.name_), ports_(other.ports_) {
    for (NodePort& port : ports_) {
        port.connections_.clear();
    }
    // The copied ports still carry the source node's address until this runs.
    BindPorts();
}

GraphNode& GraphNode::operator=(const GraphNode& other) {
    if (this != &other) {
        // Far ends drop their records and the hooks run while the old ports still exist;
        // overwriting ports_ first would leave those records pointing at links this node no longer
        // has.
        ClearConnections();
        name_ = other.name_;
        ports_ = other.ports_;
        for (NodePort& port : ports_) {
            port.connections_.clear();
        }
        BindPorts();
    }
    return *this;
}

void GraphNode::SetName(std::string name) {
    for (NodePort& port : ports_) {
        for (NodePort* far : port.GetConnections()) {
            for (PortConnection& back : far->connections_) {
                // Records are matched by node identity and port name, so the old node name plays
                // no part.
                if (back.port == port.name_ && back.target.lock().get() == this) {
                    back.node = name;
                }
            }
        }
    }
    name_ = std::move(name);
}

NodePort* GraphNode::GetPort(std::string_view name) {
    for (NodePort& port : ports_) {
        if (port.name_ == name) {
            return &port;
        }
    }
    return nullptr;
}

const NodePort* GraphNode::GetPort(std::string_view name) const {
    return const_cast<GraphNode*>(this)->GetPort(name);
}

NodePort* GraphNode::GetInputPort(std::string_view name) {
    NodePort* port = GetPort(name);
    return port != nullptr && port->IsInput() ? port : nullptr;
}

NodePort* GraphNode::GetOutputPort(std::string_view name) {
    NodePort* port = GetPort(name);
    return port != nullptr && port->IsOutput() ? port : nullptr;
}

NodePort& GraphNode::Add(std::string name, PortDirection direction, const TypeInfo& type,
                         bool dynamic) {
    // An existing port wins: the direction, type and dynamic flag passed in are ignored. Adding a
    // new one may move the vector, which invalidates port pointers and references taken earlier.
    if (NodePort* existing = GetPort(name)) {
        return *existing;
    }
    NodePort& port = ports_.emplace_back(std::move(name), direction, type.Name(), dynamic);
    port.node_ = this;
    return port;
}

NodePort& GraphNode::AddInput(std::string name, const TypeInfo& valueType) {
    return Add(std::move(name), PortDirection::Input, valueType, false);
}

NodePort& GraphNode::AddOutput(std::string name, const TypeInfo& valueType) {
    return Add(std::move(name), PortDirection::Output, valueType, false);
}

NodePort& GraphNode::AddDynamicInput(std::string name, const TypeInfo& valueType) {
    return Add(std::move(name), PortDirection::Input, valueType, true);
}

NodePort& GraphNode::AddDynamicOutput(std::string name, const TypeInfo& valueType) {
    return Add(std::move(name), PortDirection::Output, valueType, true);
}

bool GraphNode::RemovePort(std::string_view name) {
    NodePort* port = GetPort(name);
    if (port == nullptr) {
        return false;
    }
    port->ClearConnections();
    // The hooks may have changed the list: find the port again.
    std::erase_if(ports_, [&](const NodePort& p) { return p.name_ == name; });
    return true;
}

void GraphNode::ClearConnections() {
    // Disconnecting runs hooks that may add or remove ports, so walk a copy of the names and look
    // each one up again.
    std::vector<std::string> names;
    for (const NodePort& port : ports_) {
        names.push_back(port.name_);
    }
    for (const std::string& name : names) {
        if (NodePort* port = GetPort(name)) {
            port->ClearConnections();
        }
    }
}

void GraphNode::OnCreateConnection(NodePort&, NodePort&) {}

void GraphNode::OnRemoveConnection(NodePort&) {}

Boxed GraphNode::GetValue(const NodePort&) const {
    return {};
}

void GraphNode::DeclarePorts() {}

void GraphNode::BindPorts() {
    for (NodePort& port : ports_) {
        port.node_ = this;
    }
}

} // namespace engine

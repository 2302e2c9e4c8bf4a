/*
 * Joins and parts ports, keeping one record on each end. Connecting checks that the ports fit,
 * writes both records and then calls the node hooks; disconnecting erases both records first, so
 * its hooks also run with both ends already updated. A record names its far port and holds the far
 * node weakly, so each use resolves the port afresh and may find it gone.
 */
#include "engine/graph/NodePort.h"

#include "engine/graph/GraphNode.h"

#include <algorithm>
#include <utility>

namespace engine {

void Reflect(TypeBuilder<PortDirection>& type) {
    type.Name("engine.graph.PortDirection")
        .Value("Input", PortDirection::Input)
        .Value("Output", PortDirection::Output);
}

void PortConnection::Reflect(TypeBuilder<PortConnection>& type) {
    type.Name("engine.graph.PortConnection")
        .ValueType()
        .Field("node", &PortConnection::node)
        .Field("port", &PortConnection::port);
}

void NodePort::Reflect(TypeBuilder<NodePort>& type) {
    type.Name("engine.graph.NodePort")
        .ValueType()
        .Field("name", &NodePort::name_)
        .Field("direction", &NodePort::direction_)
        .Field("type", &NodePort::valueType_)
        .Field("dynamic", &NodePort::dynamic_)
        .Field("connections", &NodePort::connections_);
}

bool PortTypesRelated(const TypeInfo& a, const TypeInfo& b) {
    // Either direction will do, so an output declared as a base type may feed an input of a
    // derived type; a match doesn't promise that a given value fits.
    return a.IsAssignableTo(b) || b.IsAssignableTo(a);
}

NodePort::NodePort(std::string name, PortDirection direction, std::string valueType, bool dynamic)
    : name_(std::move(name)), direction_(direction), valueType_(std::move(valueType)),
      dynamic_(dynamic) {}

const TypeInfo* NodePort::valueType() const {
    return Reflection::Find(valueType_);
}

NodePort* NodePort::GetConnection(std::size_t index) const {
    if (index >= connections_.size()) {
        return nullptr;
    }
    const PortConnection& connection = connections_[index];
    std::shared_ptr<GraphNode> target = connection.target.lock();
    return target != nullptr ? target->GetPort(connection.port) : nullptr;
}

std::vector<NodePort*> NodePort::GetConnections() const {
    std::vector<NodePort*> ports;
    ports.reserve(connections_.size());
    for (std::size_t i = 0; i < connections_.size(); ++i) {
        // Ends that no longer resolve are left out: with three records and one dead node the
        // result holds two, so its indices needn't match those of GetConnection.
        if (NodePort* port = GetConnection(i)) {
            ports.push_back(port);
        }
    }
    return ports;
}

GraphNode* NodePort::FirstConnectedNode() const {
    for (const PortConnection& connection : connections_) {
        if (std::shared_ptr<GraphNode> target = connection.target.lock()) {
            return target.get();
        }
    }
    return nullptr;
}

bool NodePort::IsConnectedTo(const NodePort& other) const {
    return std::any_of(connections_.begin(), connections_.end(), [&](const PortConnection& c) {
        // An expired target locks to null, which would equal the node of an unattached port
        // without this check.
        return c.port == other.name_ && other.node_ != nullptr &&
               c.target.lock().get() == other.node_;
    });
}

bool NodePort::CanConnectTo(const NodePort& other) const {
    if (&other == this || node_ == nullptr || other.node_ == nullptr ||
        direction_ == other.direction_ || node_->graph() != other.node_->graph()) {
        return false;
    }
    const TypeInfo* mine = valueType();
    const TypeInfo* theirs = other.valueType();
    return mine != nullptr && theirs != nullptr && PortTypesRelated(*mine, *theirs);
}

void NodePort::Link(NodePort& other) {
    // Needs a node owned by a shared_ptr; otherwise weak_from_this is empty and the record never
    // resolves.
    connections_.push_back({other.node_->name(), other.name_, other.node_->weak_from_this()});
}

void NodePort::Unlink(const NodePort& other) {
    std::erase_if(connections_, [&](const PortConnection& c) {
        return c.port == other.name_ && c.target.lock().get() == other.node_;
    });
}

bool NodePort::Connect(NodePort& other) {
    if (!CanConnectTo(other) || IsConnectedTo(other)) {
        return false;
    }
    Link(other);
    other.Link(*this);
    NodePort& from = IsOutput() ? *this : other;
    NodePort& to = IsOutput() ? other : *this;
    GraphNode* fromNode = from.node_;
    GraphNode* toNode = to.node_;
    fromNode->OnCreateConnection(from, to);
    // Two ports of one node may be joined, and then its hook runs once.
    if (toNode != fromNode) {
        toNode->OnCreateConnection(from, to);
    }
    return true;
}

void NodePort::Disconnect(NodePort& other) {
    // A record on either side is enough to go on, so a one-sided link is cleared too.
    if (!IsConnectedTo(other) && !other.IsConnectedTo(*this)) {
        return;
    }
    Unlink(other);
    other.Unlink(*this);
    GraphNode* mine = node_;
    GraphNode* theirs = other.node_;
    // This hook takes one port, so a link within one node calls it twice, once for each end.
    mine->OnRemoveConnection(*this);
    theirs->OnRemoveConnection(other);
}

void NodePort::ClearConnections() {
    // GetConnections returns a separate list, since Disconnect erases from connections_ as the
    // loop runs.
    for (NodePort* other : GetConnections()) {
        Disconnect(*other);
    }
    connections_.clear(); // ends whose node is gone
}

} // namespace engine

#pragma once

#include "engine/core/Reflection.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GraphNode;

enum class PortDirection { Input, Output };
void Reflect(TypeBuilder<PortDirection>& type);

// The far end of a connection, kept by node and port name (as saved) and, once resolved, by
// the node itself.
struct PortConnection {
    std::string node;
    std::string port;
    std::weak_ptr<GraphNode> target; // not saved

    static void Reflect(TypeBuilder<PortConnection>& type);
};

// A named port of a node. Its value type is a reflected type by name; connections join an
// output to an input whose value types are the same or one derives from the other. A port
// lives inside its node, so it is reached through the node, never kept.
class NodePort {
public:
    NodePort() = default;
    NodePort(std::string name, PortDirection direction, std::string valueType, bool dynamic);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] PortDirection direction() const { return direction_; }
    [[nodiscard]] bool IsInput() const { return direction_ == PortDirection::Input; }
    [[nodiscard]] bool IsOutput() const { return direction_ == PortDirection::Output; }
    // Added from data (per node), rather than declared by the node's type.
    [[nodiscard]] bool IsDynamic() const { return dynamic_; }
    [[nodiscard]] const std::string& valueTypeName() const { return valueType_; }
    // Null when no reflected type has that name.
    [[nodiscard]] const TypeInfo* valueType() const;
    [[nodiscard]] GraphNode* node() const { return node_; }

    [[nodiscard]] std::size_t ConnectionCount() const { return connections_.size(); }
    [[nodiscard]] bool IsConnected() const { return !connections_.empty(); }
    [[nodiscard]] const std::vector<PortConnection>& connections() const { return connections_; }
    // The port at the far end of connection i; null when its node is gone.
    [[nodiscard]] NodePort* GetConnection(std::size_t index) const;
    // Every connected port, in connection order.
    [[nodiscard]] std::vector<NodePort*> GetConnections() const;
    // The node of the first connection; null when unconnected.
    [[nodiscard]] GraphNode* FirstConnectedNode() const;
    [[nodiscard]] bool IsConnectedTo(const NodePort& other) const;

    // An output and an input of related value types, on two nodes of one graph or none.
    [[nodiscard]] bool CanConnectTo(const NodePort& other) const;
    // Joins the two ports and calls both nodes' connect hook; false (nothing changed) when
    // they cannot be joined or already are.
    bool Connect(NodePort& other);
    // Parts the two ports and calls both nodes' disconnect hook.
    void Disconnect(NodePort& other);
    void ClearConnections();

    static void Reflect(TypeBuilder<NodePort>& type);

private:
    friend class GraphNode;
    friend class GraphJson;

    void Link(NodePort& other);
    void Unlink(const NodePort& other);

    std::string name_;
    PortDirection direction_ = PortDirection::Input;
    std::string valueType_;
    bool dynamic_ = false;
    std::vector<PortConnection> connections_;
    GraphNode* node_ = nullptr; // the node that holds this port
};

// True when values of the two named types may flow along a connection.
[[nodiscard]] bool PortTypesRelated(const TypeInfo& a, const TypeInfo& b);

} // namespace engine

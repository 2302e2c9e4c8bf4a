/*
 * Turns a node graph into JSON text and reads such text back into a graph the caller owns. Both
 * directions go through a wrapper document that puts the node list ahead of the graph's own
 * fields. Reading refuses types outside the registry, then builds the nodes, checks them, binds
 * their ports, resolves connections from names to nodes, adds missing return links and last runs
 * the connection hooks. A failure once the graph has been cleared leaves it empty.
 */
#include "engine/graph/GraphJson.h"

#include "engine/graph/NodeGraph.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"
#include "engine/serial/ObjectLayout.h"
#include "engine/serial/ObjectSerializer.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// Compares addresses, so a type matches only through the very TypeInfo object that was registered.
bool NodeTypeRegistry::Contains(const TypeInfo& type) const {
    return std::find(types_.begin(), types_.end(), &type) != types_.end();
}

namespace {

// A graph text as the serializer takes it: the nodes before the graph's own fields, so that
// those may name nodes by "$ref" whatever order the graph type declares its fields in.
struct GraphDocument {
    std::vector<std::shared_ptr<GraphNode>> nodes;
    std::shared_ptr<NodeGraph> graph; // the caller's graph, not owned: read in place

    // ReadGraph builds its document with these two keys and WriteGraph looks them up, so the names
    // must agree in all three places.
    static void Reflect(TypeBuilder<GraphDocument>& type) {
        type.Name("engine.graph.GraphDocument")
            .Field("nodes", &GraphDocument::nodes)
            .Field("graph", &GraphDocument::graph);
    }
};

std::shared_ptr<NodeGraph> NotOwned(NodeGraph& graph) {
    // Shares ownership with an empty pointer: the result is non-null but deletes nothing, so the
    // graph must outlive it.
    return std::shared_ptr<NodeGraph>(std::shared_ptr<NodeGraph>(), &graph);
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string PortName(const GraphNode& node, const NodePort& port) {
    return "port " + Quoted(port.name()) + " of node " + Quoted(node.name());
}

// Every node read, named uniquely, of a type the registry takes, its ports bound.
void CheckNodes(NodeGraph& graph, const std::vector<std::shared_ptr<GraphNode>>& nodes,
                const NodeTypeRegistry& types, const std::vector<std::string>& warnings) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::shared_ptr<GraphNode>& node = nodes[i];
        if (node == nullptr) {
            // A null node carries no reason itself, so the serializer's first warning stands in
            // for one.
            std::string why = warnings.empty() ? std::string("null") : warnings.front();
            throw GraphLoadError("Graph node " + std::to_string(i) + " could not be built: " + why);
        }
        // Looks at the type really built, which also covers elements the early check in ReadGraph
        // passed over for lack of a "$type" string.
        const TypeInfo* type = Reflection::FindByCppType(typeid(*node));
        if (type == nullptr || !types.Contains(*type)) {
            throw GraphLoadError("Graph node " + Quoted(node->name()) + " is of type " +
                                 Quoted(type != nullptr ? type->Name() : "?") +
                                 ", which this graph does not take");
        }
        // Connections name their far node by text, so a repeated name would leave the target
        // ambiguous; port names below follow the same rule within one node.
        if (!names.insert(node->name()).second) {
            throw GraphLoadError("Two graph nodes are named " + Quoted(node->name()));
        }
        if (node->graph() != nullptr && node->graph() != &graph) {
            throw GraphLoadError("Graph node " + Quoted(node->name()) + " is in another graph");
        }
        std::set<std::string> ports;
        for (const NodePort& port : node->ports()) {
            if (!ports.insert(port.name()).second) {
                throw GraphLoadError("Two ports of node " + Quoted(node->name()) + " are named " +
                                     Quoted(port.name()));
            }
        }
    }
}

// The far end of one connection as the text names it, checked.
std::shared_ptr<GraphNode> Resolve(const NodeGraph& graph, const GraphNode& node,
                                   const NodePort& port, const PortConnection& connection) {
    GraphNode* target = graph.FindNode(connection.node);
    if (target == nullptr) {
        throw GraphLoadError("The " + PortName(node, port) + " connects to a missing node " +
                             Quoted(connection.node));
    }
    const NodePort* far = target->GetPort(connection.port);
    if (far == nullptr) {
        throw GraphLoadError("The " + PortName(node, port) + " connects to a missing port " +
                             Quoted(connection.port) + " of node " + Quoted(connection.node));
    }
    if (far->direction() == port.direction() || far == &port) {
        throw GraphLoadError("The " + PortName(node, port) + " connects to the " +
                             PortName(*target, *far) + ", which is not an " +
                             (port.IsOutput() ? "input" : "output"));
    }
    // Both ends are tested here because the type comparison below dereferences both; the message
    // names the end whose type is unknown.
    for (const NodePort* side : {&port, far}) {
        if (side->valueType() == nullptr) {
            const GraphNode& owner = side == &port ? node : *target;
            throw GraphLoadError("The " + PortName(owner, *side) + " has an unknown type " +
                                 Quoted(side->valueTypeName()));
        }
    }
    if (!PortTypesRelated(*port.valueType(), *far->valueType())) {
        throw GraphLoadError("The " + PortName(node, port) + " (" + port.valueTypeName() +
                             ") can't connect to the " + PortName(*target, *far) + " (" +
                             far->valueTypeName() + ")");
    }
    return target->shared_from_this();
}

} // namespace

void GraphJson::ReadGraph(std::string_view text, NodeGraph& graph, const NodeTypeRegistry& types) {
    const TypeInfo* type = Reflection::FindByCppType(typeid(graph));
    if (type == nullptr) {
        throw GraphLoadError("The graph's type is not reflected");
    }
    JsonValue tree;
    try {
        tree = JsonParser::Parse(text);
    } catch (const JsonParseError& error) {
        throw GraphLoadError(std::string("The graph text does not parse: ") + error.what());
    }
    if (!tree.IsObject()) {
        throw GraphLoadError("The graph text is not an object");
    }
    JsonObject fields = tree.AsObject();
    // A text without "nodes" counts as a graph with an empty list.
    JsonValue nodes = JsonArray{};
    if (JsonValue* list = fields.Find("nodes")) {
        nodes = std::move(*list);
    }
    // Moving the list out leaves its member behind; dropped here, it can't be read again as a
    // field of the graph.
    std::erase_if(fields.Members(), [](const JsonMember& m) { return m.first == "nodes"; });
    // Types outside the registry are refused before anything is built from them.
    if (nodes.IsArray()) {
        for (const JsonValue& element : nodes.AsArray()) {
            const JsonValue* named = element.Find("$type");
            if (named == nullptr || !named->IsString()) {
                continue;
            }
            const TypeInfo* nodeType = Reflection::Find(named->AsString());
            if (nodeType == nullptr || !types.Contains(*nodeType)) {
                const JsonValue* name = element.Find("name");
                throw GraphLoadError(
                    "Graph node " +
                    Quoted(name != nullptr && name->IsString() ? name->AsString() : "?") +
                    " is of type " + Quoted(named->AsString()) +
                    ", which this graph does not take");
            }
        }
    }
    // The caller's object decides the graph type, whatever the text says, since the fields are
    // read into that object.
    fields.Set("$type", type->Name());
    // For example, {"start": ..., "nodes": [...]} becomes {"nodes": [...], "graph": {"start":
    // ...}}, with "$type" added to the inner object.
    JsonObject document;
    document.Add("nodes", std::move(nodes));
    document.Add("graph", std::move(fields));

    // Up to here a failure leaves the caller's graph as it was; from here on the catch below
    // empties it.
    graph.Clear();
    try {
        ObjectSerializer serializer;
        GraphDocument read;
        read.graph = NotOwned(graph);
        // A changed pointer means the serializer put another object in place of the caller's
        // graph, so the result would be lost with the local document.
        if (!serializer.Read(JsonValue(std::move(document)), read) || read.graph.get() != &graph) {
            const auto& warnings = serializer.Warnings();
            throw GraphLoadError("The graph could not be read" +
                                 (warnings.empty() ? std::string() : ": " + warnings.front()));
        }
        graph.nodes_ = std::move(read.nodes);
        CheckNodes(graph, graph.nodes_, types, serializer.Warnings());
        for (const auto& node : graph.nodes_) {
            // All nodes get their ports before any connection is resolved, since one may name a
            // node further down the list.
            node->graph_ = &graph;
            node->BindPorts();
            node->DeclarePorts();
        }
        // Each end as the text names it, then the other end where the text left it out.
        for (const auto& node : graph.nodes_) {
            for (NodePort& port : node->ports_) {
                for (PortConnection& connection : port.connections_) {
                    connection.target = Resolve(graph, *node, port, connection);
                }
            }
        }
        for (const auto& node : graph.nodes_) {
            for (NodePort& port : node->ports_) {
                for (NodePort* far : port.GetConnections()) {
                    // If only A's output names B's input, B's input gains the link to A here; if
                    // both name each other, nothing is added twice.
                    if (!far->IsConnectedTo(port)) {
                        far->Link(port);
                    }
                }
            }
        }
        // Hooks, once per connection, with the ports found again by name: a hook may add
        // ports to its own node.
        std::vector<std::pair<std::shared_ptr<GraphNode>, std::string>> outputs;
        for (const auto& node : graph.nodes_) {
            for (const NodePort& port : node->ports_) {
                // Each connection has one output end, so visiting outputs alone meets it once.
                if (port.IsOutput()) {
                    outputs.emplace_back(node, port.name());
                }
            }
        }
        for (const auto& [node, name] : outputs) {
            const NodePort* port = node->GetPort(name);
            // A copy, because a hook may change the port's own list while this loop runs.
            const std::vector<PortConnection> connections =
                port != nullptr ? port->connections() : std::vector<PortConnection>{};
            for (const PortConnection& connection : connections) {
                std::shared_ptr<GraphNode> target = connection.target.lock();
                NodePort* from = node->GetPort(name);
                NodePort* to = target != nullptr ? target->GetPort(connection.port) : nullptr;
                // An earlier hook may have removed the node or port; that connection is passed
                // over.
                if (from == nullptr || to == nullptr) {
                    continue;
                }
                node->OnCreateConnection(*from, *to);
                // A node wired to itself gets a single call. Otherwise the ports are looked up
                // again, as the first hook may have moved them in memory.
                if (target != node) {
                    from = node->GetPort(name);
                    to = target->GetPort(connection.port);
                    if (from != nullptr && to != nullptr) {
                        target->OnCreateConnection(*from, *to);
                    }
                }
            }
        }
    } catch (...) {
        // Covers exceptions of every kind, those from hooks included, so no half-linked graph
        // reaches the caller; the same exception goes on.
        graph.Clear();
        throw;
    }
}

std::string GraphJson::WriteGraph(const NodeGraph& graph) {
    const TypeInfo* type = Reflection::FindByCppType(typeid(graph));
    if (type == nullptr) {
        throw SerializeError("The graph's type is not reflected");
    }
    GraphDocument document;
    document.nodes = graph.nodes_;
    // The cast is needed because the wrapper's field is non-const, as reading fills the graph
    // through it.
    document.graph = NotOwned(const_cast<NodeGraph&>(graph));
    ObjectSerializer serializer;
    JsonValue written = serializer.Write(document);
    // The graph's own fields after the nodes, which it refers to.
    JsonObject out;
    out.Add("nodes", std::move(*written.AsObject().Find("nodes")));
    for (JsonMember& member : written.AsObject().Find("graph")->AsObject().Members()) {
        // A field named "nodes" would clash with the list already added. Metadata stays out of the
        // text; ReadGraph sets "$type" itself.
        if (member.first != "nodes" && !ObjectLayout::IsMetadataKey(member.first)) {
            out.Add(member.first, std::move(member.second));
        }
    }
    return JsonPrinter::Print(JsonValue(std::move(out)));
}

} // namespace engine

#pragma once

#include "engine/core/Reflection.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NodeGraph;

class GraphLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The node types a graph text may hold: a closed list, so that a text names nothing else.
class NodeTypeRegistry {
public:
    template <class T> NodeTypeRegistry& Add() {
        types_.push_back(&Reflection::Of<T>());
        return *this;
    }
    [[nodiscard]] bool Contains(const TypeInfo& type) const;

private:
    std::vector<const TypeInfo*> types_;
};

// Graph assets as JSON texts of the object serializer: nodes with their ports and
// connections by name, shared data assets written once and referred to by "$ref".
class GraphJson {
public:
    // Reads `text` into `graph` (its nodes replaced), restores the connections and calls the
    // nodes' connect hooks. Throws GraphLoadError naming the fault, and leaves the graph
    // empty: a text that does not parse, a node that could not be built or whose type is not
    // in `types`, two nodes of one name, a connection to a missing node or port, or between
    // ports that cannot join. Data types the nodes refer to are registered by the caller.
    template <class G>
    static void Read(std::string_view text, G& graph, const NodeTypeRegistry& types) {
        static_cast<void>(Reflection::Of<G>());
        ReadGraph(text, graph, types);
    }
    template <class G> [[nodiscard]] static std::string Write(const G& graph) {
        static_cast<void>(Reflection::Of<G>());
        return WriteGraph(graph);
    }

private:
    // The graph's dynamic type must be known to the reflection registry.
    static void ReadGraph(std::string_view text, NodeGraph& graph, const NodeTypeRegistry& types);
    [[nodiscard]] static std::string WriteGraph(const NodeGraph& graph);
};

} // namespace engine

/*
 * Turns a JSON list of road nodes into a RoadMap. The text is parsed, each entry becomes a Node
 * object under a template root, the links are resolved from indices to pointers, and
 * RoadMapPreprocessor cures the nodes and produces the points that fill the map. Registration only
 * stores the conversion functions, so the node texts have to be available when a map is loaded,
 * not when RegisterRoadMaps runs.
 */
#include "content/scenes/RoadMaps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonValue.h"
#include "game/city/Node.h"
#include "game/city/RoadMap.h"
#include "game/city/RoadMapPreprocessor.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace content::scenes {

namespace {

using Game::Traffic::Node;

// Missing keys and values of another type both give the fallback, so callers can pass the result
// of Find without checking it.
float Number(const engine::JsonValue* value, float fallback) {
    return value != nullptr && value->IsNumber() ? static_cast<float>(value->AsNumber()) : fallback;
}

// Nodes under a template root, out of every scene, so nothing of theirs runs.
std::vector<Node*> ReadNodes(const engine::JsonValue& list, engine::GameObject& root,
                             std::string_view path) {
    std::vector<Node*> nodes;
    const auto& entries = list.AsArray();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        engine::GameObject* object = engine::GameObject::Create("Node" + std::to_string(i));
        object->transform()->SetParent(root.transform(), false);
        const engine::JsonValue* point = entries[i].Find("Point");
        // Set after parenting and as a world position, so the authored coordinates hold whatever
        // the root's own transform is.
        object->transform()->SetPosition({Number(point ? point->Find("x") : nullptr, 0.0f),
                                          Number(point ? point->Find("y") : nullptr, 0.0f),
                                          Number(point ? point->Find("z") : nullptr, 0.0f)});
        Node* node = object->AddComponent<Node>();
        // The cast drops any fraction, so 2.7 becomes 2; a missing count means one line.
        node->LineCount = static_cast<int>(Number(entries[i].Find("LineCount"), 1.0f));
        // A node without a limit gets infinity, which compares as higher than any finite speed.
        node->SpeedLimit =
            Number(entries[i].Find("SpeedLimit"), std::numeric_limits<float>::infinity());
        nodes.push_back(node);
    }
    // Links need a second pass because a node may link to one later in the list. Nodes were pushed
    // in entry order, so nodes[i] belongs to entries[i].
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::JsonValue* links = entries[i].Find("NodeLinks");
        if (links == nullptr || !links->IsArray()) {
            continue;
        }
        for (const engine::JsonValue& link : links->AsArray()) {
            const float index = Number(link.Find("Link"), -1.0f);
            // The negated test also catches NaN, and a missing "Link" arrives as -1. With 5 nodes,
            // 4 is accepted while 5 and 2.5 are rejected; a bad link is dropped alone and the node
            // keeps its others.
            if (!(index >= 0.0f) || index >= static_cast<float>(nodes.size()) ||
                index != std::floor(index)) {
                engine::Log::Error(std::string(path) + ": node " + std::to_string(i) +
                                   " links to no node");
                continue;
            }
            nodes[i]->NodeLinks.push_back({nodes[static_cast<std::size_t>(index)],
                                           Number(link.Find("SpacerLineWidth"), 0.0f)});
        }
    }
    return nodes;
}

} // namespace

// The result is never null: each failure returns the empty map made first. The template root is
// created only after the checks, so a bad list leaves no objects behind.
std::shared_ptr<RoadMap> ConvertRoadNodes(std::string_view nodesPath) {
    auto map = std::make_shared<RoadMap>();
    const engine::TextAsset* text = engine::Resources::LoadText(nodesPath);
    if (text == nullptr) {
        engine::Log::Error("No road nodes at " + std::string(nodesPath));
        return map;
    }
    engine::JsonValue root;
    try {
        root = engine::JsonParser::Parse(text->text);
    } catch (const engine::JsonParseError& error) {
        engine::Log::Error(std::string(nodesPath) + ": " + error.what());
        return map;
    }
    const engine::JsonValue* list = root.Find("Nodes");
    if (list == nullptr || !list->IsArray()) {
        engine::Log::Error(std::string(nodesPath) + ": no \"Nodes\" list");
        return map;
    }
    engine::GameObject* holder = engine::World::Current().CreateTemplate(std::string(nodesPath));
    const std::vector<Node*> nodes = ReadNodes(*list, *holder, nodesPath);
    // Curing comes before the points are built, so that they are made from the cured nodes. The
    // vector is const: the nodes can change, but not which ones are listed.
    RoadMapPreprocessor::CureNodes(nodes);
    auto* converter = holder->AddComponent<RoadMapPreprocessor>();
    // Each point is moved into the map, so the list being walked is not to be read afterwards.
    for (RoadMapPoint& point : converter->PrebuildRoadPoints(&nodes)) {
        map->Add(std::move(point));
    }
    return map;
}

void RegisterRoadMaps() {
    engine::Resources::AddData(RoadMapCarsPath, [] { return ConvertRoadNodes(CarNodesPath); });
    engine::Resources::AddData(RoadMapPedestrianPath,
                               [] { return ConvertRoadNodes(PedestrianNodesPath); });
}

} // namespace content::scenes

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

#include <limits>
#include <vector>

namespace Game::Traffic {

class Node;

// An authored link to another node, with the median width on that side.
struct NodeLink {
    engine::Ptr<Node> Link;
    float SpacerLineWidth = 0.0f;
};

// An authored road point in the scene; the road-map conversion turns nodes into map points.
class Node : public engine::Component {
public:
    // The target of every link, in order.
    [[nodiscard]] std::vector<Node*> GetLinkedNodesList() const;
    // The spacer of the first link to toNode, else 0.
    [[nodiscard]] float GetSpaceLineWidthToNode(const Node* toNode) const;

    int LineCount = 1;
    // km/h; infinity means no limit.
    float SpeedLimit = std::numeric_limits<float>::infinity();
    float DebugSize = 10.0f;
    engine::Color DebugColor{1.0f, 1.0f, 0.0f, 0.5f};
    // The older form of the links, read by nothing now.
    std::vector<engine::Ptr<Node>> Links;
    std::vector<NodeLink> NodeLinks;
};

// Look-ups over authored links.
struct NodeHelper {
    // The first link to node in list, else null.
    [[nodiscard]] static const NodeLink* FindLink(const std::vector<NodeLink>& list,
                                                  const Node* node);
};

} // namespace Game::Traffic

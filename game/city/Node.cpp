/*
 * Searches authored links in order; the first match decides, and a node without one counts as
 * having no spacer.
 */
#include "game/city/Node.h"

namespace Game::Traffic {

std::vector<Node*> Node::GetLinkedNodesList() const {
    std::vector<Node*> nodes;
    nodes.reserve(NodeLinks.size());
    // An empty link still adds a null, so indexes match NodeLinks.
    for (const NodeLink& link : NodeLinks) {
        nodes.push_back(link.Link.get());
    }
    return nodes;
}

float Node::GetSpaceLineWidthToNode(const Node* toNode) const {
    const NodeLink* link = NodeHelper::FindLink(NodeLinks, toNode);
    return link != nullptr ? link->SpacerLineWidth : 0.0f;
}

const NodeLink* NodeHelper::FindLink(const std::vector<NodeLink>& list, const Node* node) {
    for (const NodeLink& link : list) {
        if (link.Link.get() == node) {
            return &link;
        }
    }
    return nullptr;
}

} // namespace Game::Traffic

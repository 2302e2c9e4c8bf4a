#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>

namespace engine {
class Transform;
}
namespace UI::Prefabs::Statistics {
class TransformerStatColor;
}

// Next to the transformer drawer: the colour asset, the parent of the slice labels and the
// parent of the slices.
class TransformerStatiscticPanel : public engine::Component {
public:
    std::shared_ptr<UI::Prefabs::Statistics::TransformerStatColor> Color;
    engine::Ptr<engine::Transform> NamesPanel;
    engine::Ptr<engine::Transform> Diagramma;
};

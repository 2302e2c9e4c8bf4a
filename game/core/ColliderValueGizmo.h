#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>

namespace engine {
class Collider;
class Mesh;
} // namespace engine

// Editor view aid, when selected: a mesh drawn over a collider's bounds. There is no editor
// view here, so it only says what it would draw.
class ColliderValueGizmo : public engine::Component {
public:
    struct Draw {
        std::shared_ptr<engine::Mesh> mesh;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
        engine::Color color;
    };

    // At the centre of the collider's bounds with its rotation, scaled by the box size for a
    // box collider and unscaled for a mesh collider; nothing for other shapes or missing
    // settings.
    [[nodiscard]] std::optional<Draw> SelectedGizmo() const;

    std::shared_ptr<engine::Mesh> mesh;
    engine::Ptr<engine::Collider> collider;
    engine::Color Color = engine::Color::white;
};

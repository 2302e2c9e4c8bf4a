#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <vector>

// Editor view aid: shows every box collider below its object as a solid box. There is no
// editor view here, so it only says what it would draw.
class DrawAllBoxColliders : public engine::Component {
public:
    struct Box {
        engine::Matrix4x4 placement; // the collider's object
        engine::Vector3 center;      // in the collider's own space
        engine::Vector3 size;
        engine::Color color;
    };

    // Empty unless m_Draw is set.
    [[nodiscard]] std::vector<Box> GizmoBoxes() const;

    engine::Color m_Color = engine::Color::white;
    bool m_Draw = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// A copy of the graphic drawn behind it, offset by effectDistance.
class Shadow : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

// Four shadows around the graphic: an outline.
class Outline : public Shadow {};

} // namespace engine::ui

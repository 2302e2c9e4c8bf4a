#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <optional>

namespace engine {
class Renderer;
class SpriteRenderer;
} // namespace engine

// The pulsing ring of a highlighted map mark: its material's "_Progress" runs from 0 to 1 on
// unscaled time, and its "_Color" follows the control sprite's when there is one.
class CircleHighlight : public engine::Component {
public:
    void Update() override;

    engine::Ptr<engine::Renderer> m_Renderer;
    engine::Ptr<engine::SpriteRenderer> m_ControlSpriteRender;
    float m_Speed = 1.0f;

private:
    // Made on first use.
    std::optional<engine::MaterialPropertyBlock> m_PropertyBlock;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/city/IGPSRenderer.h"

namespace engine {
class LineRenderer;
}

namespace Game::GPS {

// Draws a route as a line through its positions; no route empties the line.
class SimpleGPSRenderer : public engine::Component, public IGPSRenderer {
public:
    void Awake() override;
    void SetPositions(const std::vector<engine::Vector3>* positions) override;

    engine::Ptr<engine::LineRenderer> lineRenderer;
};

} // namespace Game::GPS

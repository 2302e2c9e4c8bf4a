/*
 * Passes a route's positions to the LineRenderer on the same object, and does nothing while there
 * is none.
 */
#include "game/city/SimpleGPSRenderer.h"

#include "engine/render/LineRenderer.h"

namespace Game::GPS {

void SimpleGPSRenderer::Awake() {
    lineRenderer = GetComponent<engine::LineRenderer>();
}

void SimpleGPSRenderer::SetPositions(const std::vector<engine::Vector3>* positions) {
    // Looked up again in case a route arrives before Awake has run.
    if (!lineRenderer) {
        lineRenderer = GetComponent<engine::LineRenderer>();
    }
    if (!lineRenderer) {
        return;
    }
    if (positions == nullptr) {
        lineRenderer->SetPositionCount(0);
        return;
    }
    // The count is set first, so the line has room for the positions that follow.
    lineRenderer->SetPositionCount(static_cast<int>(positions->size()));
    lineRenderer->SetPositions(*positions);
}

} // namespace Game::GPS

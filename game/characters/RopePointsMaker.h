#pragma once

#include "engine/math/Vector3.h"
#include "game/characters/CPoint.h"

#include <vector>

namespace RopeNamespace {

// Builds the rope's shrinking spiral along z and its straightening towards the axis.
class RopePointsMaker : public std::vector<CPoint> {
public:
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
        : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz) {}

    // The spiral over the first maxL metres, then straight on to `distance`.
    const std::vector<engine::Vector3>& CreateCurve(float distance);
    // The stored spiral with every radius shrunk by `progress`.
    [[nodiscard]] std::vector<engine::Vector3> straighteningPoints(float progress) const;

    float distance = 0.0f;
    float phiSpeed = 0.0f;
    float maxR = 0.0f;
    float maxL = 0.0f;
    float dz = 0.0f;
    float curR = 0.0f;
    float curPhi = 0.0f;
    float curZ = 0.0f;
    std::vector<engine::Vector3> points;
};

} // namespace RopeNamespace

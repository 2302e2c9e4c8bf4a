/*
 * Stores the rope as cylindrical points, from which CreateCurve and straighteningPoints derive
 * vectors; CreateCurve must run first, and its returned reference is overwritten by the next call.
 */
#include "game/characters/RopePointsMaker.h"

#include <algorithm>
#include <cmath>

namespace RopeNamespace {

const std::vector<engine::Vector3>& RopePointsMaker::CreateCurve(float length) {
    const float k = std::tan(maxR / maxL);
    const float spiral = std::min(length, maxL);
    // A small bias keeps 20 / 0.1 at 200 steps despite the float quotient.
    const int steps = dz > 0.0f ? static_cast<int>(std::floor(spiral / dz + 1e-4f)) : 0;
    clear();
    reserve(static_cast<size_t>(steps) + 2);
    curR = 0.0f;
    curPhi = 0.0f;
    curZ = 0.0f;
    emplace_back(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < steps; ++i) {
        curZ += dz;
        curPhi += phiSpeed;
        // The radius reaches zero at the end of the spiral. With maxR 0.1 and maxL 20, k is about
        // 0.005, so a rope of 20 starts near 0.1 and one of 5 near 0.025.
        curR = k * (spiral - curZ);
        emplace_back(curR, curPhi, curZ);
    }
    emplace_back(0.0f, 0.0f, length);
    points.clear();
    points.reserve(size());
    for (const CPoint& p : *this) {
        points.push_back(p.ToVector3());
    }
    return points;
}

std::vector<engine::Vector3> RopePointsMaker::straighteningPoints(float progress) const {
    std::vector<engine::Vector3> result;
    result.reserve(size());
    // The stored points stay unchanged, so progress counts from the full spiral and not from the
    // previous call.
    for (const CPoint& p : *this) {
        result.push_back(p.decreaseR(progress).ToVector3());
    }
    return result;
}

} // namespace RopeNamespace

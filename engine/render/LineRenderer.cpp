/*
 * Stores the points of a line and works out its width, colour and bounds. LineStyle answers for a
 * position t along the line, and localBounds uses its widths to pad the box around the points. The
 * indexed accessors check their index before touching the vector.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string>

namespace engine {

// The multiplier applies to the curve as well as to the two widths. Widths 1 and 3 with multiplier
// 0.5 give 2 * 0.5 = 1 at t = 0.5.
float LineStyle::WidthAt(float t) const {
    const float base = widthCurve ? widthCurve->Evaluate(t) : Mathf::Lerp(startWidth, endWidth, t);
    return base * widthMultiplier;
}

Color LineStyle::ColorAt(float t) const {
    return colorGradient ? colorGradient->Evaluate(t) : Color::Lerp(startColor, endColor, t);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line. Shrinking drops points from the end, and growing keeps
    // the ones already there.
    positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition index out of bounds: " + std::to_string(index));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition index out of bounds: " + std::to_string(index));
        return Vector3::zero;
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Bounds LineRenderer::localBounds() const {
    if (positions_.empty()) {
        return Bounds();
    }
    // Points kept in world space are brought into the object's space, where bounds() expects
    // them.
    const Transform* t = transform();
    auto local = [&](const Vector3& p) {
        return useWorldSpace_ && t != nullptr ? t->InverseTransformPoint(p) : p;
    };
    // Starting from the first point, not from a default box, keeps the origin out of the bounds
    // when the line lies elsewhere.
    Bounds b(local(positions_.front()), Vector3::zero);
    for (const Vector3& p : positions_) {
        b.Encapsulate(local(p));
    }
    // The points have no thickness, so the box grows by the larger of the two end widths.
    b.Expand(Mathf::Max(style_.WidthAt(0.0f), style_.WidthAt(1.0f)));
    return b;
}

} // namespace engine

#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles. `camera` is the canvas's camera,
// null for a screen-space overlay canvas.
class RectTransformUtility {
public:
    // The screen point's ray meets the rectangle's plane; false when it runs parallel.
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                   Camera* camera, Vector3& worldPoint);
    // The same, in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                   Camera* camera, Vector2& localPoint);
    [[nodiscard]] static bool RectangleContainsScreenPoint(RectTransform* rect,
                                                           const Vector2& screenPoint,
                                                           Camera* camera = nullptr);
    [[nodiscard]] static Ray ScreenPointToRay(Camera* camera, const Vector2& screenPoint);
    [[nodiscard]] static Vector2 WorldToScreenPoint(Camera* camera, const Vector3& worldPoint);
};

} // namespace engine

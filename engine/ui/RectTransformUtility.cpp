/*
 * Turns screen points into points on a UI rectangle by meeting its plane with a ray, and world
 * points back into screen points. The containment test builds on the local point, which builds on
 * the world point, which builds on the ray; a failure in an earlier step comes back as false. With
 * a null camera, world x and y are taken as screen pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(Camera* camera, const Vector2& screenPoint) {
    if (camera != nullptr) {
        return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    }
    // Overlay canvases live in screen pixels: look straight along +z from in front.
    return Ray({screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, const Vector3& worldPoint) {
    if (camera == nullptr) {
        return {worldPoint.x, worldPoint.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero;
    if (rect == nullptr) {
        return false;
    }
    // The rotation and position read below depend on anchors and parent rectangles, so pending
    // changes up the chain are applied first.
    rect->ForceUpdateRectTransforms();
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Vector3 normal = rect->rotation() * Vector3::back;
    const float facing = Vector3::Dot(ray.direction, normal);
    // A ray parallel to the plane would make the division below blow up. Only the size of the
    // value counts, so a rectangle seen from behind is still hit.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // For an unrotated rectangle at z 0 and an overlay ray from z -100, this is -100 / -1 = 100,
    // which lands on z 0.
    const float distance = Vector3::Dot(rect->position() - ray.origin, normal) / facing;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect,
                                                        const Vector2& screenPoint,
                                                        Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect->rect().Contains(local);
}

} // namespace engine

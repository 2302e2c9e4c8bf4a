#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;
class GameObject;

// One thing under a pointer, as a raycaster found it.
struct RaycastResult {
    Ptr<GameObject> gameObject;
    Ptr<BaseRaycaster> module;
    float distance = 0.0f;
    float index = 0.0f;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    [[nodiscard]] bool isValid() const;
    void Clear() { *this = RaycastResult{}; }
};

} // namespace engine

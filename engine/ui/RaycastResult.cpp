/*
 * Accepts a hit only if it has both a raycaster and an object.
 */
#include "engine/ui/RaycastResult.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

bool RaycastResult::isValid() const {
    return module != nullptr && gameObject != nullptr;
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

#include <climits>
#include <vector>

namespace engine {

class Camera;
class PointerEventData;

// Finds what lies under a pointer for the event system; each enabled raycaster adds its
// hits and the event system sorts them all.
class BaseRaycaster : public Component {
public:
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& results) = 0;
    // Null for screen space.
    [[nodiscard]] virtual Camera* eventCamera() const = 0;
    [[nodiscard]] virtual int sortOrderPriority() const { return INT_MIN; }
    [[nodiscard]] virtual int renderOrderPriority() const { return INT_MIN; }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

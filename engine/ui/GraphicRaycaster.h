#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {
class Canvas;
}

namespace engine::ui {

class Graphic;

// Hits the raycast-target graphics of the canvas on its object (not those of nested
// canvases, which need their own raycaster), top-most (latest drawn) first.
class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    [[nodiscard]] Camera* eventCamera() const override;
    [[nodiscard]] int sortOrderPriority() const override;
    [[nodiscard]] int renderOrderPriority() const override;

private:
    [[nodiscard]] Canvas* canvas() const;
};

} // namespace engine::ui

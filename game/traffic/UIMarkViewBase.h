#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

#include <memory>

namespace engine {
class CanvasGroup;
class RectTransform;
class Sprite;
namespace ui {
class Image;
}
} // namespace engine

namespace Game::GlobalComponent {

// The UI object of an on-screen mark: an image under a canvas group that hides it.
class UIMarkViewBase : public engine::Component {
public:
    // The view's rectangle, looked up on first use.
    [[nodiscard]] engine::RectTransform* Rect();
    [[nodiscard]] engine::Color IconColor() const;
    void SetIconColor(const engine::Color& color);
    void SetIconSprite(std::shared_ptr<engine::Sprite> sprite);
    // Alpha 0 when hiding, else 1.
    void Hide(bool hide);

    engine::Ptr<engine::ui::Image> m_Image;
    engine::Ptr<engine::CanvasGroup> m_CanvasGroup;

private:
    engine::Ptr<engine::RectTransform> m_Rect;
};

} // namespace Game::GlobalComponent

/*
 * Gives marks one place to change their icon and visibility, with missing image or canvas group
 * references simply ignored.
 */
#include "game/traffic/UIMarkViewBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::GlobalComponent {

engine::RectTransform* UIMarkViewBase::Rect() {
    // A failed lookup leaves m_Rect empty, so the next call tries again.
    if (!m_Rect) {
        m_Rect = GetComponent<engine::RectTransform>();
    }
    return m_Rect.get();
}

engine::Color UIMarkViewBase::IconColor() const {
    const engine::ui::Image* image = m_Image.get();
    return image != nullptr ? image->color() : engine::Color::white;
}

void UIMarkViewBase::SetIconColor(const engine::Color& color) {
    if (engine::ui::Image* image = m_Image.get()) {
        image->SetColor(color);
    }
}

void UIMarkViewBase::SetIconSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::ui::Image* image = m_Image.get()) {
        image->SetSprite(std::move(sprite));
    }
}

// Changes only the alpha, so the object stays active and its component keeps updating while
// hidden.
void UIMarkViewBase::Hide(bool hide) {
    if (engine::CanvasGroup* group = m_CanvasGroup.get()) {
        group->SetAlpha(hide ? 0.0f : 1.0f);
    }
}

} // namespace Game::GlobalComponent

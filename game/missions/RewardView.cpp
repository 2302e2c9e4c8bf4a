/*
 * Fills one reward line's icon and title, skipping a widget that isn't assigned, so a layout may
 * leave either of them out.
 */
#include "game/missions/RewardView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Mission::UI {

void RewardView::SetIcon(const std::shared_ptr<engine::Sprite>& icon, const engine::Color& color) {
    if (engine::ui::Image* image = m_Icon.get()) {
        image->SetSprite(icon);
        image->SetColor(color);
    }
}

void RewardView::SetTitle(const std::string& title) {
    if (engine::ui::Text* text = m_Title.get()) {
        text->SetText(title);
    }
}

} // namespace Game::Mission::UI

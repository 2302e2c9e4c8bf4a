/*
 * Fills a mission window's icon and texts, passing over widgets that are not assigned, so windows
 * with fewer fields can use the same setters.
 */
#include "game/missions/MissionWindowView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Mission::UI {

namespace {

void Show(const engine::Ptr<engine::ui::Text>& field, const std::string& text) {
    // An unset field is skipped, and its text is not kept for later.
    if (engine::ui::Text* shown = field.get()) {
        shown->SetText(text);
    }
}

} // namespace

void MissionWindowView::SetIcon(const std::shared_ptr<engine::Sprite>& icon) {
    if (engine::ui::Image* image = m_Icon.get()) {
        image->SetSprite(icon);
    }
}

void MissionWindowView::SetTitle(const std::string& text) {
    Show(m_Title, text);
}

void MissionWindowView::SetDefinition(const std::string& text) {
    Show(m_Definition, text);
}

void MissionWindowView::SetObjective(const std::string& text) {
    Show(m_Objective, text);
}

} // namespace Game::Mission::UI

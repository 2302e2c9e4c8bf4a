#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game::Mission::UI {

// The icon and texts a mission window shows: the start and the defeat windows.
class MissionWindowView : public engine::Component {
public:
    void SetIcon(const std::shared_ptr<engine::Sprite>& icon);
    void SetTitle(const std::string& text);
    void SetDefinition(const std::string& text);
    void SetObjective(const std::string& text);

    engine::Ptr<engine::ui::Image> m_Icon;
    engine::Ptr<engine::ui::Text> m_Title;
    engine::Ptr<engine::ui::Text> m_Definition;
    engine::Ptr<engine::ui::Text> m_Objective;
};

} // namespace Game::Mission::UI

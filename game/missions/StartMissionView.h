#pragma once

#include "game/missions/DefeatMissionView.h"

namespace engine {
class Transform;
}

namespace Game::Mission::UI {

// The start window's icon and texts, and the holder of its reward lines.
class StartMissionView : public engine::Component {
public:
    void SetIcon(const std::shared_ptr<engine::Sprite>& icon);
    void SetTitle(const std::string& text);
    void SetDefinition(const std::string& text);
    void SetObjective(const std::string& text);

    engine::Ptr<engine::ui::Image> m_Icon;
    engine::Ptr<engine::ui::Text> m_Title;
    engine::Ptr<engine::ui::Text> m_Definition;
    engine::Ptr<engine::ui::Text> m_Objective;
    engine::Ptr<engine::Transform> m_RewardHolder;
};

} // namespace Game::Mission::UI

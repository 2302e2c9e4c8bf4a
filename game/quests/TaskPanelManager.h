#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace Game::GlobalComponent::Qwest {

class TaskPanel;

// The short text of the marked quest's current task on the HUD.
class TaskPanelManager : public engine::Component {
public:
    // Throws "TaskPanelManager is not initialized" when none was set.
    [[nodiscard]] static TaskPanelManager& Instance();
    [[nodiscard]] static TaskPanelManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;

    // Shows the text; an empty one only when ShowEmptyTaskText is set (else nothing changes).
    void ShowTaskText(const std::string& text);
    void CloseTaskPanel();
    // The marked quest's current short text, or the panel closed without a marked quest.
    void RefreshTaskText();

    bool ShowEmptyTaskText = true;
    engine::Ptr<TaskPanel> taskPanel;

private:
    static inline engine::Ptr<TaskPanelManager> instance;
};

} // namespace Game::GlobalComponent::Qwest

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace Game::GlobalComponent::Qwest {

// The task text panel's view: its text, found among its children when none was set.
class TaskPanel : public engine::Component {
public:
    void Awake() override;
    void ChangeTaskText(const std::string& text);

    engine::Ptr<engine::ui::Text> taskText;
};

} // namespace Game::GlobalComponent::Qwest

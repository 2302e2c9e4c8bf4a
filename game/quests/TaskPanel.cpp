/*
 * Settles at wake-up which text component to use, then passes task texts on to it.
 */
#include "game/quests/TaskPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Game::GlobalComponent::Qwest {

void TaskPanel::Awake() {
    // A text assigned beforehand wins. If none is found either, ChangeTaskText quietly does
    // nothing.
    if (!taskText) {
        taskText = GetComponentInChildren<engine::ui::Text>(true);
        if (!taskText) {
            engine::Log::Warning("TaskPanel has not text component in children");
        }
    }
}

void TaskPanel::ChangeTaskText(const std::string& text) {
    if (engine::ui::Text* shown = taskText.get()) {
        shown->SetText(text);
    }
}

} // namespace Game::GlobalComponent::Qwest

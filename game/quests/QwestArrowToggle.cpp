/*
 * Saves the player's choice before asking the hub, when there is one, to refresh the arrow, so the
 * setting is kept even where no hub exists.
 */
#include "game/quests/QwestArrowToggle.h"

#include "game/quests/GameEventManager.h"
#include "game/quests/QwestProfile.h"

namespace Game::GlobalComponent::Qwest {

void QwestArrowToggle::RegisterMethods(engine::MethodTable& table) {
    table.Add("Toggle", &QwestArrowToggle::Toggle);
}

void QwestArrowToggle::Toggle(bool isChecked) {
    QwestProfile::SetQwestArrow(isChecked);
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->RefreshQwestArrow();
    }
}

} // namespace Game::GlobalComponent::Qwest

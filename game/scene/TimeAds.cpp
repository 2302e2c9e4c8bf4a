/*
 * Hands the share to the quest timer, which works out the time; without one, nothing happens.
 */
#include "game/scene/TimeAds.h"

#include "game/quests/QwestTimerManager.h"

void TimeAds::HelpAccepted() {
    using Game::GlobalComponent::Qwest::QwestTimerManager;
    if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) {
        timer->AddAdditionalTimeOfProcentMaxTime(ProcentTime);
    }
}

#include "game/quests/GameEventManager.h"

#include "engine/scene/World.h"
#include "game/ui/InGameLogManager.h"

#include <algorithm>

engine::Ptr<GameEventManager> GameEventManager::instance;

GameEventManager* GameEventManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<GameEventManager>();
    }
    return instance.get();
}

void GameEventManager::Awake() {
    instance = this;
}

void GameEventManager::QwestFailed(Qwest* qwest) {
    const auto found = std::find_if(ActiveQwests.begin(), ActiveQwests.end(),
                                    [qwest](const auto& active) { return active.get() == qwest; });
    if (qwest == nullptr || found == ActiveQwests.end()) {
        return;
    }
    // Kept alive to the end: the list may hold the only reference.
    const std::shared_ptr<Qwest> failed = *found;
    ActiveQwests.erase(found);
    if (MarkedQwest == failed) {
        MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
        RefreshQwestArrow();
    }
    // Offering it again, its task's failure, the sound, the countdown and the timed-quest
    // music come with the quests.
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(MessageType::QuestFailed, failed->QwestTitle);
    }
    if (CurrentTimeQwest == failed) {
        CurrentTimeQwest = nullptr;
    }
}

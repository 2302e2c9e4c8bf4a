/*
 * Rebuilds the whole list on each refresh: it clears the lines, fills them from the hub's active
 * quests, and then decides whether the line for no quest shows.
 */
#include "game/quests/QwestPanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestUIRecord.h"

namespace Game::GlobalComponent::Qwest {

void QwestPanelManager::OnEnable() {
    Refresh();
}

void QwestPanelManager::Refresh() {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    if (hub == nullptr) {
        return;
    }
    // Clearing every line first drops the quests of the last refresh, so lines beyond the current
    // count stay hidden and hold no stale quest.
    for (const auto& record : Records) {
        if (QwestUIRecord* line = record.get()) {
            line->gameObject()->SetActive(false);
            line->Qwest.reset();
        }
    }
    const auto& active = hub->ActiveQwests;
    for (std::size_t i = 0; i < active.size(); ++i) {
        // Record 0 is reserved, so quest i uses record i + 1: five records hold four quests, and i
        // = 4 stops the loop. An empty list stops it at once.
        if (i + 1 >= Records.size()) {
            if (!overflowLogged) {
                overflowLogged = true;
                engine::Log::Warning("QwestPanelManager: more active quests than quest lines");
            }
            break;
        }
        QwestUIRecord* line = Records[i + 1].get();
        // A missing line loses its quest; the following quests keep their own places.
        if (line == nullptr) {
            continue;
        }
        line->gameObject()->SetActive(true);
        line->Qwest = active[i];
        if (auto* text = line->GetComponentInChildren<engine::ui::Text>()) {
            text->SetText(active[i]->GetQwestStatus());
        }
        if (auto* image = line->GetComponent<engine::ui::Image>()) {
            image->SetSprite(active[i] == hub->MarkedQwest ? markSprite : defaultSprite);
        }
    }
    if (!Records.empty()) {
        if (QwestUIRecord* none = Records.front().get()) {
            none->gameObject()->SetActive(active.empty());
        }
    }
}

} // namespace Game::GlobalComponent::Qwest

/*
 * Rebuilds the list from scratch each time it is enabled: it clears the holder, then makes a new
 * line for each achievement found under the hub template. Name, description and icon come from the
 * template, progress from the save store.
 */
#include "game/quests/AchievmentsViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"
#include "game/quests/Achievement.h"
#include "game/quests/AchievementPanelItem.h"
#include "game/quests/AchievmentInfo.h"

#include <vector>

void AchievmentsViewController::OnEnable() {
    engine::Transform* holder = achievHolder.get();
    if (holder == nullptr) {
        return;
    }
    // Collected first, because taking a child out of the holder shifts the indices and lowers the
    // count that the loop runs on.
    std::vector<engine::GameObject*> old;
    for (int i = 0; i < holder->childCount(); ++i) {
        old.push_back(holder->GetChild(i)->gameObject());
    }
    for (engine::GameObject* line : old) {
        // Out of the list now: the destruction itself waits for the end of the frame.
        line->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(line);
    }
    // Checked after the clearing, so a missing template leaves an empty list, not an old one.
    if (!GameEventManagerPrefab || !achievItemPrefab) {
        return;
    }
    engine::World& world = engine::World::Current();
    for (Achievement* achievement :
         GameEventManagerPrefab->GetComponentsInChildren<Achievement>(true)) {
        AchievmentInfo info;
        info.id = achievement->achievementName;
        info.description = achievement->achievementDiscription;
        info.icon = achievement->achievementPicture;
        // A name with nothing stored keeps showFullInfo false, and its line then shows no progress
        // and neither done marker.
        if (BaseProfile::HasKey(achievement->achievementName)) {
            const auto stored =
                BaseProfile::ResolveValue(achievement->achievementName, achievement->achiveParams);
            info.showFullInfo = true;
            info.isDone = stored.isDone;
            info.currentProgress = stored.achiveCounter;
            info.targetValue = stored.achiveTarget;
        }
        engine::GameObject* line = world.Instantiate(*achievItemPrefab->gameObject(), holder);
        if (auto* item = line->GetComponent<AchievementPanelItem>()) {
            item->Init(info);
        }
    }
}

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class AchievementPanelItem;

// The menu's achievement list, where no hub runs: a line for each achievement under a hub
// template, with the progress stored for it when there is any.
class AchievmentsViewController : public engine::Component {
public:
    void OnEnable() override;

    engine::Ptr<engine::Transform> achievHolder;
    engine::Ptr<engine::GameObject> GameEventManagerPrefab;
    // The line's template.
    engine::Ptr<AchievementPanelItem> achievItemPrefab;
};

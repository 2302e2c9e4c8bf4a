#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class Transform;
}

class AchievementPanelItem;

// The game's achievement list: a pooled line for each achievement of the hub while it shows.
class AchievmentPanel : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ptr<engine::Transform> achievHolder;
    // The line's template.
    engine::Ptr<AchievementPanelItem> achievItemPrefab;

private:
    std::vector<engine::Ptr<AchievementPanelItem>> items;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace Game::GlobalComponent::Qwest {

class QwestUIRecord;

// The pause menu's list of active quests, refreshed whenever it is shown: record 0 is the
// line for no active quest, records 1 and up show the active quests in start order, the
// marked one with markSprite.
class QwestPanelManager : public engine::Component {
public:
    void OnEnable() override;
    void Refresh();

    std::shared_ptr<engine::Sprite> markSprite;
    std::shared_ptr<engine::Sprite> defaultSprite;
    std::vector<engine::Ptr<QwestUIRecord>> Records;

private:
    bool overflowLogged = false;
};

} // namespace Game::GlobalComponent::Qwest

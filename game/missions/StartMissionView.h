#pragma once

#include "engine/core/Ptr.h"
#include "game/missions/MissionWindowView.h"

namespace engine {
class Transform;
}

namespace Game::Mission::UI {

// The start window's icon and texts, and the holder of its reward lines.
class StartMissionView : public MissionWindowView {
public:
    engine::Ptr<engine::Transform> m_RewardHolder;
};

} // namespace Game::Mission::UI

#pragma once

#include "game/missions/MissionWindowView.h"

namespace Game::Mission::UI {

// The defeat window's icon and texts.
class DefeatMissionView : public MissionWindowView {};

} // namespace Game::Mission::UI

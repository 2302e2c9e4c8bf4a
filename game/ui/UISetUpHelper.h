#pragma once

#include "engine/core/Component.h"
#include "game/ui/UpgradePanel.h"

#include <vector>

// The HUD root's links that a player model takes on when it is set up: the upgrade tabs.
class UISetUpHelper : public engine::Component {
public:
    std::vector<UpgradePanel> Panels;
};

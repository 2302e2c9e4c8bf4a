#pragma once

#include "engine/core/Delegate.h"
#include "game/shop/GameItem.h"
#include "game/ui/PanelStatus.h"

#include <string>

// The relay of panel notifications: the panel switchers report each panel they open, the
// item panels their status; it records a menu panel as open and passes both on.
class UIEventManager {
public:
    // Made on first use.
    [[nodiscard]] static UIEventManager& Instance();
    // The panel switchers report their opened panels here from now on.
    static void InstallPanelRelay();

    void OnMenuPanelActionEvent(const std::string& panelName);
    void OnItemPanelActionEvent(ItemsTypes itemTipe, PanelStatus status);

    engine::Delegate<void(ItemsTypes, PanelStatus)> ItemPanelActionEvent;
    engine::Delegate<void(const std::string&)> MenuPanelActionEvent;
};

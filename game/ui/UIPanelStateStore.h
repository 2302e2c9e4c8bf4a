#pragma once

#include "game/ui/PanelStatus.h"

#include <map>
#include <string>
#include <string_view>

// The status last recorded for each panel, by the panel object's name. Made on first use and
// kept for the run, so it survives scene changes.
class UIPanelStateStore {
public:
    [[nodiscard]] static UIPanelStateStore& Instance();

    // Sets the status, adding the name when it is new.
    void ChangePanelStatus(const std::string& panelName, PanelStatus status);
    // Undefined for a name never recorded.
    [[nodiscard]] PanelStatus GetPanelStatus(std::string_view panelName) const;

    std::map<std::string, PanelStatus, std::less<>> PanelStatuses;
};

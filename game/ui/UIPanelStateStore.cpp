/*
 * Records panel statuses in a map owned by the current world's services.
 */
#include "game/ui/UIPanelStateStore.h"

#include "engine/scene/World.h"

UIPanelStateStore& UIPanelStateStore::Instance() {
    return engine::World::Current().Service<UIPanelStateStore>();
}

void UIPanelStateStore::ChangePanelStatus(const std::string& panelName, PanelStatus status) {
    PanelStatuses[panelName] = status;
}

PanelStatus UIPanelStateStore::GetPanelStatus(std::string_view panelName) const {
    // Uses find, not the subscript operator, so asking about an unknown panel adds no entry.
    auto it = PanelStatuses.find(panelName);
    return it == PanelStatuses.end() ? PanelStatus::Undefined : it->second;
}

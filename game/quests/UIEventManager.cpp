/*
 * Records opened menu panels and passes panel notifications on to subscribers.
 */
#include "game/quests/UIEventManager.h"

#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIPanelStateStore.h"

UIEventManager& UIEventManager::Instance() {
    static UIEventManager relay;
    return relay;
}

void UIEventManager::InstallPanelRelay() {
    // The relay is looked up at each call, so the handler captures nothing.
    MenuPanelManager::OnMenuPanelOpened = [](const std::string& panelName) {
        Instance().OnMenuPanelActionEvent(panelName);
    };
}

void UIEventManager::OnMenuPanelActionEvent(const std::string& panelName) {
    // The store is updated first, so subscribers that read it already find the panel open.
    UIPanelStateStore::Instance().ChangePanelStatus(panelName, PanelStatus::Open);
    MenuPanelActionEvent(panelName);
}

void UIEventManager::OnItemPanelActionEvent(ItemsTypes itemTipe, PanelStatus status) {
    ItemPanelActionEvent(itemTipe, status);
}

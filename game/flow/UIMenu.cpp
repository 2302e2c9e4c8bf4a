/*
 * Puts the two menu actions behind a yes/no dialog. Each handler hands its action as a callback to
 * the local Confirm, which shows the dialog or, when there is none, logs a warning and drops the
 * action. The progress is thus wiped only from the yes callback.
 */
#include "game/flow/UIMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/LoadSceneController.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UniversalYesNoPanel.h"

#include <functional>
#include <string>

namespace {

void Confirm(const std::string& header, const std::string& message, std::function<void()> yes) {
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (dialog == nullptr) {
        engine::Log::Warning("UIMenu: no yes/no panel to confirm \"" + message + "\"");
        return;
    }
    dialog->DisplayOffer(header, message, std::move(yes), nullptr, false);
}

} // namespace

void UIMenu::RegisterMethods(engine::MethodTable& table) {
    table.Add("StartNewGame", &UIMenu::StartNewGame);
    table.Add("CloseApplication", &UIMenu::CloseApplication);
}

void UIMenu::StartNewGame() {
    // The answer may come after this menu is gone, so the callback keeps a checked Ptr instead of
    // a raw this.
    const engine::Ptr<UIMenu> self(this);
    Confirm("新游戏", "开始新游戏吗？所有的进度将会丢失。", [self] {
        if (UIMenu* menu = self.get()) {
            menu->NewGame();
        }
    });
}

void UIMenu::NewGame() {
    // The reset comes before the load, so the game does not start from the old progress. The steps
    // after it are independent: an unset reference skips just its own step.
    MenuPanelManager::ResetSaves();
    if (PanelManager) {
        PanelManager->OpenPanel(LoadingPanel.get());
    }
    if (SceneController) {
        SceneController->Load();
    }
    if (Background1) {
        Background1->SetActive(false);
    }
    if (Tutorial) {
        Tutorial->SetActive(true);
    }
}

void UIMenu::CloseApplication() {
    Confirm("", "你确定要退出吗？", [] { MenuPanelManager::ExitApplication(); });
}

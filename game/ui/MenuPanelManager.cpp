/*
 * Keeps at most one panel current and routes both ways of changing it, OpenPanel and SwitchPanel,
 * through ClosePanel and Report. ClosePanel hides the old panel, records it as closed and clears
 * currentPanelAnimator; the caller then sets the new one, and Report records it as open, calls the
 * relay and plays the sound. The remaining button handlers pass straight to AndroidTool.
 */
#include "game/ui/MenuPanelManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Application.h"
#include "game/core/BaseProfile.h"
#include "game/services/AndroidTool.h"
#include "game/ui/UIPanelStateStore.h"

namespace {

const int OpenHash = engine::Animator::StringToHash(MenuPanelManager::AnimKey);

// An animator that is not initialized is left alone, so the bool keeps whatever value it had.
void SetOpen(engine::Animator* panel, bool open) {
    if (panel->isInitialized()) {
        panel->SetBool(OpenHash, open);
    }
}

} // namespace

void MenuPanelManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("OpenPanel", &MenuPanelManager::OpenPanel);
    table.Add("ClosePanel", &MenuPanelManager::ClosePanel);
    table.Add("SwitchPanel", &MenuPanelManager::SwitchPanel);
    table.Add("YinSi", &MenuPanelManager::YinSi);
    table.Add("More", &MenuPanelManager::More);
    table.Add("Quit", &MenuPanelManager::Quit);
    table.Add("Kefu", &MenuPanelManager::Kefu);
}

void MenuPanelManager::Start() {
    // A panel made current before Start takes precedence over FirstOpen; with neither set, no
    // panel is opened.
    engine::Animator* first =
        FirstOpen && !currentPanelAnimator ? FirstOpen.get() : currentPanelAnimator.get();
    if (first != nullptr) {
        OpenPanel(first);
    }
    if (!AndroidTool::single().ShieldAddress) {
        AndroidTool::single().ShowBanner();
    }
}

void MenuPanelManager::OpenPanel(engine::Animator* panel) {
    if (panel == nullptr || panel == currentPanelAnimator.get()) {
        return;
    }
    if (engine::Animator* current = currentPanelAnimator.get()) {
        ClosePanel(current);
    }
    // Activation comes before the bool because SetOpen skips an animator that is not initialized.
    panel->gameObject()->SetActive(true);
    SetOpen(panel, true);
    currentPanelAnimator = panel;
    Report(panel);
}

void MenuPanelManager::ClosePanel(engine::Animator* panel) {
    if (panel == nullptr) {
        return;
    }
    // The bool is cleared while the object is still active, the reverse of the order in OpenPanel.
    SetOpen(panel, false);
    panel->gameObject()->SetActive(false);
    UIPanelStateStore::Instance().ChangePanelStatus(panel->gameObject()->name(),
                                                    PanelStatus::Close);
    // Left current, the closed panel could never be opened again: OpenPanel would take it
    // for the one on screen.
    if (panel == currentPanelAnimator.get()) {
        currentPanelAnimator = nullptr;
    }
}

void MenuPanelManager::SwitchPanel(engine::Animator* panel) {
    if (!AndroidTool::single().ShieldAddress) {
        AndroidTool::single().ChaPing(1.0f);
    }
    // ClosePanel clears the current panel here, so FirstOpen has to be made current afterwards. If
    // FirstOpen is itself the panel passed in, it is closed and then activated again. A null panel
    // takes neither branch and leaves the current one in place.
    if (panel != nullptr && panel == currentPanelAnimator.get()) {
        ClosePanel(panel);
        if (engine::Animator* first = FirstOpen.get()) {
            first->gameObject()->SetActive(true);
            SetOpen(first, false);
        }
        currentPanelAnimator = FirstOpen;
    } else if (panel != nullptr) {
        if (engine::Animator* current = currentPanelAnimator.get()) {
            ClosePanel(current);
        }
        SetOpen(panel, false);
        panel->gameObject()->SetActive(true);
        currentPanelAnimator = panel;
    }
    // Reporting comes after the closing above, so a FirstOpen that was just closed ends up
    // recorded as open. With no FirstOpen to return to, nothing is current and nothing is
    // reported.
    if (engine::Animator* current = currentPanelAnimator.get()) {
        Report(current);
    }
}

engine::Animator* MenuPanelManager::GetCurrentPanel() const {
    return currentPanelAnimator.get();
}

void MenuPanelManager::Report(engine::Animator* panel) {
    const std::string& name = panel->gameObject()->name();
    UIPanelStateStore::Instance().ChangePanelStatus(name, PanelStatus::Open);
    if (OnMenuPanelOpened) {
        OnMenuPanelOpened(name);
    }
    // The sound source sits on the manager's own object and is optional; a missing or disabled one
    // means a silent opening.
    auto* sound = GetComponent<engine::AudioSource>();
    if (sound != nullptr && sound->isActiveAndEnabled()) {
        sound->Play();
    }
}

void MenuPanelManager::ResetSaves() {
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
}

void MenuPanelManager::ExitApplication() {
    engine::Application::Quit();
}

void MenuPanelManager::YinSi() {
    AndroidTool::single().YinSiButton();
}

void MenuPanelManager::More() {
    AndroidTool::single().MoreGame();
}

void MenuPanelManager::Quit() {
    AndroidTool::single().QuitGame();
}

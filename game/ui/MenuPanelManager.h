#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
}

// The panel switcher of a menu or HUD node: one panel (an animator with the bool "Open") is
// current; opening another closes it. Every opened panel is recorded as open in
// UIPanelStateStore and reported to the quest interface's relay.
class MenuPanelManager : public engine::Component {
public:
    static constexpr const char* AnimKey = "Open";

    // The quest interface's relay (above this folder) installs it; called with the name of
    // each panel the managers open.
    static inline std::function<void(const std::string& panelName)> OnMenuPanelOpened;

    // The buttons' handlers by name: "OpenPanel", "ClosePanel", "SwitchPanel" (an animator
    // argument), "YinSi", "More", "Quit", "Kefu".
    static void RegisterMethods(engine::MethodTable& table);

    // Opens FirstOpen, or the panel already current; then asks for the banner unless ads
    // are off.
    void Start() override;

    // Nothing when the panel is the current one; otherwise closes the current panel, shows
    // the new one with "Open" true, makes it current, reports it and plays the click sound.
    void OpenPanel(engine::Animator* panel);
    // "Open" false, the object deactivated, Close recorded. Closing the current panel also
    // forgets it, so that it can be opened again.
    void ClosePanel(engine::Animator* panel);
    // A menu button's toggle: the current panel goes back to FirstOpen, another one replaces
    // the current; the panel shown gets "Open" false. Asks for an interstitial unless ads are
    // off.
    void SwitchPanel(engine::Animator* panel);
    [[nodiscard]] engine::Animator* GetCurrentPanel() const;

    // The new-game reset, which keeps the device settings.
    static void ResetSaves();
    static void ExitApplication();
    void YinSi();
    void More();
    void Quit();
    void Kefu() {}

    // The panel opened at start and the one SwitchPanel falls back to.
    engine::Ptr<engine::Animator> FirstOpen;
    // The current panel; none at first.
    engine::Ptr<engine::Animator> currentPanelAnimator;

private:
    void Report(engine::Animator* panel);
};

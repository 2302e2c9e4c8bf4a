#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine
namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

class MenuPanelManager;

// The root of the game screen: pauses and resumes, shows a level's result once and leaves for
// the menu after the player confirms.
class UIGame : public engine::Component {
public:
    // The stored HUD; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static UIGame* Instance();
    // The level's result was shown; stays set until the next game screen is made.
    [[nodiscard]] static bool IsCompleted();

    // The buttons' handlers by name: "Pause", "Resume", "ExitInMenu", "Win", "Loose".
    static void RegisterMethods(engine::MethodTable& table);

    // Resumes the game (a scene entered paused runs) and clears the level's result.
    void Awake() override;
    // The screenshot and debugger-break keys.
    void Update() override;

    // Tells OnPausePanelOpen, asks for an interstitial unless ads are off, then pauses.
    void Pause();
    void Resume();
    // Asks for an interstitial a second later unless ads are off, then asks the player.
    void ExitInMenu();

    // The level's result, once: pauses, opens the lose or the win panel (with its sound and
    // stars) and stores the stars and the next level's opening.
    void Complete(bool won, int starsCount);
    void Win() { Complete(true, 2); }
    void Loose() { Complete(false, 0); }

    void SetProgress(float value);
    void SetHP(float value);
    // Seconds as "mm:ss.f".
    void SetTime(float seconds);
    void SetScore(int score);

    engine::KeyCode ScreenshotKey = engine::KeyCode::Keypad0;
    engine::KeyCode PauseKey = engine::KeyCode::KeypadPeriod;
    engine::Ptr<MenuPanelManager> PanelManager;
    engine::Ptr<engine::Animator> PausePanel;
    engine::Ptr<engine::Animator> LoosePanel;
    engine::Ptr<engine::Animator> WinPanel;
    engine::Ptr<engine::Animator> ShopPanel;
    engine::Ptr<engine::ui::Text> Timer;
    engine::Ptr<engine::ui::Text> Score;
    engine::Ptr<engine::ui::Slider> ProgeressBar;
    engine::Ptr<engine::ui::Slider> HpBar;
    // The boss's health bar (a slider with its stat display), hidden until a boss shows it.
    engine::Ptr<engine::GameObject> BossHpBar;
    bool HDScreenshots = false;

    // Called when the game is paused through Pause.
    engine::Delegate<void()> OnPausePanelOpen;
    // Called when the player confirmed leaving for the menu, before the menu loads.
    engine::Delegate<void()> OnExitInMenu;

private:
    // The confirmed exit: tells OnExitInMenu, blocks 500 ms, loads "Menu".
    void ExitStep();

    static inline engine::Ptr<UIGame> instance;
};

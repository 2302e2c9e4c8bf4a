/*
 * Runs the game screen's flow and its HUD read-outs. Button handlers registered by name pause,
 * resume, end the level or ask to leave; Win and Loose both end in Complete, and a confirmed exit
 * ends in ExitStep. Whether the level is over is kept in a world service, not in this component,
 * so the static IsCompleted needs no instance. Awake clears that flag, and Complete sets it.
 */
#include "game/ui/UIGame.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/GameplayUtils.h"
#include "game/core/LevelsProfile.h"
#include "game/core/MApplication.h"
#include "game/services/AndroidTool.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "game/ui/WinnerStarsController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct LevelResult {
    bool isCompleted = false;
};

// Returns a reference, so callers both read and assign the flag through it.
bool& Completed() {
    return engine::World::Current().Service<LevelResult>().isCompleted;
}

// The panel must not be null; one without an audio source stays silent.
void PlaySound(engine::GameObject* panel) {
    if (auto* sound = panel->GetComponent<engine::AudioSource>()) {
        sound->Play();
    }
}

} // namespace

UIGame* UIGame::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<UIGame>();
    }
    return instance.get();
}

bool UIGame::IsCompleted() {
    return Completed();
}

void UIGame::RegisterMethods(engine::MethodTable& table) {
    table.Add("Pause", &UIGame::Pause);
    table.Add("Resume", &UIGame::Resume);
    table.Add("ExitInMenu", &UIGame::ExitInMenu);
    table.Add("Win", &UIGame::Win);
    table.Add("Loose", &UIGame::Loose);
}

void UIGame::Awake() {
    GameplayUtils::ResumeGame();
    Completed() = false;
    instance = this;
}

void UIGame::Update() {
    if (engine::Input::GetKeyDown(ScreenshotKey)) {
        // The argument is 2 with HDScreenshots set and 1 otherwise.
        GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
    }
    if (engine::Input::GetKeyDown(PauseKey)) {
        engine::Application::RequestDebuggerBreak();
    }
}

void UIGame::Pause() {
    if (!OnPausePanelOpen.empty()) {
        OnPausePanelOpen.Invoke();
    }
    if (!AndroidTool::single().ShieldAddress) {
        AndroidTool::single().ChaPing(0.0f);
    }
    GameplayUtils::PauseGame();
}

void UIGame::Resume() {
    GameplayUtils::ResumeGame();
}

void UIGame::ExitInMenu() {
    if (!AndroidTool::single().ShieldAddress) {
        AndroidTool::single().ChaPing(1.0f);
    }
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    // Without the dialog nobody can confirm, so the player stays in the game.
    if (dialog == nullptr) {
        engine::Log::Warning("UIGame: no yes/no panel to confirm leaving for the menu");
        return;
    }
    // The answer comes through a callback that may run after this screen is gone; the checked
    // pointer then makes it do nothing, where a captured this would dangle.
    const engine::Ptr<UIGame> self(this);
    dialog->DisplayOffer(
        "退出游戏", "你确定吗？",
        [self] {
            if (UIGame* game = self.get()) {
                game->ExitStep();
            }
        },
        nullptr, false);
}

void UIGame::ExitStep() {
    OnExitInMenu.Invoke();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    engine::SceneManager::LoadScene(engine::EnumName(Constants::Scenes::Menu));
}

void UIGame::Complete(bool won, int starsCount) {
    if (Completed()) {
        return;
    }
    // Set before anything else happens, so a second result, such as a loss right after a win,
    // changes neither the panel nor the stored progress.
    Completed() = true;
    GameplayUtils::PauseGame();
    engine::Animator* panel = won ? WinPanel.get() : LoosePanel.get();
    // A missing panel costs only the display: a win still stores its stars and opens the next
    // level.
    if (panel != nullptr) {
        if (PanelManager) {
            PanelManager->OpenPanel(panel);
        }
        PlaySound(panel->gameObject());
    }
    if (!won) {
        return;
    }
    if (panel != nullptr) {
        if (auto* stars = panel->GetComponent<WinnerStarsController>()) {
            stars->SetStarts(starsCount);
        }
    }
    const int level = MApplication::CurrentLevel();
    LevelInfo info = LevelsProfile::GetLevelInfo(level);
    // Stars only go up: with 2 stored, a result of 3 is written and a result of 1 is not.
    if (info.StarsCount() < starsCount) {
        info.SetStarsCount(starsCount);
        LevelsProfile::SetLevelInfo(level, info);
    }
    // Written only while the next level is closed, because the fresh LevelInfo would replace the
    // stars of a level already played.
    if (!LevelsProfile::GetLevelInfo(level + 1).IsAvailable()) {
        LevelInfo next;
        next.SetIsAvailable(true);
        LevelsProfile::SetLevelInfo(level + 1, next);
    }
}

void UIGame::SetProgress(float value) {
    if (ProgeressBar) {
        ProgeressBar->SetValue(value);
    }
}

void UIGame::SetHP(float value) {
    if (HpBar) {
        HpBar->SetValue(value);
    }
}

void UIGame::SetTime(float seconds) {
    if (!Timer) {
        return;
    }
    // Tenths are cut, not rounded, as a clock shows them; whole minutes past the hour go on.
    const double clamped = std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, 1e9) : 0.0;
    // The clamp turns negative and non-finite times into 0 and keeps the product well inside long
    // long. 75.48 seconds become 754 tenths.
    const auto tenths = static_cast<long long>(clamped * 10.0);
    char text[32];
    // 754 tenths give 754 / 600 = 1 minute, 75 % 60 = 15 seconds and 4 tenths, "01:15.4"; 3725
    // seconds show as "62:05.0".
    std::snprintf(text, sizeof(text), "%02lld:%02lld.%lld", tenths / 600, tenths / 10 % 60,
                  tenths % 10);
    Timer->SetText(text);
}

void UIGame::SetScore(int score) {
    if (Score) {
        Score->SetText(std::to_string(score));
    }
}

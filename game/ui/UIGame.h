#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

// The game HUD. For now what the player managers call: pausing, the pause and shop panels and
// the callbacks of the pause panel.
class UIGame : public engine::Component {
public:
    // The stored HUD; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static UIGame* Instance();

    void Awake() override;

    void Pause();
    void Resume();

    engine::Ptr<engine::Animator> PausePanel;
    engine::Ptr<engine::Animator> ShopPanel;
    // The boss's health bar (a slider with its stat display), hidden until a boss shows it.
    engine::Ptr<engine::GameObject> BossHpBar;

    // Called when the pause panel opens.
    engine::Delegate<void()> OnPausePanelOpen;
    // Called when the game is left for the menu, before the menu loads.
    engine::Delegate<void()> OnExitInMenu;

private:
    static inline engine::Ptr<UIGame> instance;
};

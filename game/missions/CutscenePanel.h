#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
}
class MenuPanelManager;

namespace Game::GlobalComponent {

// The panel a cutscene shows in place of the HUD, through the HUD's panel switcher.
class CutscenePanel : public engine::Component {
public:
    [[nodiscard]] static CutscenePanel* Instance() { return instance.get(); }

    void Awake() override;

    void Open();
    void Close();

    engine::Ptr<engine::Animator> CutsceneAnimator;
    engine::Ptr<engine::Animator> mainAnimator;
    engine::Ptr<MenuPanelManager> MenuManager;

private:
    static inline engine::Ptr<CutscenePanel> instance;
};

} // namespace Game::GlobalComponent

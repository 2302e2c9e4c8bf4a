/*
 * Registers itself for static access on waking, then switches the menu manager between the
 * cutscene and main panels, doing nothing when none is assigned.
 */
#include "game/missions/CutscenePanel.h"

#include "engine/anim/Animator.h"
#include "game/ui/MenuPanelManager.h"

namespace Game::GlobalComponent {

void CutscenePanel::Awake() {
    instance = this;
}

void CutscenePanel::Open() {
    if (MenuManager) {
        MenuManager->OpenPanel(CutsceneAnimator.get());
    }
}

void CutscenePanel::Close() {
    if (MenuManager) {
        MenuManager->OpenPanel(mainAnimator.get());
    }
}

} // namespace Game::GlobalComponent

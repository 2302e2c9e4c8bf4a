/*
 * Restores normal time and redirects the menu's first panel in Awake, ahead of the manager's
 * Start, which reads FirstOpen.
 */
#include "game/ui/MenuPreSetter.h"

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "game/core/MApplication.h"
#include "game/ui/MenuPanelManager.h"

void MenuPreSetter::Awake() {
    engine::Time::SetTimeScale(1.0f);
    if (MApplication::MenuState() == Constants::MenuState::Levels) {
        if (MenuPanelManager) {
            MenuPanelManager->FirstOpen = LevelsPanel;
        }
        // Cleared after one use, so the next menu visit keeps its usual first panel.
        MApplication::SetMenuState(Constants::MenuState::None);
    }
}

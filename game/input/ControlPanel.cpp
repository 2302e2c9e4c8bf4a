/*
 * Caches the panel's animator; a lookup that finds none is repeated next call.
 */
#include "game/input/ControlPanel.h"

#include "engine/anim/Animator.h"

engine::Animator* ControlPanel::GetPanelAnimator() {
    if (!panelAnimator) {
        panelAnimator = GetComponent<engine::Animator>();
    }
    return panelAnimator.get();
}

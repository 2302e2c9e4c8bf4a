/*
 * Sends the player from the menu into the device test as long as the stored flag reads false,
 * which a missing flag also does. The first panel is hidden and dropped from the panel manager
 * before the load starts; without a loader only an error is logged.
 */
#include "game/flow/PerformanceDetectingManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/PerformanceDetecting.h"
#include "game/ui/MenuPanelManager.h"

void PerformanceDetectingManager::Start() {
    if (BaseProfile::ResolveValue<bool>(PerformanceDetecting::PerformanceDetectedKey, false)) {
        return;
    }
    if (::MenuPanelManager* panels = MenuPanelManager.get()) {
        if (panels->FirstOpen) {
            panels->FirstOpen->gameObject()->SetActive(false);
        }
        panels->FirstOpen = nullptr;
    }
    if (auto* loader = GetComponent<LoadSceneController>()) {
        loader->Load();
    } else {
        engine::Log::Error("PerformanceDetectingManager: no loader of the device test");
    }
}

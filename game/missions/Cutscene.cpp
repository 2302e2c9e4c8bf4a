/*
 * Keeps an action's playing flag; ending clears it before the manager checks the frame, so the
 * check sees this action as stopped.
 */
#include "game/missions/Cutscene.h"

#include "game/missions/CutsceneManager.h"

namespace Game::GlobalComponent {

void Cutscene::Init(CutsceneManager* manager) {
    mainManager = manager;
}

void Cutscene::StartScene() {
    IsPlaying = true;
}

void Cutscene::EndScene(bool isCheck) {
    IsPlaying = false;
    if (isCheck && mainManager) {
        mainManager->CheckFrame(this);
    }
}

} // namespace Game::GlobalComponent

/*
 * Init arms the cutscene and ends it within the same call. The flag goes down before a callback
 * runs, so a run reports one end and a later stop does nothing.
 */
#include "game/quests/CutsceneManager.h"

namespace Game::GlobalComponent {

void CutsceneManager::Init(Callback cb, Callback forcedCallback) {
    callback = std::move(cb);
    fCallback = std::move(forcedCallback);
    init = true;
    // No frames yet: the cutscene is over at once.
    StopScene();
}

void CutsceneManager::StopScene() {
    if (!init) {
        return;
    }
    init = false;
    if (callback) {
        callback();
    }
}

void CutsceneManager::StopAllFrame() {
    if (!init) {
        return;
    }
    init = false;
    if (fCallback) {
        fCallback();
    }
}

} // namespace Game::GlobalComponent

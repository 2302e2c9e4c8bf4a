/*
 * Plays a list of frames in order and reports how the run ended. Init stores the callbacks and
 * calls StartMove, which starts a frame's actions; CheckFrame reacts to an action ending itself,
 * and StopFrame advances to the next index and calls StartMove again. Running past the last frame
 * leads to StopScene, while a timeout or the player's death leads to StopAllFrame. Both finish
 * through Finish, and the init flag makes later calls to either do nothing.
 */
#include "game/missions/CutsceneManager.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/missions/Cutscene.h"
#include "game/missions/CutscenePanel.h"
#include "game/traffic/Metro.h"

#include <algorithm>

namespace Game::GlobalComponent {

void CutsceneManager::InstallMetroCutscenes() {
    Metro::RunCutscene = [](engine::Component& cutscene, Callback cb, Callback forced) {
        // A component of another type yields false, and neither callback is taken over.
        auto* manager = dynamic_cast<CutsceneManager*>(&cutscene);
        if (manager == nullptr) {
            return false;
        }
        manager->Init(std::move(cb), std::move(forced));
        return true;
    };
}

void CutsceneManager::Init(Callback cb, Callback forcedCallback) {
    if (init) {
        // A second start would watch the player's death twice and drop the running callbacks.
        engine::Log::Warning("Cutscene " + gameObject()->name() + " is already running");
        return;
    }
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions != nullptr && interactions->Player() != nullptr) {
        player = interactions->Player();
    }
    if (CutscenePanel* panel = CutscenePanel::Instance()) {
        panel->Open();
    }
    sceneIndex = 0;
    callback = std::move(cb);
    fCallback = std::move(forcedCallback);
    // Must be set before StartMove, which skips the actions of a cutscene that is not running, and
    // before StopScene can end an empty one.
    init = true;
    if (player) {
        player->DiedEvent.Add(this, &CutsceneManager::StopAllFrame);
    }
    StartMove();
}

const CutsceneManager::Frame* CutsceneManager::CurrentFrame() const {
    // The index equals the number of frames once the last one has stopped, so the upper bound is
    // checked as well as the running state.
    if (!init || sceneIndex < 0 || sceneIndex >= static_cast<int>(Scenes.size())) {
        return nullptr;
    }
    return &Scenes[static_cast<std::size_t>(sceneIndex)];
}

bool CutsceneManager::AnyPlaying(const Frame& frame) const {
    return std::any_of(
        frame.Scenes.begin(), frame.Scenes.end(),
        [](const engine::Ptr<Cutscene>& action) { return action && action->IsPlaying; });
}

void CutsceneManager::StartMove() {
    if (sceneIndex >= static_cast<int>(Scenes.size())) {
        // No frames (left): over at once.
        StopScene();
        return;
    }
    // Remembered so that the code below can tell whether an action moved the cutscene on or ended
    // it during its own start.
    const int index = sceneIndex;
    // A copy: an action may end the cutscene while the frame starts.
    const std::vector<engine::Ptr<Cutscene>> actions =
        Scenes[static_cast<std::size_t>(index)].Scenes;
    starting = true;
    mainEnded = false;
    for (const engine::Ptr<Cutscene>& action : actions) {
        // Checked before each action: once the run has ended or moved to another frame, the
        // remaining actions of this one must not start.
        if (action && init && sceneIndex == index) {
            action->Init(this);
            action->StartScene();
        }
    }
    starting = false;
    if (!init || sceneIndex != index) {
        return;
    }
    const Frame& frame = Scenes[static_cast<std::size_t>(index)];
    // The limit counts from the moment all actions have started, and each frame gets its own full
    // time.
    timer = frame.Time;
    // A frame with nothing playing (no actions, or all ended at once) would only wait out its
    // limit and abort the cutscene: it moves on now.
    if ((mainEnded && frame.EndMainAction) || !AnyPlaying(frame)) {
        StopFrame();
    }
}

void CutsceneManager::Update() {
    if (!init) {
        return;
    }
    timer -= engine::Time::deltaTime();
    // Running out of time aborts the whole cutscene and does not skip to the next frame.
    if (timer <= 0.0f) {
        StopAllFrame();
    }
}

void CutsceneManager::CheckFrame(Cutscene* action) {
    const Frame* frame = CurrentFrame();
    if (frame == nullptr) {
        return;
    }
    // An action outside the current frame cannot count as its main action, so a late report from
    // an earlier frame does not cut this one short.
    const bool ofFrame =
        action != nullptr &&
        std::any_of(frame->Scenes.begin(), frame->Scenes.end(),
                    [action](const engine::Ptr<Cutscene>& own) { return own.get() == action; });
    const bool main = ofFrame && action->IsMainAction;
    // Stopping now would advance the index while StartMove is still looping over the actions. The
    // end of the main action is noted, and StartMove decides after the loop.
    if (starting) {
        mainEnded = mainEnded || main;
        return;
    }
    if ((main && frame->EndMainAction) || !AnyPlaying(*frame)) {
        StopFrame();
    }
}

void CutsceneManager::StopFrame() {
    const Frame* frame = CurrentFrame();
    if (frame == nullptr) {
        return;
    }
    const std::vector<engine::Ptr<Cutscene>> actions = frame->Scenes;
    for (const engine::Ptr<Cutscene>& action : actions) {
        if (action && action->IsPlaying) {
            // Passing false keeps the action from calling CheckFrame, which could stop the same
            // frame again while this loop is running.
            action->EndScene(false);
        }
    }
    ++sceneIndex;
    StartMove();
}

void CutsceneManager::Finish() {
    // Cleared first, so callbacks and actions ending afterwards see Inited() as false and their
    // checks find no current frame.
    init = false;
    if (player) {
        player->DiedEvent.Remove(this, &CutsceneManager::StopAllFrame);
    }
    if (CutscenePanel* panel = CutscenePanel::Instance()) {
        panel->Close();
    }
}

void CutsceneManager::StopScene() {
    if (!init) {
        return;
    }
    Finish();
    if (callback) {
        callback();
    }
}

void CutsceneManager::StopAllFrame() {
    if (!init) {
        return;
    }
    Finish();
    if (fCallback) {
        fCallback();
    }
    // Goes through all frames, not just the current one, so an action still playing from elsewhere
    // in the list is ended too.
    for (const Frame& frame : Scenes) {
        const std::vector<engine::Ptr<Cutscene>> actions = frame.Scenes;
        for (const engine::Ptr<Cutscene>& action : actions) {
            if (action && action->IsPlaying) {
                action->EndScene(false);
            }
        }
    }
}

} // namespace Game::GlobalComponent

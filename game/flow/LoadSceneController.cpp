/*
 * Takes a load request through optional steps to the scene load itself. Load either shows the tap
 * screen first or goes on at once; both ways lead to one continuation, which invokes DelayLoad by
 * name after Delay. DelayLoad then picks the progress screen or the blocking load.
 */
#include "game/flow/LoadSceneController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/MApplication.h"
#include "game/flow/AsyncSceneLoader.h"
#include "game/services/AndroidTool.h"
#include "game/services/CheckTouch.h"

#include <string>
#include <thread>

namespace {

// Kept as a service of the current world, so a replacement set through SetBlocker is the one Block
// finds there.
struct BlockerState {
    LoadSceneController::Blocker blocker = [](std::chrono::milliseconds duration) {
        std::this_thread::sleep_for(duration);
    };
};

constexpr std::chrono::milliseconds BlockingLoadPause{500};

} // namespace

void LoadSceneController::RegisterMethods(engine::MethodTable& table) {
    table.Add("Load", &LoadSceneController::Load);
    table.Add("DelayLoad", &LoadSceneController::DelayLoad);
}

void LoadSceneController::SetBlocker(Blocker blocker) {
    engine::World::Current().Service<BlockerState>().blocker = std::move(blocker);
}

void LoadSceneController::Block(std::chrono::milliseconds duration) {
    const Blocker& blocker = engine::World::Current().Service<BlockerState>().blocker;
    // An empty function turns the pause off.
    if (blocker) {
        blocker(duration);
    }
}

void LoadSceneController::Load() {
    // The tap screen may call back after this controller is destroyed; the handle then tests false
    // and no load follows.
    engine::Ptr<LoadSceneController> self(this);
    auto continuation = [self] {
        if (self) {
            self->Invoke("DelayLoad", self->Delay);
        }
    };
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    const bool fromMenu =
        active != nullptr && active->name() == engine::EnumName(Constants::Scenes::Menu);
    // Other targets, other starting scenes and a set ShieldAddress skip the tap screen and go
    // straight on.
    if (SceneToLoad == Constants::Scenes::Game && fromMenu &&
        !AndroidTool::single().ShieldAddress) {
        CheckTouch::Show(continuation);
        AndroidTool::single().ChaPing(1.0f);
        return;
    }
    continuation();
}

void LoadSceneController::DelayLoad() {
    const std::string scene(engine::EnumName(SceneToLoad));
    if (Loader) {
        Loader->LoadScene(scene);
        return;
    }
    Block(BlockingLoadPause);
    if (MenuState != Constants::MenuState::None) {
        // Set before the load so that it is in place when the new scene's objects start.
        MApplication::SetMenuState(MenuState);
    }
    engine::SceneManager::LoadScene(scene);
}

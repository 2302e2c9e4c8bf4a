#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/core/Constants.h"

#include <chrono>
#include <functional>

class AsyncSceneLoader;

// Loads a scene from a button or a script: from "Menu" to "Game" the tap screen and an
// interstitial come first (unless ads are off); then, after Delay, the scene loads through
// the progress screen, or blocking for 500 ms without one.
class LoadSceneController : public engine::Component {
public:
    using Blocker = std::function<void(std::chrono::milliseconds)>;

    void Load();
    // The load itself, called by name after Delay.
    void DelayLoad();

    static void RegisterMethods(engine::MethodTable& table);

    // How the blocking path stops the main thread; a sleep unless replaced (tests do).
    static void SetBlocker(Blocker blocker);
    static void Block(std::chrono::milliseconds duration);

    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;
    engine::Ptr<AsyncSceneLoader> Loader;
    float Delay = 0.0f;
};

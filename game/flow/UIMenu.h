#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

class LoadSceneController;
class MenuPanelManager;
class PrivacyViewController;

// The menu's root: a new game (wiping the progress) and quitting, each after the player
// confirms.
class UIMenu : public engine::Component {
public:
    // The buttons' handlers by name: "StartNewGame", "CloseApplication".
    static void RegisterMethods(engine::MethodTable& table);

    // Yes: the progress reset (device settings kept), the loading panel, the load of the game,
    // the background off and the tutorial on.
    void StartNewGame();
    void CloseApplication();

    engine::Ptr<MenuPanelManager> PanelManager;
    engine::Ptr<LoadSceneController> SceneController;
    engine::Ptr<engine::Animator> LoadingPanel;
    engine::Ptr<engine::GameObject> Background1;
    engine::Ptr<engine::GameObject> Tutorial;
    engine::Ptr<::PrivacyViewController> PrivacyViewController;

private:
    void NewGame();
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
}

class LevelButtonController;
class MenuPanelManager;

// The level screen: opens level 1, lays out one button per level under itself, and starts
// the chosen level behind the loading panel and an interstitial.
class LevelSelectManager : public engine::Component {
public:
    static constexpr float LoadDelay = 0.5f;

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;

    // Sets the level, opens the loading panel, asks for an interstitial and loads "Game"
    // after LoadDelay seconds.
    void SelectLevel(int level);
    void LoadLevel();

    engine::Ptr<::MenuPanelManager> MenuPanelManager;
    engine::Ptr<engine::Animator> LoadingPanel;
    engine::Ptr<LevelButtonController> LevelButtonPrefab;
    int LevelsCount = 0;
};

/*
 * Turns the stored level profile into a column of buttons and carries a click through to the game
 * scene. Awake unlocks level 1 and gives each button a callback into SelectLevel, which stores the
 * choice and leaves LoadLevel to a delayed call by name. The chosen number travels through
 * MApplication, since LoadLevel takes no argument.
 */
#include "game/ui/LevelSelectManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/LevelsProfile.h"
#include "game/core/MApplication.h"
#include "game/services/AdsManager.h"
#include "game/ui/LevelButtonController.h"
#include "game/ui/MenuPanelManager.h"

#include <string>

void LevelSelectManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("SelectLevel", &LevelSelectManager::SelectLevel);
    table.Add("LoadLevel", &LevelSelectManager::LoadLevel);
}

void LevelSelectManager::Awake() {
    // Level 1 is written back before the loop so that its button is built from the unlocked entry;
    // this happens even without a prefab.
    LevelInfo first = LevelsProfile::GetLevelInfo(1);
    first.SetIsAvailable(true);
    LevelsProfile::SetLevelInfo(1, first);
    if (!LevelButtonPrefab) {
        return;
    }
    engine::Ptr<LevelSelectManager> self(this);
    for (int level = 1; level <= LevelsCount; ++level) {
        LevelButtonController* button = engine::Instantiate(LevelButtonPrefab.get(), transform());
        button->transform()->SetLocalScale(engine::Vector3::one);
        button->Init(
            [self](int selected) {
                // The callback holds an engine pointer rather than a raw this, and a click does
                // nothing once that pointer tests empty.
                if (self) {
                    self->SelectLevel(selected);
                }
            },
            LevelsProfile::GetLevelInfo(level), level);
        button->gameObject()->SetActive(true);
    }
}

void LevelSelectManager::SelectLevel(int level) {
    if (GameManager::ShowDebugs) {
        engine::Log::Info("Selected level = " + std::to_string(level));
    }
    MApplication::SetCurrentLevel(level);
    if (MenuPanelManager && LoadingPanel) {
        MenuPanelManager->OpenPanel(LoadingPanel.get());
    }
    AdsManager::ShowFullscreenAd();
    // The name must match the one added in RegisterMethods.
    Invoke("LoadLevel", LoadDelay);
}

void LevelSelectManager::LoadLevel() {
    engine::SceneManager::LoadScene(engine::EnumName(Constants::Scenes::Game));
}

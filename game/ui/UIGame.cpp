#include "game/ui/UIGame.h"

#include "engine/scene/World.h"
#include "game/core/GameplayUtils.h"

UIGame* UIGame::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<UIGame>();
    }
    return instance.get();
}

void UIGame::Awake() {
    instance = this;
}

void UIGame::Pause() {
    GameplayUtils::PauseGame();
}

void UIGame::Resume() {
    GameplayUtils::ResumeGame();
}

#include "game/ui/UIGame.h"

#include "engine/scene/World.h"

UIGame* UIGame::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<UIGame>();
    }
    return instance.get();
}

void UIGame::Awake() {
    instance = this;
}

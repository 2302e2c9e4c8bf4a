/*
 * Fills in one level button and reports its click. Init stores the callback and level and sets the
 * stars, button and label; SelectLevel then hands the stored level to the callback, and does
 * nothing while no callback is set.
 */
#include "game/ui/LevelButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <utility>

void LevelButtonController::RegisterMethods(engine::MethodTable& table) {
    table.Add("SelectLevel", &LevelButtonController::SelectLevel);
}

void LevelButtonController::Init(LevelSelected levelSelected, const LevelInfo& levelInfo,
                                 int level) {
    _levelSelected = std::move(levelSelected);
    _levelInfo = levelInfo;
    _level = level;
    // Clamped to the star objects present: a count of 5 with 3 Stars lights 3, and a negative
    // count lights none.
    const int shown = _levelInfo.IsAvailable()
                          ? std::clamp(_levelInfo.StarsCount(), 0, static_cast<int>(Stars.size()))
                          : 0;
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i) {
        if (Stars[i]) {
            Stars[i]->SetActive(i < shown);
        }
    }
    if (Button) {
        Button->SetInteractable(_levelInfo.IsAvailable());
    }
    if (LevelText) {
        LevelText->SetText(std::to_string(level));
    }
}

void LevelButtonController::SelectLevel() {
    if (_levelSelected) {
        _levelSelected(_level);
    }
}

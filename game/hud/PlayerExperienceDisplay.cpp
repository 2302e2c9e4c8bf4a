/*
 * Shows experience as text and as a bar: 40 of 100 gives "40/100" and a slider at 40 with maximum
 * 100. Without a level manager the needed amount is 0.
 */
#include "game/hud/PlayerExperienceDisplay.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/LevelManager.h"

#include <string>

void PlayerExperienceDisplay::Display() {
    const LevelManager* levels = LevelManager::Instance();
    const int needed = levels != nullptr ? levels->ExpForNextLevel : 0;
    if (TextLink) {
        // A needed 0 is written too: "40/" would read as a broken counter.
        TextLink->SetText(std::to_string(InfoValue) + "/" + std::to_string(needed));
    }
    if (SliderLink) {
        // The maximum goes first, so a value above the old maximum is not clamped to it.
        SliderLink->SetMaxValue(static_cast<float>(needed));
        SliderLink->SetValue(static_cast<float>(InfoValue));
    }
}

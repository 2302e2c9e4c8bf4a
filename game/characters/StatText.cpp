/*
 * Writes the stat's current value into a text label, and switches itself off with an error when no
 * label is found.
 */
#include "game/characters/StatText.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Game::Character::Stats {

void StatText::Awake() {
    CharacterStatDisplay::Awake();
    if (!text) {
        text = GetComponent<engine::ui::Text>();
    }
}

void StatText::UpdateDisplayValue() {
    engine::ui::Text* label = text.get();
    if (label == nullptr) {
        engine::Log::Error("Can't find Text");
        SetEnabled(false);
        return;
    }
    char buffer[32];
    // Rounds rather than cuts: 99.6 shows 100 and 0.4 shows 0.
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(current));
    label->SetText(buffer);
}

} // namespace Game::Character::Stats

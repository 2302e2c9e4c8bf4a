#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/CharacterStatDisplay.h"

namespace engine::ui {
class Text;
}

namespace Game::Character::Stats {

// Shows a stat as a whole number.
class StatText : public CharacterStatDisplay {
public:
    void Awake() override;

    void UpdateDisplayValue() override;
    void OnChanged(float /*amount*/) override {}

    engine::Ptr<engine::ui::Text> text;
};

} // namespace Game::Character::Stats

#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "game/characters/CharacterStatDisplay.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Slider;
} // namespace engine::ui

namespace Game::Character::Stats {

// Shows a stat as the fill of a slider, and flashes on a change.
class StatBar : public CharacterStatDisplay {
public:
    void Awake() override;
    void OnEnable() override;

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;

    void Blink(const engine::Color& color);
    void BlinkRed() { Blink(engine::Color::red); }
    void BlinkGreen() { Blink(engine::Color::green); }

    bool DoSetColor = false;
    engine::Color BarColor = engine::Color::white;
    float fillAmountPercent = 1.0f;
    engine::Ptr<engine::ui::Image> fillImage;
    engine::Ptr<engine::ui::Slider> slider;
    bool DoBlink = true;
    engine::Ptr<engine::Animator> BlinkingAnimator;
    engine::Ptr<engine::ui::Image> blinkingImage;
    bool delayedBlink = false;
    // The last fill fraction.
    float dx = 0.0f;
};

} // namespace Game::Character::Stats

/*
 * Draws a stat as a slider fill and flashes an overlay image when the stat changes. Awake finds
 * the slider, the overlay's animator and its image; UpdateDisplayValue and Blink check these
 * pointers again, so a part that was not found just leaves its effect out. A blink asked for while
 * the bar is inactive is remembered in delayedBlink and played by OnEnable.
 */
#include "game/characters/StatBar.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Game::Character::Stats {

void StatBar::Awake() {
    CharacterStatDisplay::Awake();
    if (!slider) {
        slider = GetComponent<engine::ui::Slider>();
    }
    if (!slider) {
        engine::Log::Error("Can't find Slider");
        SetEnabled(false);
        return;
    }
    if (DoSetColor) {
        engine::RectTransform* fill = slider->fillRect.get();
        if (fill == nullptr) {
            engine::Log::Error("Can't set the color because fillRect is null");
        } else if (auto* image = fill->GetComponent<engine::ui::Image>()) {
            fillImage = image;
            image->SetColor(BarColor);
        } else {
            engine::Log::Error("Can't set the color because can't find Image");
        }
    }
    if (!BlinkingAnimator) {
        for (engine::Animator* animator : GetComponentsInChildren<engine::Animator>(true)) {
            // An animator on the bar's own object is passed over; the overlay must sit on a child.
            if (animator->gameObject() != gameObject()) {
                BlinkingAnimator = animator;
                break;
            }
        }
    }
    if (!BlinkingAnimator) {
        engine::Log::Error("Can't find blinkingAnimator");
        return;
    }
    blinkingImage = BlinkingAnimator->GetComponent<engine::ui::Image>();
    if (!blinkingImage) {
        engine::Log::Error("Can't find blinkingImage");
    }
}

void StatBar::OnEnable() {
    if (delayedBlink) {
        delayedBlink = false;
        if (engine::ui::Image* image = blinkingImage.get()) {
            // Blink already stored the tint in the image, so its present colour repeats the
            // request.
            Blink(image->color());
        }
    }
}

void StatBar::UpdateDisplayValue() {
    // A max of 0 gives an empty bar instead of a division by zero. 30 of 120 gives 0.25, and a
    // fillAmountPercent of 0.5 then sets the slider to 0.125.
    dx = max != 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    if (engine::ui::Slider* bar = slider.get()) {
        bar->SetValue(fillAmountPercent * dx);
    }
}

void StatBar::OnChanged(float /*amount*/) {
    if (DoBlink) {
        Blink(BarColor);
    }
}

void StatBar::Blink(const engine::Color& color) {
    engine::Animator* animator = BlinkingAnimator.get();
    engine::ui::Image* image = blinkingImage.get();
    if (animator == nullptr || image == nullptr) {
        return;
    }
    if (DoSetColor) {
        // Only the tint is taken over; the overlay starts from alpha 0.
        image->SetColor(engine::Color(color.r, color.g, color.b, 0.0f));
    }
    if (isActiveAndEnabled()) {
        animator->SetTrigger("Blink");
    } else {
        delayedBlink = true;
    }
}

} // namespace Game::Character::Stats

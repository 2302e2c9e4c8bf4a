/*
 * Awake hides the stars and SetStarts only switches some on, so a smaller later count hides none.
 */
#include "game/ui/WinnerStarsController.h"

#include "engine/core/GameObject.h"

void WinnerStarsController::Awake() {
    for (const auto& star : Stars) {
        if (star) {
            star->SetActive(false);
        }
    }
}

// Zero or a negative count shows none; an empty slot still uses up one of the count.
void WinnerStarsController::SetStarts(int starsCount) {
    for (std::size_t i = 0; i < Stars.size() && static_cast<int>(i) < starsCount; ++i) {
        if (Stars[i]) {
            Stars[i]->SetActive(true);
        }
    }
}

/*
 * Switches its object on and off, counting the hide from the frame of the request: asked in frame
 * 100, it acts in the first Update after that frame, unless a new show clears the flag first.
 */
#include "game/services/AdsLoadingScreenView.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void AdsLoadingScreenView::ActivateLoadingScreen() {
    NeedToBeClosed = false;
    gameObject()->SetActive(true);
}

void AdsLoadingScreenView::HideLoadingScreen() {
    // A repeated request keeps the first frame number, so asking in each frame cannot put the hide
    // off for good.
    if (!NeedToBeClosed) {
        closeAfterFrame = engine::Time::frameCount();
    }
    NeedToBeClosed = true;
}

void AdsLoadingScreenView::Update() {
    if (NeedToBeClosed && engine::Time::frameCount() > closeAfterFrame) {
        NeedToBeClosed = false;
        gameObject()->SetActive(false);
    }
}

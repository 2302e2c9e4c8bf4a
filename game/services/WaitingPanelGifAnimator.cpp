/*
 * Steps a sprite animation and counts down to a hide request, both on unscaled time, so a zero
 * time scale stops neither. Enabling restarts both clocks but leaves count, so the animation goes
 * on from the frame it had reached.
 */
#include "game/services/WaitingPanelGifAnimator.h"

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/services/AdsLoadingScreenView.h"

namespace Tarvik::Top::Global::WaitingPanel {

void GifAnimator::OnEnable() {
    if (waitingPanel && waitingPanel->adsBlockScreen) {
        loadView = waitingPanel->adsBlockScreen;
    }
    timeToGo = Timer;
    currentTime = 0.0f;
}

void GifAnimator::Update() {
    const float step = engine::Time::unscaledDeltaTime();
    currentTime += step;
    if (currentTime >= UpdateTime && !sprites.empty()) {
        currentTime = 0.0f;
        --count;
        // Covers the initial -1, the step below 0 and a list that has shrunk: four sprites run 3,
        // 2, 1, 0, 3.
        if (count < 0 || count >= static_cast<int>(sprites.size())) {
            count = static_cast<int>(sprites.size()) - 1;
        }
        if (targetImage) {
            targetImage->SetSprite(sprites[static_cast<std::size_t>(count)]);
        }
    }
    timeToGo -= step;
    if (timeToGo <= 0.0f && loadView) {
        loadView->HideLoadingScreen();
    }
}

} // namespace Tarvik::Top::Global::WaitingPanel

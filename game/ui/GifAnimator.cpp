/*
 * Runs a looping routine while enabled that sets each frame's sprite and waits out its delay.
 */
#include "game/ui/GifAnimator.h"

#include "engine/ui/Image.h"

void GifAnimator::OnEnable() {
    routine_ = StartRoutine(Play());
}

void GifAnimator::OnDisable() {
    StopRoutine(routine_);
}

engine::Routine GifAnimator::Play() {
    while (true) {
        for (std::size_t i = 0; i < m_Images.size(); ++i) {
            if (m_TargetImage) {
                m_TargetImage->SetSprite(m_Images[i].Frame);
            }
            co_await engine::WaitForSecondsRealtime(m_Images[i].Delay);
        }
        // With no frames the inner loop never waits, so without this the routine would spin
        // forever.
        co_await engine::WaitForNextFrame();
    }
}

/*
 * Compares the frame number with the last one seen; three IsSameFrameCountFrame calls in a new
 * frame return false, true, true and leave the count at 3.
 */
#include "game/core/OneFrameFixedUpdate.h"

#include "engine/time/Time.h"

bool OneFrameFixedUpdate::IsSameFrame() {
    const int frame = engine::Time::frameCount();
    if (frame == _prevFrame) {
        return true;
    }
    _prevFrame = frame;
    _fixedCounts = 1;
    return false;
}

bool OneFrameFixedUpdate::IsSameFrameCountFrame() {
    const bool same = IsSameFrame();
    if (same) {
        ++_fixedCounts;
    }
    return same;
}

/*
 * Sums frame times and takes the rate from their mean: frames of 0.25 s and 0.75 s average 0.5 s,
 * which gives 2.
 */
#include "game/services/FPSCounter.h"

namespace Common::Analytics {

void FPSCounter::Count(float sec) {
    ++HitsCount;
    SecodsCount += sec;
}

float FPSCounter::GetAverageOfSeconds() const {
    return HitsCount > 0 ? SecodsCount / static_cast<float>(HitsCount) : 0.0f;
}

int FPSCounter::GetFPS() const {
    const float mean = GetAverageOfSeconds();
    return mean > 0.0f ? static_cast<int>(1.0f / mean) : 0;
}

} // namespace Common::Analytics

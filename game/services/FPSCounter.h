#pragma once

namespace Common::Analytics {

// Frames of one kind and the sum of their times.
class FPSCounter {
public:
    void Count(float sec);
    // 0 without a frame.
    [[nodiscard]] float GetAverageOfSeconds() const;
    // 1 / the mean frame time, truncated; 0 without a frame.
    [[nodiscard]] int GetFPS() const;

    int HitsCount = 0;
    float SecodsCount = 0.0f;
};

} // namespace Common::Analytics

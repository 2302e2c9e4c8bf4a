#pragma once

// Tells a caller whether it is asked again within the same rendered frame, and counts the
// calls of that frame (physics steps can run several times per frame).
class OneFrameFixedUpdate {
public:
    // True when the rendered frame is the one seen last; otherwise starts a new count.
    [[nodiscard]] bool IsSameFrame();
    // The same, counting each repeated call of the frame.
    [[nodiscard]] bool IsSameFrameCountFrame();
    [[nodiscard]] int FixedCounts() const { return _fixedCounts; }

private:
    int _prevFrame = -1; // no frame seen yet
    int _fixedCounts = 1;
};

#pragma once

#include <string>

namespace testing_support {

// An animator controller for a body driven by the animation controller: every parameter the
// controller writes (so the animator has nothing to warn about), a "Grounded" 2D blend on
// Turn/Forward of clips walking by root motion at 1.5, 4 and 7 m/s (Forward 0.4, 0.8, 1), and
// a state of another name, "Other".
std::string LocomotionControllerJson();

} // namespace testing_support

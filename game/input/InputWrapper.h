#pragma once

namespace Game::Character::Input {

// What the camera kit's other presets read input through; for now the device flag the input
// manager copies each frame.
class InputWrapper {
public:
    static inline bool Mobile = false;
};

} // namespace Game::Character::Input

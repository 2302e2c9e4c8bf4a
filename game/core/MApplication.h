#pragma once

#include "game/core/Constants.h"

// Process-wide state of the running game: the level being played and what the menu opens
// first. It lives with the world, so it survives every scene load.
class MApplication {
public:
    // Created on first use; that first use also keeps the screen from sleeping.
    [[nodiscard]] static MApplication& instance();

    [[nodiscard]] static int CurrentLevel();
    static void SetCurrentLevel(int level);
    [[nodiscard]] static Constants::MenuState MenuState();
    static void SetMenuState(Constants::MenuState state);

    MApplication();

private:
    int currentLevel_ = 1;
    Constants::MenuState menuState_ = Constants::MenuState::None;
};

#pragma once

// The second, static form of the ad bridge; the game does not use it.
class AdManager {
public:
    // Does nothing; the consent screen calls it when the player refuses.
    static void Quit() {}
};

#pragma once

#include "engine/core/Delegate.h"

#include <string>

namespace engine {
class World;
}

// Stands in for the person at the screen in a headless run: answers the consent dialogs
// when told to, starts the game from the menu, takes the daily gift, and taps the tap screen
// until it closes.
// It presses buttons as a tap does (only active, interactable ones) and says what it did.
class HeadlessPlayer {
public:
    struct Settings {
        bool acceptConsent = false;
        float menuWait = 1.0f; // seconds in the menu before pressing play
    };

    HeadlessPlayer(engine::World& world, Settings settings);
    ~HeadlessPlayer();
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

private:
    void Act();
    bool Press(const char* path, const char* what);

    engine::World& world_;
    Settings settings_;
    engine::DelegateToken system_;
    std::string scene_;
    double sceneEnteredAt_ = 0.0;
    bool pressedInScene_ = false;
};

/*
 * Numbers the reported labels and declares the function that registers their names.
 */
#pragma once

#include "engine/core/Reflection.h"

// The labels of the UI elements whose use is reported.
enum class EventsLabels {
    // The numbers are written out, so a label inserted between two others does not shift the rest.
    Disabled = 0,
    GamePlayed20sec = 1,
    MoneyEarned = 2,
    MoneySpent = 3,
    TotalTimeInGame = 4,
    ExitToMenu = 5,
    Settings = 6,
    Quests = 7,
    Upgrades = 8,
    Achievments = 9,
    Shop = 10,
    BackToGame = 11,
    InAppGems = 12,
    Weapon = 13,
    Skins = 14,
    Bonuses = 15,
    Money = 16,
    Patrons = 17,
    Superpowers = 18,
    Vehicles = 19,
};

void Reflect(engine::TypeBuilder<EventsLabels>& type);

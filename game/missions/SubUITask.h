#pragma once

#include "engine/core/Reflection.h"

// The panels an item training walks the player through.
enum class Panel {
    None = 0,
    Pause = 1,
    Map = 2,
    Shop = 3,
    Game = 4,
    UpgradePanel = 5,
    MeleeWeapon = 6
};
void Reflect(engine::TypeBuilder<Panel>& type);

// One step of an item training: from the panel the player is on to the one he must open.
struct SubUITask {
    Panel needPanel = Panel::None;
    Panel requaedPanel = Panel::None;

    static void Reflect(engine::TypeBuilder<SubUITask>& type);
};

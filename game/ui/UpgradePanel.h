#pragma once

#include "engine/core/Ptr.h"

#include <string>

namespace engine {
class GameObject;
}

// The tabs of the upgrade screen.
enum class PanelsList {
    none = -1,
    MeleeWeapon = 0,
    RangeWeapon = 1,
    Fly = 2,
    Personage = 3,
    Car = 4,
    Defence = 5,
    Special = 6,
    Aircraft = 7,
};

// One tab of the upgrade screen: its selected and unselected looks.
struct UpgradePanel {
    std::string name;
    PanelsList type = PanelsList::none;
    engine::Ptr<engine::GameObject> OnState;
    engine::Ptr<engine::GameObject> OffState;
};

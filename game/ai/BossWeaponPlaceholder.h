#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

class Weapon;

// A plain list of a boss's weapons.
class BossWeaponPlaceholder : public engine::Component {
public:
    std::vector<engine::Ptr<Weapon>> weapons;
};

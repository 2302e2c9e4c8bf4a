#pragma once

#include "engine/core/Component.h"

// Shown while upgrade points are left to spend.
class LevelUpedButton : public engine::Component {
public:
    void Awake() override;
    void Activator(int upgradePoints);
};

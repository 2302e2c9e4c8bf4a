#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/weapons/LaunchParameters.h"

class MissileLauncher;

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

// The rocket ability's HUD button: a click with the gauge full launches through the
// MissileLauncher beside it; an accepted launch empties the gauge, which refills over
// RechargeDelay seconds while the button waits. A refused launch leaves the gauge full.
class LaunchManager : public engine::Component {
public:
    // The button's handler by name: "ProccedClick".
    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    void Update() override;

    void ProccedClick();
    void Recharge();

    LaunchParameters parameters;
    float RechargeDelay = 10.0f;
    engine::Ptr<MissileLauncher> Launcher;
    float rechargeStartTime = 0.0f;
    engine::Ptr<engine::ui::Button> launchButton;
    // Its fill is the gauge.
    engine::Ptr<engine::ui::Image> rechageIndicotor;
};

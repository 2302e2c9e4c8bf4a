#pragma once

#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

#include <vector>

namespace engine {
class GameObject;
}
class ControlButtonManager;
class Joystick;

// The bicycle and motorbike panel: sticks and the pedal axis with the panel; the get-out
// button `GetInAnimationLength` s after the open.
class BikeControlPanel : public ControlPanel {
public:
    std::vector<engine::Ptr<Joystick>> Joysticks;
    engine::Ptr<ControlButtonManager> ButtonManager;
    engine::Ptr<engine::GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;

    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate();

    static void RegisterMethods(engine::MethodTable& table);
};

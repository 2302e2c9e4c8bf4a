#pragma once

#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

class JoyPad;
class Joystick;
class TouchPad;

// A panel inside a sub-panel controller; the manager does not register it.
class SubPanel : public ControlPanel {};

// A sub-panel of the character panel (on foot, flying), switched like the on-foot panel.
class SubCharacterPanel : public SubPanel {
public:
    engine::Ptr<JoyPad> AimJoystick;
    engine::Ptr<TouchPad> RotatePad;
    engine::Ptr<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};

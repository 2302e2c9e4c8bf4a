#pragma once

#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

class JoyPad;
class Joystick;
class TouchPad;

// The on-foot panel: open turns the aim pad off and the rotate pad and move stick on; close
// turns all three off.
class CharacterControlPanel : public ControlPanel {
public:
    engine::Ptr<JoyPad> AimJoystick;
    engine::Ptr<TouchPad> RotatePad;
    engine::Ptr<Joystick> MoveJoystick;

    void OnOpen() override;
    void OnClose() override;
};

// The same for flying.
class CharacterFlyControlPanel : public CharacterControlPanel {};

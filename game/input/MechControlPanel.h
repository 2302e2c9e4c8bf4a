#pragma once

#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
} // namespace engine
class JoyPad;
class Joystick;
class TouchPad;

// The mech panel: look and move as on foot, the get-out button after the get-in, and the
// side-turn buttons that the big-foot mech turns on.
class MechControlPanel : public ControlPanel {
public:
    engine::Ptr<JoyPad> AimJoystick;
    engine::Ptr<TouchPad> RotatePad;
    engine::Ptr<Joystick> MoveJoystick;
    engine::Ptr<engine::ui::Image> ReloadIndicator;
    engine::Ptr<engine::GameObject> GetOutButton;
    engine::Ptr<engine::GameObject> RotateRight;
    engine::Ptr<engine::GameObject> RotateLeft;
    float GetInAnimationLength = 0.0f;

    // Throws "MechControlPanel is not initialized" before a mech panel was created.
    [[nodiscard]] static MechControlPanel* Instance();

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate();
    // Shows the left, then the right turn button.
    void EnableToSideRotationButtons();

    static void RegisterMethods(engine::MethodTable& table);

private:
    static engine::Ptr<MechControlPanel> instance;
};

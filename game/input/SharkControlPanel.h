#pragma once

#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Slider;
} // namespace ui
} // namespace engine
class JoyPad;
class Joystick;
class TouchPad;

namespace Game::Vehicle {

// The shark panel: look and move on while open, the aim pad off, the get-out button hidden
// at once and shown GetInAnimationLength (5) s after the open.
class SharkControlPanel : public ControlPanel {
public:
    static constexpr float GetInAnimationLength = 5.0f;

    engine::Ptr<JoyPad> AimJoystick;
    engine::Ptr<TouchPad> RotatePad;
    engine::Ptr<Joystick> MoveJoystick;
    engine::Ptr<engine::ui::Image> ReloadIndicator;
    engine::Ptr<engine::GameObject> GetOutButton;
    engine::Ptr<engine::GameObject> sprintSwim;
    engine::Ptr<engine::GameObject> swim;
    engine::Ptr<engine::ui::Slider> SharkSpeedSlider;

    // Throws "SharkControlPanel is not initialized" before a shark panel was created.
    [[nodiscard]] static SharkControlPanel* Instance();

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    // Aim pad off, get-out button hidden, rotate pad and move stick on or off.
    void SetComponentActiveStatus(bool status);
    void DefferedGetOutButtonActivate();

    static void RegisterMethods(engine::MethodTable& table);

private:
    static engine::Ptr<SharkControlPanel> instance;
};

} // namespace Game::Vehicle

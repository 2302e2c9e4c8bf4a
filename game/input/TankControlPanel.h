#pragma once

#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
}
} // namespace engine
class ControlButtonManager;
class Joystick;

// The tank panel: as the bike panel, with the gun's reload indicator.
class TankControlPanel : public ControlPanel {
public:
    std::vector<engine::Ptr<Joystick>> Joysticks;
    engine::Ptr<ControlButtonManager> ButtonManager;
    engine::Ptr<engine::ui::Image> ReloadIndicator;
    engine::Ptr<engine::GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;

    // Throws "TankControlPanel is not initialized" before a tank panel was created.
    [[nodiscard]] static TankControlPanel* Instance();

    void Awake() override;
    void OnOpen() override;
    void OnClose() override;
    void DefferedGetOutButtonActivate();

    static void RegisterMethods(engine::MethodTable& table);

private:
    static engine::Ptr<TankControlPanel> instance;
};

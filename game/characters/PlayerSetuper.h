#pragma once

#include "game/core/ControlsType.h"

#include <array>

namespace engine {
class GameObject;
}

class PlayerSetuperHelper;

namespace Game::Tools {

// Connects a player model to the scene's managers and HUD.
class PlayerSetuper {
public:
    static constexpr const char* MainPanel = "Canvas/Game/Main/";
    static constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
    // The vehicle panels whose get-out buttons depend on the model.
    static constexpr std::array<ControlsType, 6> allControlsPanels = {
        ControlsType::Moto, ControlsType::Car,  ControlsType::Copter,
        ControlsType::Mech, ControlsType::Mech, ControlsType::Tank,
    };

    // The camera target, the mini-map's target and the upgrade screen's tabs. UIGO null: the
    // HUD's object.
    static void SetUpManagers(PlayerSetuperHelper* playerSetupHelperInstance,
                              engine::GameObject* UIGO);
    // Hands the default model's HUD links to the new model and shows the controls it uses.
    static void SetUpUI(PlayerSetuperHelper* playerSetupHelperInstance,
                        PlayerSetuperHelper* defaultHelper, engine::GameObject* UIGO);
};

} // namespace Game::Tools

#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}
namespace Game::Character::CharacterController {
class Player;
}

// The camera kit demo's menu: buttons that switch the camera mode and its input preset, and
// buttons that play camera effects on the player. Each set-up switches the camera to the
// mode of its name (the look-at one keeps the input preset).
class DemoMain : public engine::GuiBehaviour {
public:
    void Awake() override;
    void Start() override;
    void OnGUI() override;

    void SetupThirdPerson();
    void SetupFPS();
    void SetupRTS();
    void SetupRPG();
    void SetupOrbit();
    void SetupLookAt();

    engine::Ptr<Game::Character::CharacterController::Player> Player;
    engine::Vector2 effectsGUIPos;
    engine::Vector2 gameModesGUIPos;
    bool displayEffects = false;
    bool showGameModes = false;

private:
    // The player's transform, else the camera's current target.
    [[nodiscard]] engine::Transform* Body() const;
};

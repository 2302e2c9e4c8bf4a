#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class GUISkin;
class Transform;
} // namespace engine
namespace Game::Character::CharacterController {
class Player;
}

// The camera kit's player switcher: the bodies under `playersParent` take turns as the
// camera target; the ones not selected are marked remote, so that they read no input.
class MultiplayerDemo : public engine::GuiBehaviour {
public:
    using Player = Game::Character::CharacterController::Player;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    // Marks the current player remote and keeps it current (the "Select None" button).
    void SelectNone();
    // Marks the current player remote and makes players[index] current, local and the camera
    // target; an index outside the list changes nothing.
    void SelectPlayer(std::size_t index);

    engine::Ptr<engine::Transform> playersParent;
    engine::Vector2 effectsGUIPos;
    engine::Vector2 gameModesGUIPos;
    std::shared_ptr<engine::GUISkin> skin;
    std::vector<engine::Ptr<Player>> players;
    engine::Ptr<Player> currentPlayer;
    bool switchPlayers = false;
    bool showGameModes = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/characters/Player.h"

// The scene singleton through which the game reaches the player. For now only the current
// body.
class PlayerManager : public engine::Component {
public:
    // The stored manager; when none is stored, the scene is searched.
    [[nodiscard]] static PlayerManager* Instance();

    void Awake() override;

    engine::Ptr<::Player> Player;

private:
    static engine::Ptr<PlayerManager> instance;
};

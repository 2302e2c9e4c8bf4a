#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/store/GameItemPowerUp.h"

namespace engine {
class GameObject;
}

// A power-up that turns the player into another robot model while it is on. Only one model at
// a time: switching one on switches the others off first. The model's ID is saved so that the
// loadout's start-up switches the player again.
class GameItemPlayerChanger : public GameItemPowerUp {
public:
    // Besides the power-up's test: not while transforming or dead, and only with room for the
    // new model around the player (an active one always).
    [[nodiscard]] bool CanBeEquiped() const override;
    void Activate() override;
    // Back to the default model, its shield as the changed one had it.
    void Deactivate() override;
    // parametrs[0] (a template as an object) is this item's model.
    [[nodiscard]] bool SameParametrWithOther(const Parameters& parametrs) const override;

    engine::Ptr<engine::GameObject> NewPlayerPrefab;
    // The free space the new model needs to the side, upwards and to the front, in metres.
    engine::Vector3 ModelSizeVector{1.0f, 2.0f, 1.0f};

private:
    // No obstacle within the model's size around the player.
    [[nodiscard]] bool EnoughSpace() const;
};

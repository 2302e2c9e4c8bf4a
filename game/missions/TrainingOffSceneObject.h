#pragma once

#include "engine/time/Routine.h"
#include "game/missions/TrainingBase.h"

namespace Game::GlobalComponent::Training {

// A hint for an element that may already be on when the tutorial starts watching it (one
// made outside the scene's start): it has its element watched, and half a second later
// reports the element as switched on when it is.
class TrainingOffSceneObject : public TrainingBase {
public:
    static constexpr float ActivationCheckDelay = 0.5f;

    void Start() override;

private:
    engine::Routine ReportWhenActive();
};

} // namespace Game::GlobalComponent::Training

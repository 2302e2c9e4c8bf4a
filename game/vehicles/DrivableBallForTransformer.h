#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/DrivableCar.h"

class SteeringWheels;

// The ball form of a transforming robot: a car root (wheels for the ground state, the door
// piece, the roll stabilisation) whose mini-map icon follows the game camera. It answers
// Car to the player's animations while its controller reports Ball to the control panel.
class DrivableBallForTransformer : public DrivableCar {
public:
    void Awake() override;

    [[nodiscard]] engine::GameObject* GetMiniMapIconTarget() override;

    engine::Ptr<SteeringWheels> steeringWheels;
};

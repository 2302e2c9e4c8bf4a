#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/CarSetup.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class MotorcicleHandsPositionController;

// A motorbike's model piece: the rider model, the handlebar and how far it turns at full
// steering, the fixed point of the front wheel model, the rider's arms and spine that follow
// the handlebar, and the largest visual lean into a turn.
class MotorcycleSpecific : public CarSpecific {
public:
    engine::Ptr<engine::GameObject> DriverModel;
    // The handlebar; the hands follow it by default.
    engine::Ptr<engine::Transform> Helm;
    // Degrees of the handlebar at full wheel steering.
    float HelmAngle = 40.0f;
    engine::Ptr<engine::Transform> FrontWheelPoint;
    engine::Ptr<MotorcicleHandsPositionController> HandsController;
    // Degrees.
    float MaxLeanAngle = 35.0f;
};

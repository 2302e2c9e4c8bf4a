#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

class DriverStatus;

// The NPC rider seated in a traffic vehicle. For now the seat's state and the rider leaving
// it; the rider's walk-off and ragdoll come with the traffic drivers.
class DummyDriver : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // A driver model is in place.
    [[nodiscard]] bool HaveDriver() const { return static_cast<bool>(DriverModel); }
    // Nothing unless a driver sits in the vehicle; otherwise the rider leaves the seat
    // (pulled out when force is set).
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // Throws the seated rider off.
    void DropRagdoll(HitEntity* disturber, const engine::Vector3& direction, bool canWakeUp,
                     bool isOnWater, float waterHight);
    // The seated rider was killed at the wheel.
    void DriverDie();

    bool DriverDead = false;
    bool InVehicle = true;
    engine::Ptr<engine::GameObject> DriverModel;
    // The NPC template the rider stands for; its health is the driver seat's.
    engine::Ptr<engine::GameObject> DriverNPC;
    // The seated driver's hit box; the vehicle's CurrentDriver while it sits.
    engine::Ptr<::DriverStatus> DriverStatus;
    // How the last rider left: pulled out, or in a ragdoll afterwards.
    bool PulledOut = false;
    bool ReplacedOnRagdoll = false;
};

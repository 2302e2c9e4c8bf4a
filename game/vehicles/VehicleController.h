#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/VehicleType.h"

#include <functional>
#include <string>

namespace engine {
class AudioSource;
class Collision;
class Rigidbody;
} // namespace engine

namespace Game::Character::CharacterController {
class Player;
}

class DrivableVehicle;
class VehicleSpecific;

// The pooled driving controller a vehicle takes while someone drives it (Drive to GetOut).
// The base sets up what every driving model needs (the model piece, the body, the control
// panel, the camera, the engine sound) and each physics step keeps the player's stats
// regenerating and the engine off while the vehicle is deep in water. The driving models
// override the virtuals.
class VehicleController : public engine::Component {
public:
    using Player = Game::Character::CharacterController::Player;

    void FixedUpdate() override;

    [[nodiscard]] virtual ::VehicleType GetVehicleType() const { return VehicleType; }
    virtual void Init(::DrivableVehicle* drivableVehicle);
    virtual void Animate(::DrivableVehicle* /*drivableVehicle*/) {}
    // DeInit with an empty callback.
    virtual void DeInit();
    // Finishes the drive and then calls callbackAfterDeInit (the vehicle's get-out).
    virtual void DeInit(std::function<void()> callbackAfterDeInit);
    virtual void StopVehicle(bool /*inMoment*/) {}
    virtual void Particles(const engine::Collision& /*collision*/) {}
    virtual void EnableEngine() { engineEnabled = true; }
    virtual void DisableEngine() { engineEnabled = false; }
    [[nodiscard]] virtual bool EnabledToExit() { return true; }
    virtual void DropFrom() {}
    // A bike's rider thrown off by a hit of relativeSpeed along the contact normal.
    virtual void DropFromSpeed(float /*relativeSpeed*/) {}
    virtual void Drowning() { DisableEngine(); }
    virtual void SetCameraFollowTarget(::DrivableVehicle* drivableVehicle);
    // A flying kind's ground check; the other kinds always stand on the ground.
    [[nodiscard]] virtual bool IsGrounded() const { return true; }
    // The blade speed a rotor kind spins up to with the engine on; none without a rotor.
    [[nodiscard]] virtual float MaxBladesSpeed() const { return 0.0f; }

    // The vehicle driven, none between drives.
    [[nodiscard]] ::DrivableVehicle* Vehicle() const;
    [[nodiscard]] bool EngineEnabled() const { return engineEnabled; }

    // A Modes::Type value.
    int CameraModeType = 1;
    std::string ConfigName = "Default";
    ::VehicleType VehicleType = ::VehicleType::Car;
    engine::Ptr<engine::AudioSource> EngineAudioSource;
    engine::Ptr<engine::AudioSource> BrakeAudioSource;
    engine::Ptr<Player> player;
    bool IsInitialized = false;
    engine::Ptr<engine::Rigidbody> MainRigidbody;
    engine::Ptr<::DrivableVehicle> DrivableVehicle;
    engine::Vector3 primordialCenterOfMass;
    // The model piece taken from the pool at Init.
    engine::Ptr<::VehicleSpecific> VehicleSpecific;

protected:
    bool engineEnabled = true;
};

#pragma once

#include "engine/math/Vector3.h"
#include "game/vehicles/VehicleType.h"

#include <functional>
#include <string>

namespace engine {
class CapsuleCollider;
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
class Player;
} // namespace Game::Character::CharacterController

class DrivableVehicle;
class DummyDriver;
class VehicleController;
class VehicleStatus;

// What the vehicles ask of the gameplay above the bodies: the health entity, the water
// sensor, the player, the camera, the control panels and the radio. The driving folder
// installs the one implementation at start-up; until then a vehicle does only what it can
// alone (no health, always dry, no camera or panel).
class VehicleGameplay {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using Player = Game::Character::CharacterController::Player;

    virtual ~VehicleGameplay() = default;

    // The installed gameplay, or none.
    [[nodiscard]] static VehicleGameplay* Installed() { return installed; }
    // Kept for the life of the program; a second call replaces the first.
    static void Install(VehicleGameplay* gameplay) { installed = gameplay; }

    // The vehicle's health entity among the children, cached in vehStatus.
    virtual VehicleStatus* LookUpStatus(DrivableVehicle& vehicle) = 0;
    // The same, then set up (alive, registered, full health when asked).
    virtual void InitializeStatus(DrivableVehicle& vehicle, bool setUpHealth) = 0;
    // The water sensor: looked up among the children when asked and none is set, then Init.
    virtual void InitWaterSensor(DrivableVehicle& vehicle, bool lookUp) = 0;
    virtual void ResetWaterSensor(DrivableVehicle& vehicle) = 0;
    // True only with a sensor that is in water; no sensor counts as dry.
    [[nodiscard]] virtual bool SensorInWater(const DrivableVehicle& vehicle) const = 0;
    [[nodiscard]] virtual float SensorWaterHeight(const DrivableVehicle& vehicle) const = 0;

    // Drive's part on the health: set up when new, camera see-through, the driver's side.
    virtual void OnDrive(DrivableVehicle& vehicle, Player* driver) = 0;
    // GetOut's part: see-through markers removed, no side.
    virtual void OnGetOut(DrivableVehicle& vehicle) = 0;
    // The health entity takes no side (nobody drives).
    virtual void ClearStatusFaction(DrivableVehicle& vehicle) = 0;
    [[nodiscard]] virtual bool IsArmored(const DrivableVehicle& vehicle) const = 0;
    // The current driver drowns one physics step.
    virtual void DriverDrowning(DrivableVehicle& vehicle, float waterHeight) = 0;
    // A collision hit: on the health entity found on target's children or parents, or on the
    // vehicle's own when target is none.
    virtual void CollisionHit(DrivableVehicle& vehicle, engine::GameObject* target, float damage,
                              const engine::Vector3& hitPos, const engine::Vector3& hitVector) = 0;
    // A vehicle ran into an NPC body: when other carries an NPC's health, that health takes a
    // collision hit owned by the vehicle's driver.
    virtual void HitNPC(DrivableVehicle& vehicle, engine::GameObject* other, float damage,
                        const engine::Vector3& hitPos, const engine::Vector3& hitVector) = 0;
    // The one who drives the vehicle takes water damage (no owner, no position); nobody
    // drives: nothing.
    virtual void WaterHurtsDriver(DrivableVehicle& vehicle, float damage) = 0;

    // The object carries a CarTransformer (a robot's vehicle form that traffic drives).
    [[nodiscard]] virtual bool CarriesCarTransformer(const engine::GameObject& object) const = 0;
    // The vehicle the player's interaction code last chose.
    [[nodiscard]] virtual bool IsPlayersVehicle(const DrivableVehicle& vehicle) const = 0;
    // The vehicle the player's interaction code last chose, none before any choice.
    [[nodiscard]] virtual DrivableVehicle* LastChosenVehicle() const = 0;
    // The current player body is a transformer robot.
    [[nodiscard]] virtual bool PlayerIsTransformer() const = 0;
    [[nodiscard]] virtual engine::CapsuleCollider* PlayerCapsule() const = 0;
    // The controller's player: the current player body.
    virtual void TakePlayer(VehicleController& controller) = 0;

    // The controllers' part: the control panel of the kind, the camera on the vehicle.
    virtual void ShowControls(VehicleType type) = 0;
    virtual void FollowWithCamera(engine::Transform* target, int cameraModeType,
                                  const std::string& configName) = 0;
    // One physics step of the controller's player's stamina and health while it drives.
    virtual void RegenerateStats(VehicleController& controller) = 0;
    // The "You are drowning." warning and the radio, while deep in water.
    virtual void WarnDrowning(bool drowning) = 0;

    // The bikes' part. The driver of the vehicle whose health entity is on other or above
    // it; none when nobody drives it.
    [[nodiscard]] virtual HitEntity* VehicleDriverOf(engine::GameObject& /*other*/) const {
        return nullptr;
    }
    // Calls onDamage with each hit the rider's seat takes; the returned call stops it.
    virtual std::function<void()>
    WatchRiderDamage(DummyDriver& /*rider*/,
                     std::function<void(float damage, HitEntity* owner)> /*onDamage*/) {
        return {};
    }
    // Where a hit entity stands.
    [[nodiscard]] virtual engine::Vector3 PositionOf(const HitEntity& /*entity*/) const {
        return engine::Vector3::zero;
    }
    // The object is part of a player body.
    [[nodiscard]] virtual bool BelongsToPlayer(const engine::GameObject& /*object*/) const {
        return false;
    }
    // The player's interaction code has the player in a vehicle.
    [[nodiscard]] virtual bool PlayerInVehicle() const { return false; }
    // The point is in the game camera's view; without a camera nothing is.
    [[nodiscard]] virtual bool IsInCameraFrustrum(const engine::Vector3& /*point*/) const {
        return false;
    }

private:
    static inline VehicleGameplay* installed = nullptr;
};

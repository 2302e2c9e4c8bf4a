/*
 * Declares the gameplay side of the VehicleGameplay interface, through which vehicle code reaches
 * systems it does not include itself. Install has to run before vehicles rely on these answers.
 * Vehicles and controllers come in as references and must exist, whereas drivers, targets and
 * managers may be absent.
 */
#pragma once

#include "game/vehicles/VehicleGameplay.h"

// The vehicles' calls into the bodies, the camera, the panels and the radio.
class DrivingGameplay : public VehicleGameplay {
public:
    // Installs the one instance; calling it again changes nothing.
    static void Install();

    VehicleStatus* LookUpStatus(DrivableVehicle& vehicle) override;
    // setUpHealth is handed on to the status, which is looked up first if the vehicle has none
    // cached.
    void InitializeStatus(DrivableVehicle& vehicle, bool setUpHealth) override;
    void InitWaterSensor(DrivableVehicle& vehicle, bool lookUp) override;
    void ResetWaterSensor(DrivableVehicle& vehicle) override;
    [[nodiscard]] bool SensorInWater(const DrivableVehicle& vehicle) const override;
    // Falls back to a default height when the vehicle has no sensor.
    [[nodiscard]] float SensorWaterHeight(const DrivableVehicle& vehicle) const override;
    void OnDrive(DrivableVehicle& vehicle, Player* driver) override;
    void OnGetOut(DrivableVehicle& vehicle) override;
    void ClearStatusFaction(DrivableVehicle& vehicle) override;
    [[nodiscard]] bool IsArmored(const DrivableVehicle& vehicle) const override;
    void DriverDrowning(DrivableVehicle& vehicle, float waterHeight) override;
    // A null target directs the damage at the vehicle itself.
    void CollisionHit(DrivableVehicle& vehicle, engine::GameObject* target, float damage,
                      const engine::Vector3& hitPos, const engine::Vector3& hitVector) override;
    void HitNPC(DrivableVehicle& vehicle, engine::GameObject* other, float damage,
                const engine::Vector3& hitPos, const engine::Vector3& hitVector) override;
    void WaterHurtsDriver(DrivableVehicle& vehicle, float damage) override;
    [[nodiscard]] bool CarriesCarTransformer(const engine::GameObject& object) const override;
    [[nodiscard]] bool IsPlayersVehicle(const DrivableVehicle& vehicle) const override;
    [[nodiscard]] DrivableVehicle* LastChosenVehicle() const override;
    [[nodiscard]] bool PlayerIsTransformer() const override;
    [[nodiscard]] engine::CapsuleCollider* PlayerCapsule() const override;
    void TakePlayer(VehicleController& controller) override;
    void ShowControls(VehicleType type) override;
    // cameraModeType is the integer value of the camera's mode enum and is cast without a range
    // check, so pass only values of that enum.
    void FollowWithCamera(engine::Transform* target, int cameraModeType,
                          const std::string& configName) override;
    void RegenerateStats(VehicleController& controller) override;
    void WarnDrowning(bool drowning) override;
    [[nodiscard]] HitEntity* VehicleDriverOf(engine::GameObject& other) const override;
    // Keep the returned function and call it to stop watching; it is empty when nothing was
    // subscribed.
    std::function<void()>
    WatchRiderDamage(DummyDriver& rider,
                     std::function<void(float damage, HitEntity* owner)> onDamage) override;
    [[nodiscard]] engine::Vector3 PositionOf(const HitEntity& entity) const override;
    [[nodiscard]] bool BelongsToPlayer(const engine::GameObject& object) const override;
    [[nodiscard]] bool PlayerInVehicle() const override;
    [[nodiscard]] bool IsInCameraFrustrum(const engine::Vector3& point) const override;
};

#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"
#include "game/input/Controls.h"
#include "game/vehicles/VehicleController.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Renderer;
class Transform;
class WheelCollider;
} // namespace engine

// The tank's driving model: "Vertical" and "Horizontal" become the road wheels' motor and
// brake torques, one side against the other to turn, plus a yaw acceleration of the hull while
// a third wheel touches the ground; every frame the wheels, track bones, sprockets and track
// textures follow the wheel colliders; wheel dust and two exhausts, and the engine loop pitched
// by the engine speed. Speeds are in its own shown units, |v| x 3.
class TankController : public VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr float MaxAngularVelocity = 5.0f;
    static constexpr float RpmMultipler = 6.0f;
    static constexpr float OffsetReducer = 1000.0f;
    static constexpr float MaxWheelRpm = 1000.0f;
    static constexpr float SmoothBrakeTorqueReducer = 5.0f;
    static constexpr float SmoothBrakeSpeed = 25.0f;
    static constexpr float MinSpeedToHardBrake = 50.0f;
    static constexpr float SpeedToReversing = 50.0f;
    static constexpr float AccelerationReducer = 10.0f;
    static constexpr float ToShowSpeedMultipler = 3.0f;
    static constexpr float EngineRpmMultipler = 5.0f;
    static constexpr float SmokeInitMinSpeed = 25.0f;
    static constexpr float NormalExhaustMaxSpeed = 15.0f;
    static constexpr float DeInitBrakeMultipler = 10.0f;
    static constexpr float MoveDownRpm = -10.0f;
    // Shown speed below which a reverse throttle drives.
    static constexpr float MaxReverseSpeed = 30.0f;
    // The hull's turn rate (rad/s) from which steering adds no more torque.
    static constexpr float MaxSteerAngularVelocity = 1.0f;

    void Update() override;
    void FixedUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Tank; }
    void Init(::DrivableVehicle* drivableVehicle) override;
    using VehicleController::DeInit;
    // The empty tank is held by a hard brake on every wheel.
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    // Dust and exhaust back to their pools, the engine loop silent.
    void DisableEngine() override;
    void Drowning() override;

    // Shown speed, |v| x 3.
    [[nodiscard]] float ShownSpeed() const { return speed; }
    [[nodiscard]] bool Reversing() const { return reversing; }

    std::vector<engine::Ptr<engine::Transform>> WheelTransformLeft;
    std::vector<engine::Ptr<engine::Transform>> WheelTransformsRight;
    std::vector<engine::Ptr<engine::WheelCollider>> WheelCollidersLeft;
    std::vector<engine::Ptr<engine::WheelCollider>> WheelCollidersRight;
    std::vector<engine::Ptr<engine::Transform>> UselessGearTransformsLeft;
    std::vector<engine::Ptr<engine::Transform>> UselessGearTransformsRight;
    std::vector<engine::Ptr<engine::Transform>> TrackBoneTransformsLeft;
    std::vector<engine::Ptr<engine::Transform>> TrackBoneTransformsRight;
    engine::Ptr<engine::Renderer> TrackObjectLeft;
    engine::Ptr<engine::Renderer> TrackObjectRight;
    engine::Ptr<engine::GameObject> ExhaustGasPoint;
    // Height of a track bone above the ground contact.
    float TrackOffset = 0.0f;
    float TrackScrollSpeedMultipler = 1.0f;
    // Torque factor by shown speed.
    engine::AnimationCurve EngineTorqueCurve;
    float EngineTorque = 250.0f;
    float BrakeTorque = 250.0f;
    float MinEngineRPM = 1000.0f;
    float MaxEngineRPM = 5000.0f;
    // Shown units; Init takes the vehicle's times the player's driving stat.
    float MaxSpeed = 80.0f;
    float SteerTorque = 3.0f;
    engine::Ptr<engine::AudioSource> EngineRunningAudioSource;
    std::shared_ptr<engine::AudioClip> EngineRunningAudioClip;
    // Dust at every wheel.
    engine::Ptr<engine::GameObject> WheelSlipPrefab;
    engine::Ptr<engine::ParticleSystem> NormalExhaustGas;
    engine::Ptr<engine::ParticleSystem> HeavyExhaustGas;

    bool reversing = false;
    // Left wheels, then right.
    std::vector<engine::Ptr<engine::WheelCollider>> allWheelColliders;
    // Accumulated spin of each wheel, degrees.
    std::vector<float> rotationValueLeft;
    std::vector<float> rotationValueRight;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float lastVelocity = 0.0f;
    float engineRPM = 0.0f;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    float currentVolume = 1.0f;
    std::vector<engine::Ptr<engine::ParticleSystem>> wheelParticles;
    engine::Ptr<engine::ParticleSystem> initedNormalExhaustGas;
    engine::Ptr<engine::ParticleSystem> initedHeavyExhaustGas;

private:
    void SpinSprockets(const std::vector<engine::Ptr<engine::Transform>>& gears,
                       const std::vector<engine::Ptr<engine::WheelCollider>>& wheels,
                       const std::vector<float>& rotation) const;
    // Rule A: one wheel's motor torque; sign +1 on the left, -1 on the right.
    [[nodiscard]] float WheelMotorTorque(const engine::WheelCollider& wheel, float sign) const;
    [[nodiscard]] float WheelBrakeTorque() const;
    void ReadInputs();
    void EngineSound();
    void ParticlesStep();
    void PlaceSide(const std::vector<engine::Ptr<engine::Transform>>& wheelModels,
                   const std::vector<engine::Ptr<engine::Transform>>& bones,
                   const std::vector<engine::Ptr<engine::WheelCollider>>& wheels,
                   std::vector<float>& rotation);
    void ScrollTrack(engine::Renderer* track, const std::vector<float>& rotation) const;
    void ReturnParticles();
    void StopEngineLoop();
    void BrakeAll(float torque);
    [[nodiscard]] float FirstRpm(const std::vector<engine::Ptr<engine::WheelCollider>>& side) const;

    std::optional<engine::DelegateToken> gameSoundToken;
    Controls::Name steerAxis{SteerAxeName};
    Controls::Name throttleAxis{ThrottleAxeName};
};

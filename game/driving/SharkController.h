#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/input/Controls.h"
#include "game/vehicles/VehicleController.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

class SharkSpecific;

// The shark's driving model. In water the sticks set its pitch (held within
// MaxTurnAngleVertical) and heading directly, it keeps no sideways drift and it swims at half
// its top speed with "Swim" or at full speed with "Sprint", which costs stamina. Out of water
// it falls with its nose along its velocity, and lying on land it hurts its rider. It never
// drowns: the base step does not run, only the rider's regeneration.
class SharkController : public VehicleController {
public:
    static constexpr const char* VerticalRotationAxisName = "Vertical";
    static constexpr const char* HorizontalRotationAxisName = "Horizontal";

    void Update() override;
    void FixedUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Shark; }
    void Init(::DrivableVehicle* drivableVehicle) override;
    void StopVehicle(bool /*inMoment*/) override { IsInitialized = false; }

    int GroundLayerMask = ~(1 << 2);
    float bubblesRate = 1.0f;
    float staminaPerSwim = 100.0f;
    float waterDamage = 50.0f;
    float TurnAngleSpeed = 1.0f;
    float verticalAngle = 0.0f;
    float horizontalAngle = 0.0f;
    float MaxTurnAngleHorizontal = 45.0f;
    float MaxTurnAngleVertical = 45.0f;
    engine::Ptr<engine::Animator> animator;
    float VerticalRotationInput = 0.0f;
    float HorizontalRotationInput = 0.0f;
    float speedValue = 0.0f;
    float maxSpeed = 0.0f;
    float maxSpeedValue = 40.0f;
    bool swim = false;
    bool sprint = false;
    float bubbleEmissionRate = 5.0f;
    engine::Ptr<engine::ParticleSystem> bubbleParticleSystem;
    engine::Ptr<::SharkSpecific> sharkSpecific;
    engine::Vector3 velX;

private:
    [[nodiscard]] bool InWater() const;
    // Pitch and heading taken again from the controller's pose.
    void ReadAngles();
    void Bubbles(float frame);

    Controls::Name vertical{VerticalRotationAxisName};
    Controls::Name verticalR{"Vertical_R"};
    Controls::Name horizontal{HorizontalRotationAxisName};
    Controls::Name horizontalR{"Horizontal_R"};
    Controls::Name swimButton{"Swim"};
    Controls::Name sprintButton{"Sprint"};
};

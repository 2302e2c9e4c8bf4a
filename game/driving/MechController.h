#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "game/driving/MechInputs.h"
#include "game/input/Controls.h"
#include "game/vehicles/VehicleController.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
class Transform;
} // namespace engine
namespace Game::Character::Input {
class InputManager;
}
namespace Game::Mech {
class DrivableMech;
}
class MechAnimationController;

namespace TolvaGames::Mech {

// A walking mech's driving controller: each physics step it hands the move stick, the turn
// buttons and the fire button to the animation driver, and plays the footsteps (or the idle
// hum) on its engine source, each scheduled once while the source is silent. Deep in water it
// puts the player out. Standing up and sitting down have their own sounds.
class MechController : public VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LaserShootStateName = "Fire";

    void FixedUpdate() override;

    [[nodiscard]] ::VehicleType GetVehicleType() const override { return ::VehicleType::Mech; }
    void Init(::DrivableVehicle* drivableVehicle) override;
    using VehicleController::DeInit;
    // Input zeroed, "Down" and the sit-down sound, then the base.
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    virtual void Footsteps();

    int GroundMask = ~(1 << 2);
    std::shared_ptr<engine::AudioClip> FootStepsClip;
    std::shared_ptr<engine::AudioClip> IdleClip;
    std::shared_ptr<engine::AudioClip> StadUp;
    std::shared_ptr<engine::AudioClip> SitDown;
    float IdlePitch = 0.8f;
    float minMovePitch = 0.4f;
    float maxMovePitch = 1.2f;
    float timerForSpecialSound = 0.0f;
    engine::Ptr<Game::Mech::DrivableMech> drivableMech;
    engine::Ptr<MechAnimationController> animationController;
    engine::Ptr<Game::Character::Input::InputManager> inputManager;
    MechInputs inputs;
    float motorInput = 0.0f;
    float steerInput = 0.0f;

protected:
    // The clip once at the controller's position, through a pooled point sound.
    void PlayAtPoint(const std::shared_ptr<engine::AudioClip>& clip) const;
    // The clip on the engine source at pitch 1, and the special-sound timer its length.
    void PlaySpecial(const std::shared_ptr<engine::AudioClip>& clip);

private:
    Controls::Name fireButton{LaserShootStateName};
    Controls::Name rightButton{"TurnRight"};
    Controls::Name leftButton{"TurnLeft"};
};

// The big-foot: the side-turn buttons on its panel, and a sound for the side and back turns.
class MechBigfootController : public MechController {
public:
    static constexpr float turnBackInputValue = -0.8f;

    void Init(::DrivableVehicle* drivableVehicle) override;
    void Footsteps() override;

    std::shared_ptr<engine::AudioClip> toSideRotation;
    std::shared_ptr<engine::AudioClip> toBackRotation;
};

// The spider: its body eases to the ground under it and its upper part turns with the view.
class MechSpiderController : public MechController {
public:
    static constexpr float RayDistance = 2.0f;
    static constexpr float CameraOffset = -100.0f;

    void Update() override;
    void FixedUpdate() override;
    void Init(::DrivableVehicle* drivableVehicle) override;

    engine::Ptr<engine::Transform> cameraTransform;
    engine::Quaternion targetRotation;
};

} // namespace TolvaGames::Mech

/*
 * Drives a walking mech while the player sits in it, and picks the sound its engine source plays.
 * Init wakes the animation driver, FixedUpdate then reads the controls and passes them on, and
 * DeInit sends one last zero movement before sitting the mech down. Footsteps is the virtual hook:
 * the big-foot puts its turn sounds in front of it, and while such a sound's timer runs, steps and
 * idle hold back. The spider adds a body tilt, measured in FixedUpdate and applied smoothly in
 * Update.
 */
#include "game/driving/MechController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/PointSoundManager.h"
#include "game/driving/DrivableMech.h"
#include "game/driving/MechAnimationController.h"
#include "game/input/InputManager.h"
#include "game/input/MechControlPanel.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

namespace TolvaGames::Mech {

void MechController::Init(::DrivableVehicle* drivableVehicle) {
    VehicleController::Init(drivableVehicle);
    drivableMech = dynamic_cast<Game::Mech::DrivableMech*>(drivableVehicle);
    inputManager = InputManager::Instance();
    inputs = MechInputs{};
    timerForSpecialSound = 0.0f;
    animationController = GetComponentInParent<MechAnimationController>();
    if (MechAnimationController* driver = animationController.get()) {
        driver->SetEnabled(true);
        driver->StandUp();
    }
    PlayAtPoint(StadUp);
}

void MechController::PlayAtPoint(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (!clip) {
        return;
    }
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlayCustomClipAtPoint(transform()->position(), clip);
    }
}

void MechController::PlaySpecial(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = EngineAudioSource.get();
    if (source == nullptr || !clip) {
        return;
    }
    source->SetClip(clip);
    // The source may still have a footstep pitch. At pitch 1 the clip lasts its own length in
    // seconds, which is what the timer below counts down.
    source->SetPitch(1.0f);
    source->Play();
    timerForSpecialSound = clip->length();
}

void MechController::FixedUpdate() {
    if (!IsInitialized) {
        return;
    }
    ::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (vehicle != nullptr && vehicle->DeepInWater) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            interactions->GetOutFromVehicle(false);
        }
        // Getting out can end the ride inside that call, so the flag is read again before the
        // controls are touched.
        if (!IsInitialized) {
            return;
        }
    }
    // Runs before the inputs are refreshed, so the sounds follow the movement of the previous
    // step.
    Footsteps();
    const InputManager* slots = inputManager.get();
    inputs.move =
        slots != nullptr ? slots->GetInput<Vector2>(InputType::Move, Vector2()) : Vector2();
    inputs.fire = Controls::GetButton(fireButton);
    inputs.right90 = Controls::GetButton(rightButton);
    inputs.left90 = Controls::GetButton(leftButton);
    if (MechAnimationController* driver = animationController.get()) {
        driver->Move(inputs);
    }
}

void MechController::Footsteps() {
    const float frame = engine::Time::deltaTime();
    // Leaves while the special sound lasts, so that steps or idle do not replace its clip on the
    // shared source.
    if (timerForSpecialSound > 0.0f) {
        timerForSpecialSound -= frame;
        return;
    }
    engine::AudioSource* source = EngineAudioSource.get();
    if (source == nullptr) {
        return;
    }
    const float y = inputs.move.y;
    const float x = inputs.move.x;
    const float m = inputs.move.magnitude();
    // A diagonal stick can be longer than 1, so past 1.25 the factor drops: (1, 1) has length 1.41
    // and comes to about 0.99 after the 0.7, much like straight ahead.
    float f = m < 1.25f ? 1.0f : 0.7f;
    if (std::abs(y) <= 0.45f && std::abs(x) >= 0.75f) {
        f = 1.2f;
    }
    if (std::abs(y) > 0.2f || std::abs(x) > 0.2f) {
        // With the default pitches, full forward has m = 1 and f = 1 and gives 0.4 + 0.8 / 1.2,
        // about 1.07. A full turn on the spot has f = 1.2 and reaches maxMovePitch.
        const float pitch = minMovePitch + m * f * (maxMovePitch - minMovePitch) / 1.2f;
        source->SetClip(FootStepsClip);
        source->SetPitch(pitch);
        if (!source->isPlaying()) {
            source->PlayScheduled(engine::AudioSettings::dspTime() + pitch);
        }
        return;
    }
    const MechAnimationController* driver = animationController.get();
    if (driver != nullptr && driver->isActiveAndEnabled()) {
        source->SetClip(IdleClip);
        source->SetPitch(IdlePitch);
        if (!source->isPlaying()) {
            source->PlayScheduled(engine::AudioSettings::dspTime() + IdlePitch);
        }
    }
}

void MechController::DeInit(std::function<void()> callbackAfterDeInit) {
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        body->ResetInertiaTensor();
    }
    // The zero stick goes to the animator before the sit-down trigger, so the walk parameters do
    // not stay at their last values.
    inputs.move = Vector2();
    if (MechAnimationController* driver = animationController.get()) {
        driver->Move(inputs);
        driver->Down();
    }
    PlayAtPoint(SitDown);
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void MechBigfootController::Init(::DrivableVehicle* drivableVehicle) {
    MechController::Init(drivableVehicle);
    MechControlPanel::Instance()->EnableToSideRotationButtons();
}

void MechBigfootController::Footsteps() {
    // Starting the side-turn sound sets the timer, so the back-turn check below fails in the same
    // step and the base returns early without touching the clip.
    if ((inputs.right90 || inputs.left90) && timerForSpecialSound <= 0.0f) {
        PlaySpecial(toSideRotation);
    }
    if (inputs.move.y <= turnBackInputValue && timerForSpecialSound <= 0.0f) {
        PlaySpecial(toBackRotation);
    }
    MechController::Footsteps();
}

void MechSpiderController::Init(::DrivableVehicle* drivableVehicle) {
    MechController::Init(drivableVehicle);
    engine::Camera* camera = nullptr;
    if (auto* cameras = Game::Character::CameraManager::Instance()) {
        camera = cameras->VelixCamera.get();
    }
    if (camera == nullptr) {
        camera = engine::Camera::main();
    }
    cameraTransform = camera != nullptr ? camera->transform() : nullptr;
    targetRotation = transform()->rotation();
}

void MechSpiderController::FixedUpdate() {
    MechController::FixedUpdate();
    engine::Rigidbody* body = MainRigidbody.get();
    // The base step may have put the player out, which ends the ride.
    if (!IsInitialized || body == nullptr) {
        return;
    }
    engine::Transform* spider = body->transform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(spider->position(), -spider->up(), hit, RayDistance, GroundMask)) {
        // The turn that brings the body's up onto the ground normal, applied on top of the present
        // rotation. On ground already square to the body the target equals the present rotation.
        targetRotation =
            engine::Quaternion::FromToRotation(spider->up(), hit.normal) * spider->rotation();
    } else {
        targetRotation = engine::Quaternion::identity;
    }
}

void MechSpiderController::Update() {
    engine::Rigidbody* body = MainRigidbody.get();
    if (!IsInitialized || body == nullptr) {
        return;
    }
    engine::Transform* spider = body->transform();
    // Covers a share of the remaining turn each frame: at 0.02 s it is 5 * 0.02, a tenth.
    spider->SetRotation(engine::Quaternion::Lerp(spider->rotation(), targetRotation,
                                                 5.0f * engine::Time::deltaTime()));
    const engine::Transform* view = cameraTransform.get();
    const Game::Mech::DrivableMech* mech = drivableMech.get();
    engine::GameObject* part = mech != nullptr ? mech->rotatedPart.get() : nullptr;
    if (view != nullptr && part != nullptr) {
        // The offset is negative, so the point lies 100 units behind the camera and the part's
        // forward axis ends up pointing against the view.
        part->transform()->LookAt(view->position() + view->forward() * CameraOffset, Vector3::up);
    }
}

} // namespace TolvaGames::Mech

/*
 * Sets a pooled controller up on a vehicle, keeps the engine off in deep water, and undoes the
 * setup at the end. Init stores the handles and raises IsInitialized last; FixedUpdate does
 * nothing before that, and DeInit lowers the flag first. The panel, camera, player and water
 * checks go through the installed VehicleGameplay, which may be absent.
 */
#include "game/vehicles/VehicleController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleGameplay.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/vehicles/VehicleSound.h"

::DrivableVehicle* VehicleController::Vehicle() const {
    return DrivableVehicle.get();
}

void VehicleController::Init(::DrivableVehicle* drivableVehicle) {
    if (drivableVehicle == nullptr) {
        return;
    }
    if (::VehicleSpecific* prefab = drivableVehicle->VehicleSpecificPrefab.get()) {
        ::VehicleSpecific* piece = PoolManager::Instance().GetFromPool(prefab);
        if (piece != nullptr) {
            // The pooled piece's local pose is overwritten, so it sits at the controller's origin.
            piece->transform()->SetParent(transform(), false);
            piece->transform()->SetLocalPosition(engine::Vector3::zero);
            piece->transform()->SetLocalRotation(engine::Quaternion::identity);
        }
        VehicleSpecific = piece;
    }
    engine::Rigidbody* body = drivableVehicle->MainRigidbody();
    MainRigidbody = body;
    // Read before ApplyCenterOfMass below, so it holds the value from before that call; zero
    // without a body.
    primordialCenterOfMass = body != nullptr ? body->centerOfMass() : engine::Vector3::zero;
    DrivableVehicle = drivableVehicle;
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr) {
        gameplay->ShowControls(GetVehicleType());
    }
    SetCameraFollowTarget(drivableVehicle);
    if (gameplay != nullptr) {
        gameplay->TakePlayer(*this);
    } else {
        player = nullptr;
    }
    drivableVehicle->ApplyCenterOfMass(drivableVehicle->VehiclePoints.CenterOfMass.get());
    // The first engine clip of the vehicle's sound set: every kind has one, not only cars.
    const VehicleSound* sounds = drivableVehicle->SoundsPrefab.get();
    // A missing source, sound set or first clip skips only the sound; the rest of Init still runs.
    if (engine::AudioSource* engineSource = EngineAudioSource.get();
        engineSource != nullptr && sounds != nullptr && !sounds->EngineSounds.empty() &&
        sounds->EngineSounds.front()) {
        engineSource->SetClip(sounds->EngineSounds.front());
        engineSource->Play();
    }
    IsInitialized = true;
}

void VehicleController::SetCameraFollowTarget(::DrivableVehicle* drivableVehicle) {
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr && drivableVehicle != nullptr) {
        gameplay->FollowWithCamera(drivableVehicle->transform(), CameraModeType, ConfigName);
    }
}

void VehicleController::DeInit() {
    // This call is virtual too, so an override of the callback overload also runs from here.
    DeInit(nullptr);
}

void VehicleController::DeInit(std::function<void()> callbackAfterDeInit) {
    IsInitialized = false;
    if (engine::AudioSource* engineSource = EngineAudioSource.get()) {
        engineSource->Stop();
        engineSource->SetClip(nullptr);
    }
    MainRigidbody = nullptr;
    DrivableVehicle = nullptr;
    if (::VehicleSpecific* piece = VehicleSpecific.get()) {
        PoolManager::Instance().ReturnToPool(piece->gameObject());
    }
    VehicleSpecific = nullptr;
    // Runs last, when Vehicle() already gives null, so a callback that needs the vehicle must hold
    // its own handle.
    if (callbackAfterDeInit) {
        callbackAfterDeInit();
    }
}

void VehicleController::FixedUpdate() {
    ::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (!IsInitialized || vehicle == nullptr) {
        return;
    }
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay == nullptr) {
        return;
    }
    const bool hasPlayer = player.Target() != nullptr;
    if (hasPlayer) {
        gameplay->RegenerateStats(*this);
    }
    // Both must hold: with the sensor wet but DeepInWater false, the engine is enabled as on land.
    if (gameplay->SensorInWater(*vehicle) && vehicle->DeepInWater) {
        Drowning();
        if (hasPlayer) {
            gameplay->WarnDrowning(true);
        }
        // Leaving here keeps EnableEngine below from undoing Drowning in the same step.
        return;
    }
    EnableEngine();
    if (hasPlayer) {
        gameplay->WarnDrowning(false);
    }
}

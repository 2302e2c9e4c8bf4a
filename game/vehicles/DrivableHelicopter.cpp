/*
 * Drives rotor rotation, rotor sound and body drag from one value, bladesRotateSpeed, once per
 * physics step. A controller or a cold start keeps that speed from decaying; with neither,
 * BladesStep runs it down to zero. Drive takes a gun controller from the template, and both GetOut
 * and DeInit hand it back after the base work.
 */
#include "game/vehicles/DrivableHelicopter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleGunController.h"

#include <algorithm>

void DrivableHelicopter::Awake() {
    DrivableVehicle::Awake();
    // Static, so the helicopters share one lookup; it is repeated only while the value is still
    // -1.
    if (waterLayerNumber == -1) {
        waterLayerNumber = engine::LayerMask::NameToLayer(WaterLayerName);
    }
    bladesAudioSource = GetComponentInChildren<engine::AudioSource>(true);
    if (engine::AudioSource* rotor = bladesAudioSource.get()) {
        rotor->Stop();
    }
    // The top speed is read from the template because it is needed even when no controller is
    // held.
    if (engine::GameObject* prefab = VehicleControllerPrefab.get()) {
        if (const auto* pilot = prefab->GetComponent<VehicleController>()) {
            maxBladeRotateSpeed = pilot->MaxBladesSpeed();
        }
    }
}

void DrivableHelicopter::Init() {
    DrivableVehicle::Init();
    // A helicopter reused from the pool must not start with the blade speed of its last flight.
    bladesRotateSpeed = 0.0f;
}

void DrivableHelicopter::Drive(Player* driver) {
    DrivableVehicle::Drive(driver);
    if (GunController && !gunControllerLocal) {
        gunControllerLocal = VehicleGunController::Take(GunController.get(), *this, driver);
    }
    // From here the blades depend on the controller: once it is gone they slow down instead of
    // holding the cold start speed.
    isColdStart = false;
}

void DrivableHelicopter::GetOut() {
    DrivableVehicle::GetOut();
    VehicleGunController::Return(gunControllerLocal);
}

// Back in its pool while flown: the guns go back too.
void DrivableHelicopter::DeInit() {
    DrivableVehicle::DeInit();
    VehicleGunController::Return(gunControllerLocal);
}

bool DrivableHelicopter::IsGrounded() const {
    const VehicleController* pilot = controller.get();
    return pilot == nullptr || pilot->IsGrounded();
}

void DrivableHelicopter::ColdStartEngine() {
    bladesRotateSpeed = ColdStartBladesRotateSpeed;
    isColdStart = true;
}

bool DrivableHelicopter::AddObstacle() {
    const bool added = DrivableVehicle::AddObstacle();
    // The extra obstacles follow the base result, so they stay off when the base adds none.
    if (added && AdditionalObstacles) {
        AdditionalObstacles->SetActive(true);
    }
    return added;
}

void DrivableHelicopter::RemoveObstacle() {
    DrivableVehicle::RemoveObstacle();
    if (engine::GameObject* extra = AdditionalObstacles.get(); extra && extra->activeSelf()) {
        extra->SetActive(false);
    }
}

void DrivableHelicopter::FixedUpdate() {
    DrivableVehicle::FixedUpdate();
    BladesStep();
}

void DrivableHelicopter::BladesStep() {
    if (bladesRotateSpeed > 0.0f) {
        // Loses one unit per second: a speed of 20 takes about 20 seconds to reach zero.
        if (!controller && !isColdStart) {
            // Down to a standstill, not below: a negative speed would make the drag negative.
            bladesRotateSpeed = std::max(0.0f, bladesRotateSpeed - engine::Time::deltaTime());
        }
        for (const auto& blade : BigBlade) {
            if (blade) {
                blade->transform()->Rotate(engine::Vector3(0.0f, bladesRotateSpeed, 0.0f));
            }
        }
        if (SmallBlade) {
            SmallBlade->transform()->Rotate(engine::Vector3(bladesRotateSpeed, 0.0f, 0.0f));
        }
    }
    // A template without a rotor controller has no top speed: the rotor then counts as still.
    const float share = maxBladeRotateSpeed > 0.0f ? bladesRotateSpeed / maxBladeRotateSpeed : 0.0f;
    if (engine::AudioSource* rotor = bladesAudioSource.get()) {
        if (bladesRotateSpeed <= 0.0f) {
            if (rotor->isPlaying()) {
                rotor->Stop();
            }
        } else {
            if (!rotor->isPlaying()) {
                rotor->Play();
            }
            // At speed 20 with a top speed of 40 the share is 0.5: half pitch here and half of
            // RigidbodyMaxDrag below.
            rotor->SetPitch(share);
        }
    }
    // Outside the speed test on purpose: still blades must also bring the drag down to 0.
    if (engine::Rigidbody* body = MainRigidbody()) {
        body->SetDrag(RigidbodyMaxDrag * share);
    }
}

/*
 * Adds to the common vehicle what a plane needs: guns held for the length of a flight, extra
 * obstacles, a constant drag and harm from water. Drive, GetOut and DeInit run the base version
 * first; Drive then takes a gun controller, which GetOut or DeInit gives back. Adding and removing
 * obstacles does nothing while the player is a transformer.
 */
#include "game/vehicles/DrivableAircraft.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleGameplay.h"
#include "game/vehicles/VehicleGunController.h"

void DrivableAircraft::Awake() {
    DrivableVehicle::Awake();
    // The layer number is static, so one successful lookup serves all planes.
    if (waterLayerNumber == -1) {
        waterLayerNumber = engine::LayerMask::NameToLayer(WaterLayerName);
    }
    audioSource = GetComponentInChildren<engine::AudioSource>(true);
    if (engine::Transform* source = transform()->Find("Source")) {
        if (auto* box = source->GetComponent<engine::BoxCollider>()) {
            boxSource = box;
        }
    }
}

void DrivableAircraft::Init() {
    DrivableVehicle::Init();
    bladesRotateSpeed = 0.0f;
}

bool DrivableAircraft::IsGrounded() const {
    const VehicleController* pilot = controller.get();
    return pilot == nullptr || pilot->IsGrounded();
}

void DrivableAircraft::OnTriggerStay(engine::Collider* other) {
    if (other == nullptr || other->gameObject()->layer() != waterLayerNumber) {
        return;
    }
    if (VehicleController* pilot = controller.get()) {
        pilot->StopVehicle(false);
    }
    const float now = engine::Time::fixedTime();
    // Exact comparison works because the physics time stays the same within a step. Two water
    // colliders in one step stop the plane twice but hurt once; with a deltaTime of 0.02 that is
    // 10 * 0.02 = 0.2 damage.
    if (now == lastWaterHurt) {
        return;
    }
    lastWaterHurt = now;
    // Only the one who flies it: a plane left in the water hurts nobody.
    if (VehicleGameplay* gameplay = VehicleGameplay::Installed()) {
        gameplay->WaterHurtsDriver(*this, WaterDamage * engine::Time::deltaTime());
    }
}

void DrivableAircraft::FixedUpdate() {
    DrivableVehicle::FixedUpdate();
    if (engine::Rigidbody* body = MainRigidbody()) {
        // Set after the base step, so a drag set there does not last.
        body->SetDrag(RigidbodyMaxDrag);
    }
}

bool DrivableAircraft::AddObstacle() {
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr && gameplay->PlayerIsTransformer()) {
        return false;
    }
    // When the base adds no obstacle, the extra ones stay as they are and the caller gets the same
    // false.
    if (!DrivableVehicle::AddObstacle()) {
        return false;
    }
    if (AdditionalObstacles) {
        AdditionalObstacles->SetActive(true);
    }
    return true;
}

void DrivableAircraft::RemoveObstacle() {
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr && gameplay->PlayerIsTransformer()) {
        return;
    }
    DrivableVehicle::RemoveObstacle();
    if (engine::GameObject* extra = AdditionalObstacles.get(); extra && extra->activeSelf()) {
        extra->SetActive(false);
    }
}

void DrivableAircraft::Drive(Player* driver) {
    DrivableVehicle::Drive(driver);
    // A gun controller still held is kept: taking another would overwrite the pointer needed to
    // give the first one back.
    if (GunController && !gunControllerLocal) {
        gunControllerLocal = VehicleGunController::Take(GunController.get(), *this, driver);
    }
}

void DrivableAircraft::GetOut() {
    DrivableVehicle::GetOut();
    VehicleGunController::Return(gunControllerLocal);
}

// Back in its pool while flown: the guns go back too.
void DrivableAircraft::DeInit() {
    DrivableVehicle::DeInit();
    VehicleGunController::Return(gunControllerLocal);
}

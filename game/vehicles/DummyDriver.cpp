#include "game/vehicles/DummyDriver.h"

#include "engine/core/GameObject.h"

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* /*disturber*/, bool isReplaceOnRagdoll) {
    if (!HaveDriver() || !InVehicle) {
        return;
    }
    InVehicle = false;
    PulledOut = force;
    ReplacedOnRagdoll = isReplaceOnRagdoll;
    DriverModel->SetActive(false);
}

void DummyDriver::DropRagdoll(HitEntity* disturber, const engine::Vector3& /*direction*/,
                              bool /*canWakeUp*/, bool /*isOnWater*/, float /*waterHight*/) {
    InitOutOfVehicle(true, disturber, true);
}

void DummyDriver::DriverDie() {
    DriverDead = true;
}

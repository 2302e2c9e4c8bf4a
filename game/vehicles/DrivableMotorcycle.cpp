/*
 * Keeps the motorcycle from tipping while it is ridden by freezing its roll, and frees the body
 * when a seated dummy rider leaves. Two paths throw that rider off, damage reported from the seat
 * and a hard collision, and both end in DropRider, which drops the ragdoll before it releases the
 * bike. SetDummyDriver links the rider's damage reports and its return to the pool back to this
 * bike. Changes to the roll freeze go through ConstraintsSetup, except for the brief release in
 * Init.
 */
#include "game/vehicles/DrivableMotorcycle.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/BikeTrigger.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleGameplay.h"
#include "game/vehicles/VehicleSetup.h"

#include <cmath>

using engine::Vector3;

namespace {

// Trigger volumes are ignored, so a zone around the bike doesn't count as a wall.
bool SolidRay(const Vector3& from, const Vector3& direction, float distance, int mask) {
    return engine::Physics::Raycast(from, direction, distance, mask,
                                    engine::QueryTriggerInteraction::Ignore);
}

} // namespace

engine::Animator* DrivableMotorcycle::animator() {
    return GetComponent<engine::Animator>();
}

void DrivableMotorcycle::Init() {
    if (VehicleGameplay* gameplay = VehicleGameplay::Installed()) {
        gameplay->InitializeStatus(*this, true);
    }
    ChangeBodyColor(BodyRenderers);
    engine::Ptr<DrivableMotorcycle> self = this;
    PoolManager::Instance().AddBeforeReturnEvent(this, [self](engine::GameObject*) {
        if (DrivableMotorcycle* bike = self.get()) {
            bike->CalculateInertiaTensor();
            bike->ConstraintsSetup(false);
        }
    });
    // The inertia is computed with the body free, then the constraints come back.
    engine::Rigidbody* body = MainRigidbody();
    const engine::RigidbodyConstraints kept =
        body != nullptr ? body->constraints() : engine::RigidbodyConstraints::None;
    if (body != nullptr) {
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    if (body != nullptr) {
        body->SetConstraints(kept);
    }
}

void DrivableMotorcycle::ConstraintsSetup(bool isin) {
    if (engine::Rigidbody* body = MainRigidbody()) {
        // Replaces the whole constraint set: any other freeze on the body is lost in both cases.
        body->SetConstraints(isin ? engine::RigidbodyConstraints::FreezeRotationZ
                                  : engine::RigidbodyConstraints::None);
    }
}

void DrivableMotorcycle::Drive(Player* driver) {
    DrivableVehicle::Drive(driver);
    // Applied before the roll is frozen for the ride.
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ConstraintsSetup(true);
    if (::BikeTrigger* trigger = BikeTrigger.get()) {
        trigger->gameObject()->SetActive(true);
        trigger->SetEnabled(true);
        trigger->Init();
    }
}

void DrivableMotorcycle::GetOut() {
    DrivableVehicle::GetOut();
    if (::BikeTrigger* trigger = BikeTrigger.get()) {
        // Only the component is switched off; its object stays active until something else changes
        // it.
        trigger->SetEnabled(false);
    }
}

bool DrivableMotorcycle::IsAbleToEnter() {
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    // Both signs of water are needed: DeepInWater alone doesn't refuse entry, and without gameplay
    // entry is not refused at all.
    return !(DeepInWater && gameplay != nullptr && gameplay->SensorInWater(*this));
}

void DrivableMotorcycle::StopVehicle() {
    for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true)) {
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(400.0f);
    }
    // A kinematic body isn't moved by its velocity, so it is left alone.
    if (engine::Rigidbody* body = MainRigidbody(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity(Vector3::zero);
    }
}

void DrivableMotorcycle::SteerStabilization(float steer) {
    engine::Rigidbody* body = MainRigidbody();
    if (body == nullptr) {
        return;
    }
    const Vector3 root = transform()->eulerAngles();
    // Eases the roll towards half the steer angle, on the opposite side. With steer 20 the target
    // is -10; a 0.02 second step gives a factor of 0.3, so a roll of 0 becomes -3. LerpAngle takes
    // the short way round, so 350 counts as -10. Pitch and yaw come from the root, not from the
    // body.
    const float z = engine::Mathf::LerpAngle(body->transform()->eulerAngles().z, -steer * 0.5f,
                                             15.0f * engine::Time::deltaTime());
    body->transform()->SetEulerAngles({root.x, root.y, z});
}

Vector3 DrivableMotorcycle::GetExitPosition(bool toLeft) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    const std::size_t index = toLeft ? 0 : 1;
    if (index < points.size() && points[index]) {
        return points[index]->position();
    }
    // A missing or empty exit point falls back to the bike's own position.
    return transform()->position();
}

bool DrivableMotorcycle::IsDoorBlockedOffset(int blockedLayerMask, engine::Transform* driver,
                                             Vector3& offset, bool /*horizontalCheckOnly*/) {
    offset = Vector3::zero;
    // The rays start at half this height: 1 above the root with the default of 2.
    const float height = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
    const Vector3 origin = transform()->position() + transform()->up() * (height * 0.5f);
    const Vector3 right = transform()->right();
    const Vector3 from = driver != nullptr ? driver->position() : transform()->position();
    const auto& points = VehiclePoints.EnterFromPositions;
    const bool leftBlocked = SolidRay(origin, -right, ExitLeftMinDistance, blockedLayerMask);
    const bool rightBlocked = SolidRay(origin, right, ExitRightMinDistance, blockedLayerMask);
    // The offset is filled in although the result stays false, so it matters to the caller in that
    // case too. It is measured from the driver when there is one: from (0, 1, 0) to a point at (1,
    // 0, 0) it is (1, -1, 0).
    if (leftBlocked && !points.empty() && points[0]) {
        offset = points[0]->position() - from;
    }
    if (rightBlocked && points.size() > 1 && points[1]) {
        offset = points[1]->position() - from;
    }
    // Replaces whatever the two single-side cases wrote, as neither side is free.
    if (leftBlocked && rightBlocked) {
        offset = Vector3::up * ExitUpMinDistance;
        return true;
    }
    return false;
}

void DrivableMotorcycle::SetDummyDriver(::DummyDriver* driver) {
    DrivableVehicle::SetDummyDriver(driver);
    if (driver == nullptr) {
        return;
    }
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    engine::Ptr<DrivableMotorcycle> self = this;
    // Stays empty without gameplay, which is why the callback tests it before the call.
    std::function<void()> stop;
    if (gameplay != nullptr) {
        stop = gameplay->WatchRiderDamage(*driver, [self](float damage, HitEntity* owner) {
            if (DrivableMotorcycle* bike = self.get()) {
                bike->OnDriverStatusDamageEvent(damage, owner);
            }
        });
    }
    PoolManager::Instance().AddBeforeReturnEvent(driver, [self, stop](engine::GameObject*) {
        if (stop) {
            stop();
        }
        DrivableMotorcycle* bike = self.get();
        // With a controller present the bike is being ridden, so the roll must stay frozen even
        // though the dummy rider is gone.
        if (bike != nullptr && !bike->controller) {
            bike->ConstraintsSetup(false);
            bike->CalculateInertiaTensor();
        }
    });
}

void DrivableMotorcycle::DropRider(HitEntity* disturber, const Vector3& direction) {
    ::DummyDriver* rider = DummyDriver.get();
    if (rider == nullptr) {
        return;
    }
    rider->DropRagdoll(disturber, direction, !rider->DriverDead, false, 0.0f);
    FreeAfterRiderLeft();
}

void DrivableMotorcycle::FreeAfterRiderLeft() {
    // The freeze is lifted first so that the inertia is computed for a free body.
    ConstraintsSetup(false);
    CalculateInertiaTensor();
}

void DrivableMotorcycle::OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
    ::DummyDriver* rider = DummyDriver.get();
    // The player's own seat reports here too: a rider already gone leaves the bike upright.
    if (rider == nullptr || owner == nullptr || !rider->InVehicle) {
        return;
    }
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    const Vector3 shooter = gameplay != nullptr ? gameplay->PositionOf(*owner) : Vector3::zero;
    // Points from the shooter to the rider. A shooter 10 along -x gives (1, 0, 0), and 100 damage
    // scales that to (0.3, 0, 0).
    const Vector3 away = -(shooter - rider->transform()->position()).normalized();
    DropRider(owner, away * damage * DamageForDropMultipler);
}

void DrivableMotorcycle::OnCollisionEnter(const engine::Collision& collision) {
    DrivableVehicle::OnCollisionEnter(collision);
    // Without a contact there is no normal to measure the impact against.
    if (collision.contactCount() == 0) {
        return;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    // Only the speed along the normal counts: scraping a wall at 20 with 2 of it along the normal
    // is an impact of 2, too little to throw the rider.
    const float impact = Vector3::Dot(collision.relativeVelocity(), contact.normal);
    // The controller is told of impacts of any size; SpeedForDrop below concerns only the dummy
    // rider.
    if (VehicleController* current = controller.get()) {
        current->DropFromSpeed(impact);
    }
    const ::DummyDriver* rider = DummyDriver.get();
    if (impact > SpeedForDrop && rider != nullptr && rider->InVehicle) {
        VehicleGameplay* gameplay = VehicleGameplay::Installed();
        engine::GameObject* other = collision.gameObject();
        // May stay null, and the rider is dropped all the same.
        HitEntity* disturber =
            gameplay != nullptr && other != nullptr ? gameplay->VehicleDriverOf(*other) : nullptr;
        DropRider(disturber, contact.normal);
    }
}

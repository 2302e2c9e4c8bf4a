#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
}

class DrivableVehicle;
class DriverStatus;

// The visible NPC driver of a city vehicle, pooled and parented under it: a seated body posed
// from the vehicle's seat skeleton and a driver hit box. When it leaves, a live NPC of the
// city takes the seated body's place: thrown out as a ragdoll, getting out with an animation,
// or taken out dead. The NPC, the brains and the factions are above the vehicles, so that
// work goes through the Behaviour installed from there; without it a driver seats nobody.
class DummyDriver : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using DummyEvent = engine::Delegate<void()>;

    // The work with the bodies and brains, installed at start-up.
    class Behaviour {
    public:
        virtual ~Behaviour() = default;
        // The hit box's set-up for the seated body (alive, armoured or not).
        virtual void InitDriverStatus(DummyDriver& self, DrivableVehicle& vehicle) = 0;
        virtual void DropRagdoll(DummyDriver& self, HitEntity* disturber,
                                 const engine::Vector3& direction, bool canWakeUp, bool isOnWater,
                                 float waterHight) = 0;
        // The get-out's first step and its routine on the driver.
        virtual void InitOutOfVehicle(DummyDriver& self, bool force, HitEntity* disturber,
                                      bool isReplaceOnRagdoll) = 0;
        // The dead driver's passengers out (the vehicle's autopilot).
        virtual void DropPassengersOfDead(DummyDriver& self) = 0;
    };

    static constexpr float CorpseFallAnimationLength = 1.7f;
    static constexpr float DropForce = 20000.0f;

    static void InstallBehaviour(Behaviour* behaviour);
    [[nodiscard]] static Behaviour* InstalledBehaviour();

    // Seats a body from DriverModel under this object, with the hit box on its hips; nothing
    // without a DriverModel or a behaviour.
    void InitDriver(DrivableVehicle* vehicle);
    // The seated body and the hit box back to their pools.
    void DeInitDriver();
    // Nothing unless a driver sits; otherwise a live NPC is thrown out as a ragdoll.
    void DropRagdoll(HitEntity* disturber, const engine::Vector3& direction, bool canWakeUp,
                     bool isOnWater, float waterHight);
    // Nothing unless a driver sits; otherwise a live NPC gets out (pulled out when force is
    // set, a corpse when the driver is dead).
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // The seated driver was killed at the wheel: posed dead, the vehicle stops.
    void DriverDie();
    // The vehicle's invisible traffic driver, when it has one, back to its pool.
    void DeInitTrafficDriver();
    // The target's local pose becomes the source's, then recursively for children of the same
    // name; bones without a namesake keep theirs.
    static void CopyTransformRecurse(engine::Transform* source, engine::Transform* target);

    [[nodiscard]] bool HaveDriver() const { return static_cast<bool>(initedDriverModel); }
    // The health entity is complete only above the bodies, where this is called.
    template <class T = HitEntity> [[nodiscard]] T* InitedStatusNPC() const {
        return initedStatusNpc.get();
    }

    // Template of the seated body: bones named like the vehicle's seat skeleton.
    engine::Ptr<engine::GameObject> DriverModel;
    // Template of the live NPC that replaces the seated body.
    engine::Ptr<engine::GameObject> DriverNPC;
    // Template of the driver hit box (a DriverStatus).
    engine::Ptr<engine::GameObject> DriverVehStatusPrefab;
    // Not read: a forced get-out waits the vehicle's own length.
    float forceGetOutAnimationLength = 3.0f;
    float getOutAnimationLength = 1.5f;
    bool DriverDead = false;
    engine::Ptr<::DriverStatus> DriverStatus;
    engine::Ptr<engine::Transform> driverIdeal;
    engine::Ptr<engine::GameObject> initedDriverModel;
    engine::Ptr<engine::GameObject> driverStatusGO;
    engine::Ptr<DrivableVehicle> localDrivableVehicle;
    engine::Ptr<HitEntity> initedStatusNpc;
    // From InitDriver until the driver starts to leave.
    bool InVehicle = false;
    // Fired once when the driver has got out with an animation, then cleared.
    DummyEvent DummyExitEvent;

private:
    void OnDriverStatusReturn(engine::GameObject* returned);
    void OnOwnReturn(engine::GameObject* returned);
};

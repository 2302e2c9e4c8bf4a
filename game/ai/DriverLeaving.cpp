/*
 * Turns a seated driver into a separate NPC from the pool, by one of two ways out that end in the
 * same cleanup. DropRagdoll does everything within one call, while InitOutOfVehicle prepares the
 * NPC and leaves the rest to GetOutRoutine, which spans many frames. DriverDead decides in both
 * whether a living pedestrian or a corpse remains. FinishLeaving comes last, since it gives the
 * driver itself back to its pool. Objects can vanish during the routine's waits, so it holds them
 * through engine::Ptr and reads them again after each wait.
 */
#include "game/ai/DriverLeaving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterWaterSensor.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/TrafficManager.h"
#include "game/core/PoolManager.h"
#include "game/driving/Autopilot.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"

using Game::Character::CharacterController::Faction;
using HitEntity = DummyDriver::HitEntity;

namespace {

// The live NPC taken from the driver's template where the seated body sits.
struct LeavingNpc {
    // All three stay null when the driver has no template or the pool gives nothing; npc and
    // status can also be null alone, when the object lacks that component.
    engine::GameObject* object = nullptr;
    BaseNPC* npc = nullptr;
    HumanoidStatusNPC* status = nullptr;
};

// Without a body model the driver's own transform serves as the seat. The seated health is carried
// over, so a driver hurt down to 30 gets out with 30.
LeavingNpc TakeNpc(DummyDriver& self) {
    LeavingNpc taken;
    if (!self.DriverNPC) {
        return taken;
    }
    const engine::Transform* seat =
        self.initedDriverModel ? self.initedDriverModel->transform() : self.transform();
    taken.object = PoolManager::Instance().GetFromPool(self.DriverNPC.get(), seat->position(),
                                                       seat->rotation());
    if (taken.object == nullptr) {
        return taken;
    }
    taken.npc = taken.object->GetComponent<BaseNPC>();
    taken.status = taken.object->GetComponentInChildren<HumanoidStatusNPC>();
    // Without a hit box the NPC keeps its own full health.
    if (taken.status != nullptr && self.driverStatusGO && self.DriverStatus) {
        taken.status->Health->Current = self.DriverStatus->Health->Current;
    }
    return taken;
}

// A live driver's NPC counts as a pedestrian until it returns to its pool.
void TakeSlot(BaseNPC* npc) {
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    if (traffic == nullptr || npc == nullptr) {
        return;
    }
    traffic->TakePedestrianSlot(npc);
    // The pool's return event frees the slot, so no caller has to give it back. The handler does
    // nothing when the manager is gone by then.
    engine::Ptr<TrafficManager> manager = traffic;
    PoolManager::Instance().AddBeforeReturnEvent(npc, [manager](engine::GameObject*) {
        if (TrafficManager* m = manager.get()) {
            m->FreePedestrianSlot();
        }
    });
}

// Null for a null NPC and also while a controller of another kind is current, so callers test the
// result.
SmartHumanoidController* SmartBrain(BaseNPC* npc) {
    return npc != nullptr ? dynamic_cast<SmartHumanoidController*>(npc->CurrentController())
                          : nullptr;
}

// Only a disturber of the player's faction is reported. The victim matters for an attack alone,
// which is why a crime may be reported with a null one.
void ReportPlayer(HitEntity* disturber, bool attack, DriverStatus* victim) {
    if (disturber == nullptr || disturber->Faction != Faction::Player) {
        return;
    }
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    if (factions == nullptr) {
        return;
    }
    if (attack) {
        factions->PlayerAttackHuman(victim);
    } else {
        factions->CommitedACrime();
    }
}

// A dead driver's NPC becomes a corpse that cannot get up. It is marked dead without a kill
// report (the kill, if any, was the seat's) and goes back to its pool, the corpse staying.
void LeaveCorpse(const LeavingNpc& taken) {
    if (taken.status != nullptr) {
        taken.status->ReplaceOnRagdoll(false);
        taken.status->Dead = true;
    }
    PoolManager::Instance().ReturnToPool(taken.object);
}

// The return to the pool comes last because the steps before it still work on the driver. Callers
// must not use the driver afterwards, as the pool may hand it out again.
void FinishLeaving(DummyDriver& self) {
    self.InVehicle = false;
    if (DrivableVehicle* vehicle = self.localDrivableVehicle.get()) {
        vehicle->StopVehicle();
    }
    self.DeInitTrafficDriver();
    self.DeInitDriver();
    PoolManager::Instance().ReturnToPool(self.gameObject());
}

// While carried, the colliders are triggers and the body is kinematic, so the NPC neither pushes
// against the vehicle nor falls. A call with false has to follow, or it would stay without solid
// contact.
void SetCarried(BaseNPC* npc, bool carried) {
    if (npc == nullptr) {
        return;
    }
    if (const SpecificNPCLinks* links = npc->SpecificNpcLinks.get()) {
        for (const engine::Ptr<engine::Collider>& collider : links->ModelColliders) {
            if (collider) {
                collider->SetIsTrigger(carried);
            }
        }
    }
    if (engine::Rigidbody* body = npc->NPCRigidbody.get()) {
        body->SetIsKinematic(carried);
    }
}

engine::Transform* ExitPoint(const DrivableVehicle* vehicle, bool force, bool dead) {
    if (vehicle == nullptr || vehicle->VehiclePoints.EnterFromPositions.empty()) {
        return nullptr;
    }
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    // Force outranks dead here. With four points a dead driver asks for index 4, which is past the
    // end, and gets point 0, while a forced one gets point 2.
    std::size_t index = force ? 2 : (dead ? 4 : 0);
    // A vehicle with fewer points lets its driver out at the main door.
    if (index >= points.size()) {
        index = 0;
    }
    return points[index].get();
}

// Carries what the routine needs across its waits, when the caller's locals are gone. The dead
// flag keeps the state the driver had when the exit began.
struct GetOut {
    engine::Ptr<DummyDriver> driver;
    engine::Ptr<engine::GameObject> object;
    engine::Ptr<BaseNPC> npc;
    engine::Ptr<HumanoidStatusNPC> status;
    engine::Ptr<HitEntity> disturber;
    bool force = false;
    bool isReplaceOnRagdoll = false;
    bool dead = false;
};

// Works in three stages: put the NPC at its exit point and drop the seated body, wait out the
// animation, then free the NPC and finish the driver. If the driver or the NPC is gone after a
// wait, the remaining stages are skipped.
engine::Routine GetOutRoutine(GetOut out) {
    co_await engine::WaitForEndOfFrame();
    DummyDriver* self = out.driver.get();
    BaseNPC* npc = out.npc.get();
    if (self == nullptr || npc == nullptr) {
        co_return;
    }
    SmartHumanoidController* brain = SmartBrain(npc);
    if (brain != nullptr) {
        if (SmartHumanoidWeaponController* weapons = brain->WeaponController.get()) {
            weapons->HideWeapon();
        }
        // The brain's object is off for the length of the animation, so it does not act while the
        // NPC is still climbing out.
        brain->gameObject()->SetActive(false);
    }
    DrivableVehicle* vehicle = self->localDrivableVehicle.get();
    if (const engine::Transform* exit = ExitPoint(vehicle, out.force, out.dead)) {
        npc->transform()->SetPositionAndRotation(exit->position(), exit->rotation());
    }
    if (self->initedDriverModel) {
        // The hit box rides on the body's hips; it stays with the driver until it returns.
        if (engine::GameObject* box = self->driverStatusGO.get()) {
            box->transform()->SetParent(self->transform(), true);
        }
        PoolManager::Instance().ReturnToPool(self->initedDriverModel.get());
        // Cleared because the body now belongs to the pool and may be handed to another driver.
        self->initedDriverModel = nullptr;
    }
    float wait = self->getOutAnimationLength;
    // For the length, unlike the exit point, dead outranks force. A forced exit takes the
    // vehicle's own length, or the driver's when there is no vehicle setup.
    if (out.dead) {
        wait = DummyDriver::CorpseFallAnimationLength;
    } else if (out.force) {
        const VehicleSpecific* setup =
            vehicle != nullptr ? vehicle->VehicleSpecificPrefab.get() : nullptr;
        wait = setup != nullptr ? setup->forceGetOutAnimationLength : self->getOutAnimationLength;
    }
    co_await engine::WaitForSeconds(wait);

    self = out.driver.get();
    npc = out.npc.get();
    if (self == nullptr || npc == nullptr) {
        co_return;
    }
    // Looked up again, since the controller may have changed during the wait.
    brain = SmartBrain(npc);
    if (brain != nullptr) {
        brain->gameObject()->SetActive(true);
        if (SmartHumanoidWeaponController* weapons = brain->WeaponController.get()) {
            weapons->ShowWeapon();
        }
    }
    SetCarried(npc, false);
    // Until now the NPC moved along with the driver's parent; from here it is on its own in the
    // world.
    npc->transform()->SetParent(nullptr, true);
    HumanoidStatusNPC* status = out.status.get();
    HitEntity* disturber = out.disturber.get();
    if (out.dead) {
        LeaveCorpse({out.object.get(), npc, status});
    } else {
        npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (brain != nullptr) {
            brain->InitBackToDummyLogic();
        }
        if (status != nullptr && out.isReplaceOnRagdoll) {
            // The throw goes against the driver's forward direction, and this ragdoll may get up
            // again.
            status->ReplaceOnRagdoll(true, -self->transform()->forward() * DummyDriver::DropForce);
        } else {
            // Only the turn about the vertical axis is kept, so an NPC leaving a tilted vehicle
            // stands upright: (20, 90, 5) becomes (0, 90, 0).
            const engine::Vector3 euler = npc->transform()->eulerAngles();
            npc->transform()->SetEulerAngles({0.0f, euler.y, 0.0f});
        }
        if (disturber != nullptr) {
            if (status != nullptr) {
                status->OnStatusAlarm(disturber);
            }
            // Asks for the current controller once more, so the target is added only if a smart
            // one is running at this point.
            if (SmartHumanoidController* running = SmartBrain(npc)) {
                running->AddPersonalTarget(disturber);
            }
        }
    }
    if (out.force) {
        ReportPlayer(disturber, false, nullptr);
    }
    if (!self->DummyExitEvent.empty()) {
        // Cleared after the call because the driver is pooled: a handler left behind would fire
        // again at its next exit.
        self->DummyExitEvent.Invoke();
        self->DummyExitEvent.Clear();
    }
    FinishLeaving(*self);
}

} // namespace

// One static instance without fields can serve all drivers, and its address stays valid for the
// whole run.
void DriverLeaving::Install() {
    static DriverLeaving behaviour;
    DummyDriver::InstallBehaviour(&behaviour);
}

// Without a hit box the driver's status becomes null, and TakeNpc then leaves the NPC's health as
// it is.
void DriverLeaving::InitDriverStatus(DummyDriver& self, DrivableVehicle& vehicle) {
    engine::GameObject* box = self.driverStatusGO.get();
    self.DriverStatus = box != nullptr ? box->GetComponent<DriverStatus>() : nullptr;
    if (DriverStatus* status = self.DriverStatus.get()) {
        status->Init(self.gameObject(), vehicle.DriverIsVulnerable());
    }
}

void DriverLeaving::DropRagdoll(DummyDriver& self, HitEntity* disturber,
                                const engine::Vector3& direction, bool canWakeUp, bool isOnWater,
                                float waterHight) {
    const LeavingNpc taken = TakeNpc(self);
    if (BaseNPC* npc = taken.npc) {
        DummyDriver::CopyTransformRecurse(self.driverIdeal.get(),
                                          npc->RootModel ? npc->RootModel->transform() : nullptr);
        const engine::Transform* seat = self.initedDriverModel->transform();
        npc->transform()->SetPositionAndRotation(seat->position(), seat->rotation());
        // Zeroed after the pose copy, so that an offset copied from the seated body does not shift
        // the model away from the NPC's origin.
        if (npc->RootModel) {
            npc->RootModel->transform()->SetLocalPosition(engine::Vector3::zero);
        }
        npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (!self.DriverDead) {
            TakeSlot(npc);
        }
        if (disturber != nullptr) {
            // The switch has to precede SmartBrain, which yields only the controller that is
            // current.
            npc->ChangeController(BaseNPC::NPCControllerType::Smart);
            if (taken.status != nullptr) {
                taken.status->OnStatusAlarm(disturber);
            }
            if (SmartHumanoidController* brain = SmartBrain(npc)) {
                brain->AddPersonalTarget(disturber);
                brain->InitBackToDummyLogic();
            }
            // canWakeUp also selects the report: true counts as an attack on the driver, false as
            // a crime.
            ReportPlayer(disturber, canWakeUp, self.DriverStatus.get());
        }
    }
    if (HumanoidStatusNPC* status = taken.status) {
        status->IsInWater = isOnWater;
        // With water at height 10 the NPC's line is set to 8.4.
        status->LastWaterHeight = waterHight - WaterLineDepth;
        // A dead driver stays down whatever canWakeUp says, and its NPC goes straight back to the
        // pool, which is why it took no pedestrian slot above.
        if (self.DriverDead) {
            status->ReplaceOnRagdoll(false, direction * DummyDriver::DropForce);
            status->Dead = true;
            PoolManager::Instance().ReturnToPool(taken.object);
        } else {
            status->ReplaceOnRagdoll(canWakeUp, direction * DummyDriver::DropForce);
        }
    }
    FinishLeaving(self);
}

void DriverLeaving::InitOutOfVehicle(DummyDriver& self, bool force, HitEntity* disturber,
                                     bool isReplaceOnRagdoll) {
    self.InVehicle = false;
    DrivableVehicle* vehicle = self.localDrivableVehicle.get();
    // The vehicle loses its faction only if nobody has taken the driver's seat in the meantime.
    if (vehicle != nullptr && !vehicle->CurrentDriver) {
        if (VehicleStatus* status = vehicle->GetVehicleStatus()) {
            status->Faction = Faction::NoneFaction;
        }
    }
    const LeavingNpc taken = TakeNpc(self);
    BaseNPC* npc = taken.npc;
    // With no NPC to animate, the driver is finished at once and no routine starts.
    if (npc == nullptr) {
        FinishLeaving(self);
        return;
    }
    if (taken.status != nullptr && taken.status->WaterSensor) {
        taken.status->WaterSensor->Reset();
    }
    if (!self.DriverDead) {
        TakeSlot(npc);
    }
    npc->ChangeController(BaseNPC::NPCControllerType::Smart);
    // The sensor is reset both now and on the NPC's return, so water contact from one use does not
    // leak into the next.
    engine::Ptr<HumanoidStatusNPC> watched = taken.status;
    PoolManager::Instance().AddBeforeReturnEvent(npc, [watched](engine::GameObject*) {
        if (HumanoidStatusNPC* status = watched.get(); status != nullptr && status->WaterSensor) {
            status->WaterSensor->Reset();
        }
    });
    SmartHumanoidController* brain = SmartBrain(npc);
    if (brain != nullptr) {
        brain->InitBackToDummyLogic();
    }
    self.initedStatusNpc = taken.status;
    // Under the driver's parent the NPC keeps up with a moving vehicle until the routine detaches
    // it.
    if (engine::Transform* parent = self.transform()->parent()) {
        npc->transform()->SetParent(parent, true);
    }
    SetCarried(npc, true);
    if (brain != nullptr && brain->AnimationController && vehicle != nullptr) {
        brain->AnimationController->StartInCar(static_cast<int>(vehicle->GetVehicleType()), force,
                                               self.DriverDead);
    }
    GetOut out;
    out.driver = &self;
    out.object = taken.object;
    out.npc = npc;
    out.status = taken.status;
    out.disturber = disturber;
    out.force = force;
    out.isReplaceOnRagdoll = isReplaceOnRagdoll;
    out.dead = self.DriverDead;
    self.StartRoutine(GetOutRoutine(out));
}

// Passengers are dropped through the vehicle's autopilot; without a vehicle or an autopilot
// nothing happens.
void DriverLeaving::DropPassengersOfDead(DummyDriver& self) {
    DrivableVehicle* vehicle = self.localDrivableVehicle.get();
    if (auto* autopilot =
            vehicle != nullptr ? vehicle->GetComponentInChildren<Autopilot>() : nullptr) {
        autopilot->DropPassangers();
    }
}

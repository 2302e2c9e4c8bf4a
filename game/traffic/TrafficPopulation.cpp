/*
 * Turns vehicles and walkers spawned by the traffic manager into driven traffic. Install hands the
 * manager this behaviour; SpawnRadius vets a spawn's templates, and the setup methods then equip
 * the spawned object according to its kind. A vehicle setup takes a driver component from the
 * pool, parents it to the vehicle, may seat a visible driver, and ends by starting the driving.
 * The undoing sits in before-return events on the pooled objects, so a step added to a setup needs
 * its reversal there. SpawnRadius must have accepted a spawn first, because the setups use the
 * driver component unchecked.
 */
#include "game/traffic/TrafficPopulation.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/ai/HelicopterPolice.h"
#include "game/ai/PedestrianHumanoidController.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/CharacterWaterSensor.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PoolManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/TransformerAutopilot.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TrafficDriver.h"
#include "game/vehicles/VehicleDriversWeight.h"
#include "game/vehicles/VehicleSetup.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Faction = TrafficManager::Faction;
using Kind = TrafficManager::VehicleKind;
using Game::Traffic::TrafficDriver;

// Gives null for a null root as well as for a component of another type, so callers need just one
// test.
DrivableVehicle* VehicleOf(engine::Component* root) {
    return dynamic_cast<DrivableVehicle*>(root);
}

// The vehicle's seat of the traffic driver: every driver component starts at its pose.
void DriverPose(DrivableVehicle& vehicle, engine::Vector3& position, engine::Quaternion& rotation) {
    engine::Transform* seat = vehicle.VehiclePoints.TrafficDriverPosition.get();
    // A vehicle without that seat lends its own pose instead.
    engine::Transform* at = seat != nullptr ? seat : vehicle.transform();
    position = at->position();
    rotation = at->rotation();
}

// T must match the template, or the cast passes null to the pool. SpawnRadius checks this by kind,
// and SetupVehicle checks again before it treats a police spawn as a transformer.
template <class T> T* TakeDriver(engine::Component* driverTemplate, DrivableVehicle& vehicle) {
    engine::Vector3 position;
    engine::Quaternion rotation;
    DriverPose(vehicle, position, rotation);
    return PoolManager::Instance().GetFromPool<T>(dynamic_cast<T*>(driverTemplate), position,
                                                  rotation);
}

// B: the visible driver goes with its vehicle unless it has left it.
void ReturnChildWithVehicle(DrivableVehicle& vehicle, engine::Component* child) {
    // The event runs much later, when either object may be gone, so it holds handles and tests
    // both instead of keeping raw pointers.
    engine::Ptr<engine::Component> handle = child;
    engine::Ptr<DrivableVehicle> owner = &vehicle;
    PoolManager::Instance().AddBeforeReturnEvent(&vehicle, [handle, owner](engine::GameObject*) {
        engine::Component* rider = handle.get();
        DrivableVehicle* car = owner.get();
        if (rider != nullptr && car != nullptr && rider->transform()->IsChildOf(car->transform())) {
            PoolManager::Instance().ReturnToPool(rider);
        }
    });
}

// Step 10: a visible driver from the vehicle's table, seated; the vehicle takes its faction.
DummyDriver* SeatVisibleDriver(TrafficManager& traffic, const TrafficManager::VehicleSpawn& spawn,
                               DrivableVehicle& vehicle) {
    const auto* weights =
        dynamic_cast<const VehicleDriversWeight*>(traffic.VehicleDriversWeight.get());
    DummyDriver* driverTemplate =
        weights != nullptr ? weights->GetVehicleDriver(VehicleOf(spawn.Template)) : nullptr;
    // With no weights table, or no driver listed for this template, the vehicle drives without a
    // visible figure and its faction is left as it was.
    if (driverTemplate == nullptr) {
        return nullptr;
    }
    PoolManager& pools = PoolManager::Instance();
    engine::Transform* at = vehicle.transform();
    DummyDriver* dummy =
        pools.GetFromPool<DummyDriver>(driverTemplate, at->position(), at->rotation());
    engine::Ptr<DummyDriver> handle = dummy;
    // Tied to the dummy and not to the vehicle, so it is also cleaned up when it goes back to the
    // pool on its own, after leaving the car.
    pools.AddBeforeReturnEvent(dummy, [handle](engine::GameObject*) {
        if (DummyDriver* d = handle.get()) {
            d->DeInitDriver();
        }
    });
    dummy->transform()->SetParent(at, true);
    // The dummy is parented first because this event returns only a child of the vehicle.
    ReturnChildWithVehicle(vehicle, dummy);
    dummy->InitDriver(&vehicle);
    VehicleStatus* status = vehicle.GetVehicleStatus();
    if (status != nullptr && dummy->DriverStatus) {
        // For civilian and police cars this is the one place in their setup that sets a faction;
        // ReleaseOnReturn takes it away again.
        status->Faction = dummy->DriverStatus->Faction;
    }
    return dummy;
}

// C: a vehicle nobody drives belongs to no side; its driver component goes with it.
void ReleaseOnReturn(DrivableVehicle& vehicle, engine::Component* driver) {
    engine::Ptr<engine::Component> handle = driver;
    engine::Ptr<DrivableVehicle> owner = &vehicle;
    PoolManager::Instance().AddBeforeReturnEvent(&vehicle, [handle, owner](engine::GameObject*) {
        DrivableVehicle* car = owner.get();
        if (car == nullptr) {
            return;
        }
        // A vehicle that goes back with somebody still at the wheel keeps its faction; an empty
        // one is reset, so the next use of the pooled object does not inherit a side.
        if (!car->CurrentDriver) {
            if (VehicleStatus* status = car->GetVehicleStatus()) {
                status->Faction = Faction::NoneFaction;
            }
        }
        engine::Component* rider = handle.get();
        if (rider != nullptr && rider->transform()->IsChildOf(car->transform())) {
            PoolManager::Instance().ReturnToPool(rider);
        }
    });
}

void FaceLane(DrivableVehicle& vehicle, const TrafficManager::VehicleSpawn& spawn) {
    const engine::Vector3 direction = spawn.End - spawn.Start;
    // When Start and End coincide there is no direction to face, and the vehicle keeps the
    // rotation it was spawned with.
    if (direction.sqrMagnitude() > 0.0f) {
        vehicle.transform()->SetForward(direction);
    }
}

// A wild transformer, or a police list's transformer: no seated driver, the robot's health.
void SetupTransformer(TrafficManager& traffic, const TrafficManager::VehicleSpawn& spawn,
                      DrivableVehicle& vehicle) {
    auto* pilot = TakeDriver<TransformerAutopilot>(spawn.DriverTemplate, vehicle);
    VehicleStatus* status = vehicle.GetVehicleStatus();
    const auto* form = vehicle.GetComponent<CarTransformer>();
    // The health comes from the robot the car turns into, read from its prefab. If that has a Max
    // of 500, the car gets 500 for both Max and Current and so starts at full health. Without a
    // robot or its health the car's own values stay.
    engine::GameObject* robot = form != nullptr ? form->NPCRobotPrefab.get() : nullptr;
    const auto* robotStatus =
        robot != nullptr ? robot->GetComponentInChildren<HumanoidStatusNPC>(true) : nullptr;
    if (status != nullptr && robotStatus != nullptr && robotStatus->Health) {
        status->Health->Max = robotStatus->Health->Max;
        status->Health->Current = robotStatus->Health->Max;
    }
    ++traffic.currentTransformersCount;
    engine::Ptr<TransformerAutopilot> handle = pilot;
    PoolManager::Instance().AddBeforeReturnEvent(pilot, [handle](engine::GameObject*) {
        if (TransformerAutopilot* p = handle.get()) {
            p->DeInit();
        }
    });
    pilot->transform()->SetParent(vehicle.transform(), true);
    ReleaseOnReturn(vehicle, pilot);
    FaceLane(vehicle, spawn);
    if (status != nullptr) {
        // The same setup serves both sides: a spawn made for the police joins them, a wild one
        // joins the robots.
        status->Faction = spawn.CopsPassed ? Faction::Police : Faction::Big_car_robots;
    }
    // The chase starts last, when the pilot is parented and the vehicle already has its heading,
    // health and faction.
    pilot->InitChase(vehicle.MainRigidbody());
}

// The slot of a police car whose officer got out, or died at the wheel, is freed once that
// officer is dead or back in its pool: else no police car would come again until the player
// died.
void FreeCopsSlotWithOfficer(TrafficManager& traffic, Autopilot::HitEntity* officer) {
    PoolManager& pools = PoolManager::Instance();
    // With nobody left to wait for, the slot is freed at once: the officer is missing, dead or
    // already back in the pool.
    if (officer == nullptr || officer->IsDead() || !pools.IsInUse(officer->gameObject())) {
        traffic.FreeCopsVehicleSlot();
        return;
    }
    // An officer who dies is later returned to the pool as well, so both events can fire for one
    // slot. The shared flag lets only the first of them free it; a second release would count one
    // car twice.
    struct Release {
        bool done = false;
        engine::DelegateToken died;
    };
    // Shared because each event keeps its own copy of the lambda, and because the token is filled
    // in only after the lambda has been built.
    auto release = std::make_shared<Release>();
    engine::Ptr<TrafficManager> manager = &traffic;
    engine::Ptr<Autopilot::HitEntity> npc = officer;
    const auto free = [release, manager, npc] {
        if (release->done) {
            return;
        }
        release->done = true;
        if (TrafficManager* m = manager.get()) {
            m->FreeCopsVehicleSlot();
        }
        // The officer is pooled, so the subscription is removed to keep it from following him into
        // his next use.
        if (Autopilot::HitEntity* entity = npc.get()) {
            entity->DiedEvent.Remove(release->died);
        }
    };
    release->died = officer->DiedEvent.Add(officer, free);
    pools.AddBeforeReturnEvent(officer->gameObject(), [free](engine::GameObject*) { free(); });
}

void SetupPolice(TrafficManager& traffic, const TrafficManager::VehicleSpawn& spawn,
                 DrivableVehicle& vehicle) {
    auto* pilot = TakeDriver<Autopilot>(spawn.DriverTemplate, vehicle);
    // Counted as soon as the pilot is taken; the event below gives the slot back when the pilot
    // returns to the pool.
    ++traffic.currentCopsVehicleCount;
    engine::Ptr<Autopilot> handle = pilot;
    engine::Ptr<TrafficManager> manager = &traffic;
    PoolManager::Instance().AddBeforeReturnEvent(pilot, [handle, manager](engine::GameObject*) {
        Autopilot* p = handle.get();
        if (p == nullptr) {
            return;
        }
        TrafficManager* m = manager.get();
        if (!p->DriverWasKilled && p->DriverExit) {
            p->ChangeDropedCopKillEvent();
        }
        if (m != nullptr) {
            // An officer still in the car frees the slot together with it. One who got out or was
            // killed may outlast the car, so the slot then waits for him.
            if (p->DriverExit || p->DriverWasKilled) {
                FreeCopsSlotWithOfficer(*m, p->instanceDriver.get());
            } else {
                m->FreeCopsVehicleSlot();
            }
        }
        // DeInit comes last because the decisions above still read the pilot's exit and kill flags
        // and its officer.
        p->DeInit();
    });
    pilot->transform()->SetParent(vehicle.transform(), true);
    SeatVisibleDriver(traffic, spawn, vehicle);
    ReleaseOnReturn(vehicle, pilot);
    FaceLane(vehicle, spawn);
    pilot->InitChase(vehicle.MainRigidbody());
    // Comes after the count was raised, so this car is already included.
    traffic.MarkCopsCapReached();
}

void SetupCivilian(TrafficManager& traffic, const TrafficManager::VehicleSpawn& spawn,
                   DrivableVehicle& vehicle) {
    auto* driver = TakeDriver<TrafficDriver>(spawn.DriverTemplate, vehicle);
    engine::Ptr<TrafficDriver> handle = driver;
    PoolManager::Instance().AddBeforeReturnEvent(driver, [handle](engine::GameObject*) {
        if (TrafficDriver* d = handle.get()) {
            d->DeInit();
        }
    });
    driver->transform()->SetParent(vehicle.transform(), true);
    SeatVisibleDriver(traffic, spawn, vehicle);
    ReleaseOnReturn(vehicle, driver);
    FaceLane(vehicle, spawn);
    // The route is handed over last, with the car already turned along its lane and its driver
    // seated.
    driver->Init(traffic.m_RoadMapCars, vehicle.MainRigidbody(),
                 vehicle.VehiclePoints.TrafficDriverPosition.get(), spawn.From, spawn.To,
                 spawn.Lane);
}

} // namespace

void TrafficPopulation::Install() {
    // A function-local static lives until the program ends, so the pointer given to the manager
    // stays valid, and calling Install again hands over the same object.
    static TrafficPopulation behaviour;
    TrafficManager::InstallBehaviour(&behaviour);
}

float TrafficPopulation::PlayerRelationsValue(Faction faction) {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    // Without a factions manager the relation is neutral, and IsHostileToPlayer likewise answers
    // false, so walkers then become ordinary pedestrians.
    return factions != nullptr ? factions->GetPlayerRelationsValue(faction) : 0.0f;
}

bool TrafficPopulation::IsHostileToPlayer(Faction faction) {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    return factions != nullptr && factions->GetPlayerRelations(faction) ==
                                      Game::Character::CharacterController::Relations::Hostile;
}

int TrafficPopulation::PlayerLevel() {
    return PlayerInfoManager::Instance() != nullptr ? PlayerInfoManager::Level() : 0;
}

// Answers false and leaves radius untouched when the vehicle lacks a part the setup relies on, or
// when the driver template does not suit the kind. Either case is logged with the template's name,
// so the bad entry can be found in the lists.
bool TrafficPopulation::SpawnRadius(const VehicleSpawn& spawn, float& radius) {
    const DrivableVehicle* vehicle = VehicleOf(spawn.Template);
    if (vehicle == nullptr || !vehicle->VehicleSpecificPrefab ||
        !vehicle->VehiclePoints.TrafficDriverPosition) {
        engine::Log::Error("TrafficManager: vehicle template '" +
                           (spawn.Template != nullptr ? spawn.Template->gameObject()->name()
                                                      : std::string("null")) +
                           "' lacks its VehicleSpecificPrefab or TrafficDriverPosition");
        return false;
    }
    // Starts as false, so a kind without a case below is refused instead of slipping through.
    bool driverFits = false;
    switch (spawn.Kind) {
    case Kind::Civilian:
        driverFits = dynamic_cast<TrafficDriver*>(spawn.DriverTemplate) != nullptr;
        break;
    case Kind::Police:
        driverFits = dynamic_cast<Autopilot*>(spawn.DriverTemplate) != nullptr;
        break;
    case Kind::WildTransformer:
        driverFits = dynamic_cast<TransformerAutopilot*>(spawn.DriverTemplate) != nullptr;
        break;
    case Kind::Helicopter:
        driverFits = dynamic_cast<HelicopterPolice*>(spawn.DriverTemplate) != nullptr;
        break;
    }
    if (!driverFits) {
        engine::Log::Error("TrafficManager: no fitting driver template for '" +
                           spawn.Template->gameObject()->name() + "'");
        return false;
    }
    // This is the full MaxLength, not half of it: a vehicle with a length of 5 gives a radius of
    // 5.
    radius = vehicle->VehicleSpecificPrefab->MaxLength;
    return true;
}

void TrafficPopulation::CollectPrewarm(TrafficManager& traffic,
                                       std::vector<engine::GameObject*>& objects) {
    // Drops nulls and repeats, including objects the caller had already put in the list, and keeps
    // the order of first sight.
    const auto collect = [&objects](engine::GameObject* object) {
        if (object != nullptr &&
            std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
    };
    if (const auto* weights =
            dynamic_cast<const VehicleDriversWeight*>(traffic.VehicleDriversWeight.get())) {
        std::vector<const engine::GameObject*> seen;
        for (const VehicleDriversWeight::VehicleDistribution& table :
             weights->VehicleDistributions) {
            for (const PrefabDistribution::Chance& chance : table.Distribution.Chances) {
                engine::GameObject* prefab = chance.Prefab.get();
                const auto* driver =
                    prefab != nullptr ? prefab->GetComponent<DummyDriver>() : nullptr;
                // An entry without a DummyDriver could not be seated, so neither it nor its model
                // and NPC are collected.
                if (driver == nullptr) {
                    continue;
                }
                collect(prefab);
                if (std::find(seen.begin(), seen.end(), prefab) == seen.end()) {
                    seen.push_back(prefab);
                    collect(driver->DriverModel.get());
                }
                engine::GameObject* npc = driver->DriverNPC.get();
                // The NPC counts only when it carries a BaseNPC.
                if (npc != nullptr && npc->GetComponent<BaseNPC>() != nullptr) {
                    collect(npc);
                }
            }
        }
    }
    for (const std::vector<engine::Ptr<engine::Component>>* list :
         {&traffic.VehiclesPrefab, &traffic.CopCarsPrefab, &traffic.CopJeepsPrefab,
          &traffic.CopHelicoptersPrefab, &traffic.CopTanksPrefab, &traffic.CopTransformersPrefab,
          &traffic.TransformerVehiclesPrefab, &traffic.OnlyPlayerVehicles}) {
        // The listed vehicle itself is not collected here, only the objects it refers to: its
        // specific prefab, its controller and its status's DestroyReplace.
        for (const engine::Ptr<engine::Component>& entry : *list) {
            const DrivableVehicle* vehicle = VehicleOf(entry.get());
            if (vehicle == nullptr) {
                continue;
            }
            if (vehicle->VehicleSpecificPrefab) {
                collect(vehicle->VehicleSpecificPrefab->gameObject());
            }
            collect(vehicle->VehicleControllerPrefab.get());
            const auto* status = vehicle->gameObject()->GetComponentInChildren<VehicleStatus>(true);
            if (status != nullptr) {
                collect(status->DestroyReplace.get());
            }
        }
    }
}

void TrafficPopulation::SetupVehicle(TrafficManager& traffic, const VehicleSpawn& spawn,
                                     engine::GameObject& object) {
    DrivableVehicle* vehicle = object.GetComponent<DrivableVehicle>();
    if (vehicle == nullptr) {
        return;
    }
    switch (spawn.Kind) {
    case Kind::Civilian:
        SetupCivilian(traffic, spawn, *vehicle);
        break;
    case Kind::Police:
        // Police lists may hold transformers too. The driver template's type tells them apart, and
        // they take the transformer setup, which counts them as transformers and not as police
        // cars.
        if (dynamic_cast<TransformerAutopilot*>(spawn.DriverTemplate) != nullptr) {
            SetupTransformer(traffic, spawn, *vehicle);
        } else {
            SetupPolice(traffic, spawn, *vehicle);
        }
        break;
    case Kind::WildTransformer:
        SetupTransformer(traffic, spawn, *vehicle);
        break;
    case Kind::Helicopter:
        SetupVehicleAsHelicopter(traffic, spawn, *vehicle);
        break;
    }
}

void TrafficPopulation::SetupVehicleAsHelicopter(TrafficManager& traffic, const VehicleSpawn& spawn,
                                                 DrivableVehicle& vehicle) {
    PoolManager& pools = PoolManager::Instance();
    auto* pilot = TakeDriver<HelicopterPolice>(spawn.DriverTemplate, vehicle);
    ++traffic.currentCopsHelicoptersCount;
    engine::Ptr<HelicopterPolice> handle = pilot;
    engine::Ptr<TrafficManager> manager = &traffic;
    pools.AddBeforeReturnEvent(pilot, [handle, manager](engine::GameObject*) {
        if (TrafficManager* m = manager.get()) {
            // Kept from going below zero: if the count has been set to 0 while this helicopter was
            // still out, its return gives max(0, -1), so 0.
            m->currentCopsHelicoptersCount = std::max(0, m->currentCopsHelicoptersCount - 1);
        }
        if (HelicopterPolice* p = handle.get()) {
            p->DeInit();
        }
    });
    pilot->transform()->SetParent(vehicle.transform(), true);
    const auto* weights =
        dynamic_cast<const VehicleDriversWeight*>(traffic.VehicleDriversWeight.get());
    DummyDriver* driverTemplate =
        weights != nullptr ? weights->GetVehicleDriver(VehicleOf(spawn.Template)) : nullptr;
    DummyDriver* dummy = nullptr;
    // Seated by hand instead of through SeatVisibleDriver, because here the pilot's Init and the
    // faction come before InitDriver. The faction is fixed as police and not taken from the
    // driver.
    if (driverTemplate != nullptr) {
        engine::Transform* at = vehicle.transform();
        dummy = pools.GetFromPool<DummyDriver>(driverTemplate, at->position(), at->rotation());
        dummy->transform()->SetParent(at, true);
        engine::Ptr<DummyDriver> seated = dummy;
        pools.AddBeforeReturnEvent(dummy, [seated](engine::GameObject*) {
            if (DummyDriver* d = seated.get()) {
                d->DeInitDriver();
            }
        });
        ReturnChildWithVehicle(vehicle, dummy);
    }
    pilot->Init(vehicle.MainRigidbody());
    if (VehicleStatus* status = vehicle.GetVehicleStatus()) {
        status->Faction = Faction::Police;
    }
    if (dummy != nullptr) {
        dummy->InitDriver(&vehicle);
    }
    FaceLane(vehicle, spawn);
    engine::Transform* at = vehicle.transform();
    // Lifted straight up from the spawn point: at height 2 with an altitude of 30 the helicopter
    // starts at 32. The pilot and the visible driver are its children by now and rise with it.
    at->SetPosition(at->position() + engine::Vector3(0.0f, traffic.HelicopterSpawnAltitude, 0.0f));
    ReleaseOnReturn(vehicle, pilot);
}

void TrafficPopulation::SetupPedestrian(TrafficManager& traffic, BaseNPC& npc, RoadMapPoint& from,
                                        RoadMapPoint& to, int lane) {
    auto* status = dynamic_cast<HumanoidStatusNPC*>(npc.StatusNpc.get());
    // The NPC may have been used before, so its water sensor is reset ahead of either branch.
    if (status != nullptr && status->WaterSensor) {
        status->WaterSensor->Reset();
    }
    const Faction faction = FactionOf(npc);
    // A hostile walker gets the smart controller with the player as its target and no path to
    // walk. If there is no player yet, it is still initialised, just without a target.
    if (IsHostileToPlayer(faction)) {
        auto* smart = dynamic_cast<SmartHumanoidController*>(
            npc.ChangeController(BaseNPC::NPCControllerType::Smart));
        if (smart != nullptr) {
            const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
            auto* player = interactions != nullptr ? interactions->Player() : nullptr;
            if (player != nullptr) {
                smart->AddTarget(player, false);
            }
            smart->InitBackToDummyLogic();
        }
        return;
    }
    auto* walker = dynamic_cast<PedestrianHumanoidController*>(
        npc.ChangeController(BaseNPC::NPCControllerType::Pedestrian));
    // The quiet type is set along with the controller, so both name the pedestrian one; the
    // hostile branch leaves it alone.
    npc.QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    if (walker != nullptr) {
        walker->InitPedestrianPath(traffic.m_RoadMapPedestrian.get(), &from, &to, lane);
    }
}

TrafficManager::Faction TrafficPopulation::FactionOf(BaseNPC& npc) {
    const BaseStatusNPC* status = npc.StatusNpc.get();
    // An NPC without a status counts as having no side.
    return status != nullptr ? status->Faction : Faction::NoneFaction;
}

bool TrafficPopulation::HasAutopilot(engine::GameObject& vehicle) {
    // Looks through the children because the setups parent the driver component to the vehicle
    // instead of adding it to the vehicle's own object.
    return vehicle.GetComponentInChildren<Autopilot>(true) != nullptr;
}

/*
 * Builds the small world that the driving tests share: layers, pool, event hub, and templates for
 * a car and what it spawns. The constructor makes the parts first and the car last, because
 * BuildCar stores pointers to the controller, model piece, smoke, wreck and blast templates. Tests
 * then draw cars from the pool with TakeCar, change the instance they got, and either let
 * simulated time run or hand it a contact made by Contact. A change to a template has to come
 * before the car or controller is taken from it.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/core/PoolManager.h"
#include "game/driving/DrivingGameplay.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/CarSetup.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/weapons/Explosion.h"
#include "tests/support/CountingEvents.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace driving_tests {

using engine::GameObject;
using engine::Vector3;

inline constexpr int TerrainLayer = 8;
inline constexpr int VehicleLayer = 9;
inline constexpr int BuildingLayer = 10;
inline constexpr int StaticLayer = 11;

// A world with the vehicles' gameplay installed, a pool, the event hub and the layers the
// vehicles look up; car templates built like the city car, parked with an idle controller.
class VehicleFixture : public testing_support::SceneFixture {
protected:
    // Layer names are set before a vehicle exists, since vehicles look their layer numbers up by
    // name.
    explicit VehicleFixture(engine::WorldSettings settings = {}) : SceneFixture(settings) {
        DrivingGameplay::Install();
        engine::LayerMask::SetLayerName(TerrainLayer, "Terrain");
        engine::LayerMask::SetLayerName(VehicleLayer, "BigDynamic");
        engine::LayerMask::SetLayerName(BuildingLayer, "ComplexStaticObject");
        engine::LayerMask::SetLayerName(StaticLayer, "SimpleStaticObject");
        engine::LayerMask::SetLayerName(12, "SmallDynamic");
        engine::LayerMask::SetLayerName(13, "Character");
        // Looked up again by the first vehicle of this world.
        for (int* number :
             {&DrivableVehicle::chatacterLayerNumber, &DrivableVehicle::smallDynamicLayerNumber,
              &DrivableVehicle::terrainLayerNumber,
              &DrivableVehicle::complexStaticObjectLayerNumber,
              &DrivableVehicle::staticObjectLayerNumber, &DrivableVehicle::bigDynamicLayerNumber,
              &DrivableVehicle::defaultLayerNumber, &DrivableVehicle::WaterLayerNumber}) {
            *number = 0;
        }
        // Held until the constructor ends, because GameObject::Create, used here and in Child, is
        // given no world argument.
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
        events = Create("Events")->AddComponent<GameEventManager>();
        testing_support::CountingEvents::On(*events);
        controllerTemplate = world().CreateTemplate("IdleController");
        controllerTemplate->AddComponent<VehicleController>();
        specificTemplate = world().CreateTemplate("CarPiece");
        specificTemplate->AddComponent<CarSpecific>()->GetOutAnimationTime = 3.0f;
        smokeTemplates[0] = SmokeTemplate("SmokeLow");
        smokeTemplates[1] = SmokeTemplate("SmokeMedium");
        smokeTemplates[2] = SmokeTemplate("SmokeCritical");
        wreckTemplate = world().CreateTemplate("Wreck");
        // Without gravity the wreck stays where it is spawned, as these worlds have no ground to
        // carry it.
        wreckTemplate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* wreck = wreckTemplate->AddComponent<DestroyedCar>();
        // side is -1 and then 1: the first wheel sits at x = -0.8 and goes to LeftWheels, the
        // second at x = 0.8 and goes to RightWheels. Each has its own body, so it can move apart
        // from the wreck.
        for (float side : {-1.0f, 1.0f}) {
            GameObject* wheel = GameObject::Create("Wheel");
            wheel->transform()->SetParent(wreckTemplate->transform(), false);
            wheel->transform()->SetLocalPosition({0.8f * side, 0.35f, 1.4f});
            auto* body = wheel->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            (side < 0 ? wreck->LeftWheels : wreck->RightWheels).emplace_back(body);
        }
        explosionTemplate = world().CreateTemplate("CarBlast");
        explosionTemplate->AddComponent<Explosion>();
        carTemplate = world().CreateTemplate("Car");
        // Comes last: BuildCar reads the templates made above, and a null would be stored in the
        // car if one were made later.
        BuildCar(*carTemplate);
    }

    GameObject* SmokeTemplate(const char* name) {
        GameObject* smoke = world().CreateTemplate(name);
        smoke->AddComponent<engine::ParticleSystem>();
        return smoke;
    }

    // The city car's root: body, source, water sensor, substrate and wheels, doors, the
    // model piece, health with smoke, wreck and blast.
    template <class Root = DrivableCar> void BuildCar(GameObject& root) {
        // Root is the vehicle component to put on the object, so a test can build another kind of
        // vehicle with the same parts. It needs the members set below, such as WaterSensor, Wheels
        // and VehiclePoints.
        root.SetLayer(VehicleLayer);
        // No gravity, so a parked car keeps the height it was taken at and the water heights in
        // the tests can be compared with y = 0.
        root.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        root.AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
        auto* car = root.AddComponent<Root>();
        GameObject* source = Child(root, "Source");
        // A trigger, so this box overlaps others without pushing them, unlike the body's own
        // collider.
        source->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        source->AddComponent<VehicleSource>();
        car->WaterSensor = Child(root, "WaterSensor")->AddComponent<Game::Character::WaterSensor>();
        car->VehicleSubstrateColider = Child(root, "Substrate");
        car->Wheels = Child(root, "Wheels");
        car->Wheels->SetActive(false);
        // The body is 2 wide, so its sides are at x = -1 and 1; doors at -1.6 and 1.6 stand 0.6
        // outside it. The left one is added first.
        for (float x : {-1.6f, 1.6f}) {
            car->VehiclePoints.EnterFromPositions.emplace_back(
                Child(root, "Door", {x, 0, 0.3f})->transform());
        }
        car->VehicleControllerPrefab = controllerTemplate;
        car->VehicleSpecificPrefab = specificTemplate->GetComponent<VehicleSpecific>();
        car->ExitLeftMinDistance = 1.5f;
        car->ExitRightMinDistance = 1.5f;
        GameObject* smokePoint = Child(root, "SmokePoint");
        auto* status = Child(root, "VehicleStatus")->AddComponent<VehicleStatus>();
        status->SmokePoint = smokePoint;
        // One template per state, in the order of smokeTemplates, so index 0 is Low, 1 Medium and
        // 2 Critical; the smoke test relies on these indices.
        status->CarSmokes = {{VehicleStatus::SmokeState::Low, smokeTemplates[0]},
                             {VehicleStatus::SmokeState::Medium, smokeTemplates[1]},
                             {VehicleStatus::SmokeState::Critical, smokeTemplates[2]}};
        status->DestroyReplace = wreckTemplate;
        status->Explosion = explosionTemplate;
    }

    static GameObject* Child(GameObject& root, const char* name, const Vector3& local = {}) {
        GameObject* child = GameObject::Create(name);
        // Passing false keeps the local pose instead of the world pose; the local position is then
        // set relative to the parent.
        child->transform()->SetParent(root.transform(), false);
        child->transform()->SetLocalPosition(local);
        return child;
    }

    // A pooled car at position, facing +z.
    DrivableCar* TakeCar(const Vector3& position = {0, 0, 0}) {
        // The pool may hand back a car used earlier in the same test, so fields a test changed by
        // hand can still hold their values.
        GameObject* taken = pool->GetFromPool(carTemplate, position, engine::Quaternion::identity);
        return taken->GetComponent<DrivableCar>();
    }

    static VehicleStatus* StatusOf(DrivableVehicle* car) { return car->GetVehicleStatus(); }

    // A contact as the car's collision hook receives it from other.
    static engine::Collision Contact(engine::Collider* other, const Vector3& relativeVelocity,
                                     const Vector3& normal, const Vector3& point) {
        // Builds the collision by hand with a single contact point, so a test sets speed and
        // direction exactly and needs no physics step. The same collider is used for the collision
        // and for its contact.
        engine::Collision collision;
        collision.SetCollider(other);
        collision.SetRelativeVelocity(relativeVelocity);
        engine::ContactPoint contact;
        contact.point = point;
        contact.normal = normal;
        contact.otherCollider = other;
        collision.AddContact(contact);
        return collision;
    }

    testing_support::CountingEvents& Events() {
        return testing_support::CountingEvents::On(*events);
    }

    // Plain pointers into the world, filled by the constructor and not deleted here; they must not
    // be used after the world is gone.
    PoolManager* pool = nullptr;
    GameEventManager* events = nullptr;
    GameObject* controllerTemplate = nullptr;
    GameObject* specificTemplate = nullptr;
    GameObject* smokeTemplates[3] = {};
    GameObject* wreckTemplate = nullptr;
    GameObject* explosionTemplate = nullptr;
    GameObject* carTemplate = nullptr;
};

} // namespace driving_tests

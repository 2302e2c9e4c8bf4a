/*
 * Exercises a garage whose parked vehicle is swapped for the one chosen in the shop. The manager
 * stores the choice and changes the spot's template; the sensor holds the swap back while someone
 * is inside or the old vehicle is away, and the spot makes the new object. Tests build the garage
 * themselves, because its manager reads the saved choice when it starts. After that they move the
 * robot or the car, let time run and ask which template the parked object came from.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/city/ControlableObjectRespawner.h"
#include "game/core/BaseProfile.h"
#include "game/driving/GarageManager.h"
#include "game/driving/GarageSensor.h"
#include "game/shop/GameItemVehicle.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "tests/game/driving/VehicleFixture.h"

#include <memory>

namespace {

using driving_tests::VehicleFixture;
using engine::GameObject;
using engine::Vector3;
using Game::GlobalComponent::ControlableObjectRespawner;
using Game::GlobalComponent::RespawnedObjectType;
using Game::Vehicle::GarageSensor;

// The test of stored values writes 302 and 303 as text, so a change to these numbers has to be
// made there as well.
constexpr int CarItem = 301;
constexpr int VanItem = 302;
constexpr int PistolItem = 303;

// A garage at the origin: its spot spawns the car, its sensor a 6 x 3 x 8 m box around it;
// two vehicle items and a weapon item; a robot registered as the player, far away.
class GarageTest : public VehicleFixture {
protected:
    GarageTest() : VehicleFixture(Frames(0.02f)) {
        // The store is emptied before and after each test, so one test's choice is never the next
        // one's start value.
        engine::PlayerPrefs::Reset();
        engine::World::ConstructionScope scope(world());
        vanTemplate = world().CreateTemplate("Van");
        BuildCar(*vanTemplate);
        robot = Create("Robot")->AddComponent<Game::Character::CharacterController::Player>();
        robot->transform()->SetPosition({0, 0, 100});
        // A body that comes to rest on the ground, so that its trigger stays stop.
        auto* body = robot->gameObject()->AddComponent<engine::Rigidbody>();
        // Keeps the capsule upright, so it settles instead of tipping over.
        body->SetFreezeRotation(true);
        auto* capsule = robot->gameObject()->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(2.0f);
        capsule->SetCenter({0, 1, 0});
        GameObject* ground = Create("Ground");
        ground->SetLayer(driving_tests::TerrainLayer);
        ground->AddComponent<engine::BoxCollider>()->SetSize({300, 1, 300});
        // The top face lies at y = -1, so the robot settles a metre below where a test puts it.
        // The sensor's box reaches down to -1.5, so a robot standing there is still inside.
        ground->transform()->SetPosition({0, -1.5f, 0});
        Create("Players")->AddComponent<PlayerManager>()->Player = robot;

        items = Create("Items")->AddComponent<ItemsManager>();
        AddVehicleItem(CarItem, carTemplate);
        AddVehicleItem(VanItem, vanTemplate);
        auto* pistol = Create("Pistol")->AddComponent<GameItemWeapon>();
        pistol->ID = PistolItem;
        items->AddItem(pistol);
    }
    ~GarageTest() override { engine::PlayerPrefs::Reset(); }

    void AddVehicleItem(int id, GameObject* prefab) {
        auto* item = Create("Vehicle")->AddComponent<GameItemVehicle>();
        item->ID = id;
        item->VehiclePrefab = prefab;
        items->AddItem(item);
    }
    // Gives null for an unknown ID and also for an item that is not a vehicle, such as the pistol.
    GameItemVehicle* Item(int id) { return dynamic_cast<GameItemVehicle*>(items->GetItem(id)); }

    // The garage is built after the test has set up the save store it reads at start.
    void BuildGarage() {
        {
            engine::World::ConstructionScope scope(world());
            MakeGarage();
        }
        // The steps let the garage start, read the store and fill its spot before a test looks at
        // it.
        Step(3);
    }
    void MakeGarage() {
        GameObject* garage = Create("Garage");
        GameObject* spotObject = Create("GarageSpot");
        spotObject->transform()->SetParent(garage->transform(), false);
        spot = spotObject->AddComponent<ControlableObjectRespawner>();
        spot->ObjectPrefab = carTemplate;
        GameObject* volume = Create("GarageSensor");
        volume->transform()->SetParent(garage->transform(), false);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({6, 3, 8});
        sensor = volume->AddComponent<GarageSensor>();
        // Sensor and manager share this one spot: whichever of them acts, the same parked object
        // changes.
        sensor->GarageRespawner = spot;
        manager = garage->AddComponent<GarageManager>();
        manager->MainRespawner = spot;
        manager->GarageSensor = sensor;
    }

    // Null once the object has gone back to the pool and nothing has replaced it.
    GameObject* Parked() { return spot->GetControlledObject(); }
    // Compares by the template the pool used, since every parked object is a copy. A null object
    // simply gives false.
    bool Is(GameObject* object, GameObject* prefab) {
        return object != nullptr && pool->PrefabOf(object) == prefab;
    }

    GameObject* vanTemplate = nullptr;
    Game::Character::CharacterController::Player* robot = nullptr;
    ItemsManager* items = nullptr;
    ControlableObjectRespawner* spot = nullptr;
    GarageSensor* sensor = nullptr;
    GarageManager* manager = nullptr;
};

TEST_F(GarageTest, ChosenWhileTheOldOneStandsInAnEmptyGarageTheSwapIsAtOnce) {
    BuildGarage();
    GameObject* old = Parked();
    ASSERT_TRUE(Is(old, carTemplate)) << "the spot spawns its car";
    // Parked long enough for the trigger to lose sight of the resting car.
    RunFor(6.0f);
    // The robot is still 100 m away and the old car is in its place, so there is nothing to wait
    // for.
    manager->SetVehicle(Item(VanItem));
    EXPECT_FALSE(old->activeSelf()) << "the old one went back to its pool at once";
    EXPECT_TRUE(Is(Parked(), vanTemplate));
    EXPECT_FALSE(sensor->spawnRequest);
    // The fallback of 0 is no item's ID here, so reading the van's ID proves that the choice was
    // written.
    EXPECT_EQ(BaseProfile::ResolveValue<int>(GarageManager::VehicleKey, 0), VanItem);
}

TEST_F(GarageTest, TheSpotsOwnTemplateStoresNothingAndChangesNothing) {
    BuildGarage();
    GameObject* old = Parked();
    manager->SetVehicle(Item(CarItem));
    EXPECT_EQ(Parked(), old);
    // The fallback is -1, so getting 0 shows that the key exists and holds what the start wrote,
    // not the car's ID.
    EXPECT_EQ(BaseProfile::ResolveValue<int>(GarageManager::VehicleKey, -1), 0)
        << "only the start's default";
}

TEST_F(GarageTest, ChosenWhileThePlayerDrivesTheOldOneTheSwapWaitsUntilItIsBackWithoutThePlayer) {
    BuildGarage();
    GameObject* old = Parked();
    // Driven out into the city.
    robot->transform()->SetParent(old->transform(), false);
    old->transform()->SetPosition({0, 0, 40});
    // The body is moved together with the transform, so physics and scene agree on the new place
    // before the next step.
    old->GetComponent<engine::Rigidbody>()->SetPosition({0, 0, 40});
    Step(3);
    // The sensor must have noticed the car leaving; otherwise the request below would be held for
    // a different reason.
    ASSERT_TRUE(sensor->enteredVehicles.empty());
    manager->SetVehicle(Item(VanItem));
    EXPECT_EQ(spot->ObjectPrefab.get(), vanTemplate) << "the spot's template changes at once";
    EXPECT_TRUE(sensor->spawnRequest);
    EXPECT_EQ(Parked(), old);
    // The swap further down takes no more than 1.2 s once it is allowed, so 2.5 s without one
    // shows that it is really held back.
    RunFor(2.5f);
    EXPECT_EQ(Parked(), old) << "out in the city";

    // Back in the garage with the player still inside: it waits.
    old->transform()->SetPosition({0, 0, 0});
    old->GetComponent<engine::Rigidbody>()->SetPosition({0, 0, 0});
    RunFor(2.5f);
    EXPECT_EQ(Parked(), old) << "the player sits in it";
    EXPECT_TRUE(old->activeSelf());

    // The player gets out and walks away: the next tick swaps.
    robot->transform()->SetParent(nullptr);
    robot->transform()->SetPosition({0, 0, 100});
    robot->GetComponent<engine::Rigidbody>()->SetPosition({0, 0, 100});
    RunFor(1.2f);
    EXPECT_FALSE(old->activeSelf());
    EXPECT_TRUE(Is(Parked(), vanTemplate));
    EXPECT_FALSE(sensor->spawnRequest);
}

TEST_F(GarageTest, ASwapWaitingForAVehicleThatIsGoneRunsAtTheNextTick) {
    BuildGarage();
    GameObject* old = Parked();
    old->transform()->SetPosition({0, 0, 40});
    old->GetComponent<engine::Rigidbody>()->SetPosition({0, 0, 40});
    Step(3);
    manager->SetVehicle(Item(VanItem));
    ASSERT_TRUE(sensor->spawnRequest);
    // With the old vehicle pooled the spot controls nothing, so there is no return left to wait
    // for.
    pool->ReturnToPool(old); // wrecked in the city
    RunFor(1.2f);
    EXPECT_TRUE(Is(Parked(), vanTemplate));
    EXPECT_FALSE(sensor->spawnRequest);
}

TEST_F(GarageTest, SomeoneStandingStillInTheGarageHoldsTheSwapUntilASecondAfterTheyLeave) {
    BuildGarage();
    GameObject* old = Parked();
    // On foot beside the parked car, resting there.
    robot->transform()->SetPosition({2, 0, 2});
    robot->GetComponent<engine::Rigidbody>()->SetPosition({2, 0, 2});
    Step(3);
    manager->SetVehicle(Item(VanItem));
    EXPECT_TRUE(sensor->spawnRequest);
    // A resting body stops producing trigger stays, so a sensor that merely timed the last one
    // would let go well within 10 s.
    RunFor(10.0f);
    EXPECT_EQ(Parked(), old) << "still there after 10 s, though the trigger stays stopped";
    EXPECT_TRUE(sensor->spawnRequest);
    robot->transform()->SetPosition({0, 0, 100});
    robot->GetComponent<engine::Rigidbody>()->SetPosition({0, 0, 100});
    // Half a second is too soon for the swap, and by 2.5 s it has to be done.
    RunFor(0.5f);
    EXPECT_EQ(Parked(), old) << "not the moment they leave";
    RunFor(2.0f);
    EXPECT_TRUE(Is(Parked(), vanTemplate)) << "a second or so after";
}

TEST_F(GarageTest, TheSwapWaitsWhileTheSensorIsOffAndIsTriedWhenItIsBack) {
    BuildGarage();
    GameObject* old = Parked();
    robot->transform()->SetPosition({2, 0, 2});
    robot->GetComponent<engine::Rigidbody>()->SetPosition({2, 0, 2});
    Step(3);
    manager->SetVehicle(Item(VanItem));
    robot->transform()->SetPosition({0, 0, 100});
    robot->GetComponent<engine::Rigidbody>()->SetPosition({0, 0, 100});
    sensor->SetEnabled(false);
    // Switching off drops the running request but keeps the chosen template, and that is what
    // enabling goes by.
    EXPECT_FALSE(sensor->spawnRequest);
    EXPECT_EQ(sensor->newVehicle.get(), vanTemplate) << "kept for the next enable";
    RunFor(3.0f);
    EXPECT_EQ(Parked(), old);
    // No step runs between the robot's leaving and the switch-off, so the flag is cleared by hand
    // to stand for an empty garage.
    sensor->garageOccupied = false;
    sensor->SetEnabled(true);
    // There is no step in between: enabling itself has to carry out the swap.
    EXPECT_TRUE(Is(Parked(), vanTemplate));
}

TEST_F(GarageTest, AtStartAStoredVehicleItemReplacesTheSpotsObjectAndOtherIdsLeaveIt) {
    struct Case {
        const char* what;
        const char* stored; // the JSON text under the key, or none
        GameObject* expected;
    };
    // Only 302 names a vehicle item. The weapon, the unknown ID and a JSON string where a number
    // belongs all leave the spot's own car, and the stored text is not overwritten.
    for (const Case& c :
         {Case{"nothing stored", nullptr, carTemplate}, Case{"the van", "302", vanTemplate},
          Case{"a weapon item", "303", carTemplate}, Case{"an unknown id", "999", carTemplate},
          Case{"a malformed value", "\"van\"", carTemplate}}) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::Reset();
        const std::string key =
            std::string(BaseProfile::SerializationPrefix) + GarageManager::VehicleKey;
        if (c.stored != nullptr) {
            engine::PlayerPrefs::SetString(key, c.stored);
        }
        BuildGarage();
        EXPECT_TRUE(Is(Parked(), c.expected));
        if (c.stored != nullptr) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(key), c.stored) << "kept as stored";
        }
        // The parked car hangs under the garage, so it goes back to the pool before the step that
        // completes the destruction. Otherwise it would be lost along with its parent.
        engine::Object::Destroy(manager->gameObject());
        pool->ReturnToPool(Parked());
        Step();
    }
    EXPECT_GE(log().Count(engine::LogLevel::Error), 1) << "the malformed value is reported";
}

TEST_F(GarageTest, TheItemRegistryFindsItemsByIdAndMovesATakenOneAside) {
    EXPECT_EQ(items->GetItem(0), nullptr);
    EXPECT_EQ(items->GetItem(12345), nullptr);
    ASSERT_NE(Item(VanItem), nullptr);
    EXPECT_EQ(Item(VanItem)->VehiclePrefab.get(), vanTemplate);
    auto* twin = Create("Twin")->AddComponent<GameItemVehicle>();
    twin->ID = VanItem;
    // A taken ID is no failure: the newcomer is added under its object's instance ID, and the
    // first item keeps the number.
    EXPECT_TRUE(items->AddItem(twin));
    EXPECT_EQ(twin->ID, twin->gameObject()->GetInstanceID()) << "its object's instance ID";
    EXPECT_EQ(Item(VanItem)->VehiclePrefab.get(), vanTemplate);
    EXPECT_EQ(ItemsManager::Instance(), items);
}

TEST_F(GarageTest, TheSpotSpawnsItsNewTemplateAtOnceAndReturnsTheOldOnlyWhenAsked) {
    BuildGarage();
    GameObject* old = Parked();
    // Without a template the call is ignored, even though its last argument asks for the old
    // object to go back.
    spot->SetNewObject(nullptr, RespawnedObjectType::None, true);
    EXPECT_EQ(Parked(), old) << "no template: nothing";
    spot->SetNewObject(vanTemplate, RespawnedObjectType::None, false);
    EXPECT_EQ(Parked(), old) << "the old one is kept while it is held";
    EXPECT_EQ(spot->ObjectPrefab.get(), vanTemplate);
    // Once the old object is pooled the spot is empty, and switching the spot off and on makes it
    // spawn from the template set earlier.
    pool->ReturnToPool(old);
    EXPECT_EQ(Parked(), nullptr);
    spot->gameObject()->SetActive(false);
    spot->gameObject()->SetActive(true);
    EXPECT_TRUE(Is(Parked(), vanTemplate)) << "back at once on the next enable";
    EXPECT_EQ(Parked()->transform()->parent(), spot->transform()->parent());
    // With true the van is returned and the car appears within the same call, unlike the earlier
    // call with false.
    spot->SetNewObject(carTemplate, RespawnedObjectType::Entity, true);
    EXPECT_TRUE(Is(Parked(), carTemplate));
    EXPECT_EQ(spot->ObjectType, RespawnedObjectType::Entity);
}

} // namespace

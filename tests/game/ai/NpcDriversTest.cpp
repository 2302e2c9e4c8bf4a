// A city vehicle's seated NPC driver: seated with its hit box, leaving as a live NPC (thrown
// out, getting out, or taken out dead), the crime or attack reported, the pedestrian slot,
// and what goes back to the pools.

#include "game/ai/DriverLeaving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/RegistryRules.h"
#include "game/ai/SimpleHumanoidController.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/city/TrafficManager.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DummyDriver.h"
#include "tests/game/driving/VehicleFixture.h"

#include <string>

namespace {

using driving_tests::VehicleFixture;
using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;
using Type = BaseNPC::NPCControllerType;

// Builds one poolable car and one poolable driver, then plays the driver's life through:
// InitDriver seats it, InitOutOfVehicle or DropRagdoll swaps it for an NPC or a corpse, and the
// seated parts go back to the pool. Exits, poses, the hit box offset and the waits carry different
// numbers, so a value taken from the wrong source shows as a wrong result. The templates have to
// be complete before SeatedDriver takes copies of them. Tests read the outcome through NpcsOut,
// RagdollsOut and PoliceStanding, and move time on with Step and RunFor.
class NpcDriversTest : public VehicleFixture {
protected:
    NpcDriversTest() {
        // Paired with Uninstall in the destructor. GoogleTest builds a fresh fixture for each
        // test, so the rules are set up and taken down once per test.
        RegistryRules::Install();
        engine::World::ConstructionScope scope(world());
        factions = Create("Factions")->AddComponent<FactionsManager>();
        traffic = Create("Traffic")->AddComponent<TrafficManager>();
        player = Create("Robot")->AddComponent<Player>();
        player->Faction = Faction::Player;

        // The car: five exit points, the seat and dead poses, the hit box offset.
        auto* car = carTemplate->GetComponent<DrivableCar>();
        // The template comes from the base fixture, so points it may already hold are dropped;
        // otherwise exit index 0 would not be the one at x = 10.
        car->VehiclePoints.EnterFromPositions.clear();
        for (int i = 0; i < 5; ++i) {
            // Exit i stands at x = 10 + i, so a position names its index: x = 12 means exit 2 and
            // x = 14 means the last of the five.
            car->VehiclePoints.EnterFromPositions.emplace_back(
                Child(*carTemplate, ("Exit" + std::to_string(i)).c_str(),
                      {10.0f + static_cast<float>(i), 0, 0})
                    ->transform());
        }
        auto* piece = specificTemplate->GetComponent<VehicleSpecific>();
        // The two poses differ in height and depth: hips at y 0.5, z 0.2 when seated and y 0.2, z
        // 0.7 when dead. Reading one coordinate is enough to tell which pose was applied.
        piece->Skeleton = Skeleton(*specificTemplate, "SeatPose", {0, 0.5f, 0.2f})->transform();
        piece->SkeletonDead = Skeleton(*specificTemplate, "DeadPose", {0, 0.2f, 0.7f})->transform();
        piece->DriverStatusPosition = {0, 0.3f, 0};
        // Twice the driver's own 1.5 s get-out below, so the length of the wait shows which of the
        // two fields was used.
        piece->forceGetOutAnimationLength = 3.0f;

        // The driver's templates.
        seatedTemplate = world().CreateTemplate("Seated");
        // The same metarig/hips path as the pose skeletons, but without a position: the hips' 0.5
        // or 0.7 in the tests can come only from the vehicle.
        Child(*Child(*seatedTemplate, "metarig"), "hips");
        hitBoxTemplate = world().CreateTemplate("DriverStatus");
        hitBoxTemplate->AddComponent<DriverStatus>();
        hitBoxTemplate->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        npcTemplate = NpcTemplate();
        driverTemplate = world().CreateTemplate("Driver");
        auto* driver = driverTemplate->AddComponent<DummyDriver>();
        driver->DriverModel = seatedTemplate;
        driver->DriverNPC = npcTemplate;
        driver->DriverVehStatusPrefab = hitBoxTemplate;
        driver->getOutAnimationLength = 1.5f;
    }
    ~NpcDriversTest() override { RegistryRules::Uninstall(); }

    // metarig/hips with the hips at `hips`.
    static GameObject* Skeleton(GameObject& parent, const char* name, const Vector3& hips) {
        // The result is name/metarig/hips. The poses, the driver's body and the ragdoll share the
        // path below the root, and tests look it up as "metarig/hips", so renaming a level has to
        // be done everywhere at once.
        GameObject* root = Child(parent, name);
        Child(*Child(*root, "metarig"), "hips", hips);
        return root;
    }

    // Assembles the NPC that replaces the seated dummy, together with what it refers to: a
    // ragdoll, its wake-up helper and two brains. The references are set on the template, before
    // the pool makes copies from it.
    GameObject* NpcTemplate() {
        GameObject* ragdoll = world().CreateTemplate("Ragdoll");
        GameObject* hips = Child(*Child(*ragdoll, "metarig"), "hips");
        // With gravity off, the speed measured on the hips after a throw comes from the push and
        // not from falling.
        hips->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        GameObject* wakeUper = world().CreateTemplate("RagdollWakeUper");
        wakeUper->AddComponent<RagdollWakeUper>();

        GameObject* simpleBrain = Create("Brain/Simple");
        auto* simple = simpleBrain->AddComponent<SimpleHumanoidController>();
        simple->ObstacleSensor = Child(*simpleBrain, "Front")->AddComponent<DummyNPCSensor>();
        auto* smart = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();

        GameObject* npc = world().CreateTemplate("DriverNpc");
        auto* body = npc->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* capsule = npc->AddComponent<engine::CapsuleCollider>();
        auto* root = npc->AddComponent<HumanoidNPC>();
        root->NPCRigidbody = body;
        // Only Simple and Smart are linked. The get-out test checks QuietControllerType for
        // Pedestrian and does not expect a running pedestrian brain from this template.
        root->Controllers = {{Type::Simple, simple}, {Type::Smart, smart}};
        root->RootModel = Skeleton(*npc, "Model", {});
        auto* links = npc->AddComponent<SpecificNPCLinks>();
        links->ModelColliders = {capsule};
        root->SpecificNpcLinks = links;
        auto* status = npc->AddComponent<HumanoidStatusNPC>();
        status->Ragdoll = ragdoll;
        status->RagdollWakeUper = wakeUper;
        // The faction named in the relations table of the kick test; with another one here, the
        // "friend" case would no longer be about this NPC.
        status->Faction = Faction::Civilian;
        // Full health is 100, so a driver pulled out with 40 shows that the value came from the
        // seat and not from this template.
        status->Health->Max = status->Health->Current = 100.0f;
        return npc;
    }

    // A car at the origin with its driver seated.
    DummyDriver* SeatedDriver() {
        // The driver is parented with its local placement kept and only then initialised with the
        // car. Each call takes another car and driver, so a test that loops has to return what it
        // must not count twice.
        DrivableCar* car = TakeCar();
        GameObject* object = pool->GetFromPool(driverTemplate);
        object->transform()->SetParent(car->transform(), false);
        auto* driver = object->GetComponent<DummyDriver>();
        driver->InitDriver(car);
        return driver;
    }

    // The NPCs taken from the driver's template and still out.
    std::vector<HumanoidStatusNPC*> NpcsOut() {
        std::vector<HumanoidStatusNPC*> out;
        for (auto* npc : world().FindObjectsOfType<HumanoidStatusNPC>(true)) {
            // Templates and NPCs already returned are skipped, as the pool does not have them in
            // use. This is why a corpse's NPC disappears from the list although its object still
            // exists.
            if (pool->IsInUse(npc->gameObject())) {
                out.push_back(npc);
            }
        }
        return out;
    }

    // Starts from the bodies and climbs two levels, hips to metarig to root, because the ragdoll's
    // rigidbody sits on the hips. The root's name keeps out the NPC's own body and the car's, and
    // the pool check keeps out ragdolls already returned. The condition adds 1 or 0 per body, and
    // the template has one body, so the sum counts ragdolls.
    int RagdollsOut() {
        int out = 0;
        for (auto* body : world().FindObjectsOfType<engine::Rigidbody>()) {
            const engine::Transform* rig = body->transform()->parent();
            const engine::Transform* root = rig != nullptr ? rig->parent() : nullptr;
            out += root != nullptr && root->gameObject()->name() == "Ragdoll(Clone)" &&
                   pool->IsInUse(root->gameObject());
        }
        return out;
    }

    // The police's relation to the player. A reported crime or attack lowers it, so tests compare
    // it with a value taken beforehand.
    float PoliceStanding() { return factions->GetPlayerRelationsValue(Faction::Police); }

    FactionsManager* factions = nullptr;
    TrafficManager* traffic = nullptr;
    Player* player = nullptr;
    GameObject* seatedTemplate = nullptr;
    GameObject* hitBoxTemplate = nullptr;
    GameObject* npcTemplate = nullptr;
    GameObject* driverTemplate = nullptr;
};

TEST_F(NpcDriversTest, ASeatedDriverIsPosedFromTheSeatAndCarriesItsHitBoxOnTheHips) {
    DummyDriver* driver = SeatedDriver();
    // The same two objects are then checked from both ends: the driver knows its car, and the car
    // knows the driver and its hit box status.
    auto* car = driver->localDrivableVehicle.get();
    ASSERT_TRUE(driver->HaveDriver());
    EXPECT_TRUE(driver->InVehicle);
    EXPECT_FALSE(driver->DriverDead);
    EXPECT_EQ(car->DummyDriver.get(), driver);
    EXPECT_EQ(car->CurrentDriver.get(), driver->DriverStatus.get());
    engine::Transform* hips = driver->initedDriverModel->transform()->Find("metarig/hips");
    ASSERT_NE(hips, nullptr);
    EXPECT_NEAR(hips->localPosition().y, 0.5f, 1e-4f) << "posed from the seat skeleton";
    ASSERT_TRUE(driver->driverStatusGO);
    EXPECT_EQ(driver->driverStatusGO->transform()->parent(), hips);
    EXPECT_NEAR(driver->driverStatusGO->transform()->localPosition().y, 0.3f, 1e-4f);

    // The seated driver is hurt through its hit box status, not through the driver object. One hit
    // of 500 has to kill it and move the same hips from z 0.2 to 0.7.
    driver->DriverStatus->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr,
                                500.0f, Vector3::zero, Vector3::forward, 0.0f);
    EXPECT_TRUE(driver->DriverDead) << "killed in the seat";
    EXPECT_NEAR(hips->localPosition().z, 0.7f, 1e-4f) << "posed dead";
}

// Runs the whole get-out for four drivers. Exits: normal takes index 0 (x 10), forced index 2 (x
// 12), dead index 4 (x 14); a forced one with two points has no index 2 and falls back to index 0
// (x 10). Waits: 1.5 s from the driver, 3.0 s from the vehicle, 1.7 s for a corpse, which neither
// of those fields supplies.
TEST_F(NpcDriversTest, AGetOutLeavesAtItsExitPointAfterItsWaitAndADeadDriverAsACorpse) {
    struct Case {
        const char* name;
        bool force;
        bool dead;
        int exitPoints;
        float exitX;
        float wait;
    };
    for (const Case& c :
         {Case{"normal", false, false, 5, 10, 1.5f}, Case{"forced", true, false, 5, 12, 3.0f},
          Case{"dead", false, true, 5, 14, 1.7f},
          Case{"forced, two points", true, false, 2, 10, 3.0f}}) {
        DummyDriver* driver = SeatedDriver();
        DrivableVehicle* car = driver->localDrivableVehicle.get();
        // Leaves five points as they are and cuts to the first two in the last case. Keep that
        // case last: growing the same car's list again would add empty entries, not the lost
        // exits.
        car->VehiclePoints.EnterFromPositions.resize(static_cast<std::size_t>(c.exitPoints));
        if (c.dead) {
            driver->DriverDie();
        }
        // Read after DriverDie, so the baseline already includes whatever the death itself did to
        // the count.
        const int pedestrians = traffic->currentPedestrianCount;
        driver->InitOutOfVehicle(c.force, nullptr, false);
        driver->InitOutOfVehicle(c.force, nullptr, false);
        ASSERT_EQ(NpcsOut().size(), 1u) << c.name << ": one routine, one NPC";
        HumanoidStatusNPC* npc = NpcsOut().front();
        EXPECT_EQ(traffic->currentPedestrianCount, pedestrians + (c.dead ? 0 : 1)) << c.name;
        // The NPC and the pedestrian slot are there as soon as the call returns; the place at the
        // exit and the emptied seat are checked after one frame.
        Step();
        EXPECT_NEAR(npc->transform()->position().x, c.exitX, 1e-3f) << c.name;
        EXPECT_FALSE(driver->HaveDriver()) << c.name;
        EXPECT_TRUE(npc->GetComponent<engine::Rigidbody>()->isKinematic()) << c.name;
        // The end is bracketed: for the normal case still parented to the car after about 1.4 s,
        // released after about 1.6 s.
        RunFor(c.wait - 0.1f);
        EXPECT_EQ(npc->transform()->parent(), car->transform()) << c.name << ": still beside it";
        RunFor(0.2f);
        EXPECT_FALSE(pool->IsInUse(driver->gameObject())) << c.name;
        if (c.dead) {
            EXPECT_TRUE(NpcsOut().empty()) << "the corpse's NPC went back";
            EXPECT_TRUE(npc->Dead);
            EXPECT_EQ(RagdollsOut(), 1) << "the corpse stays";
            EXPECT_TRUE(world().FindObjectsOfType<RagdollWakeUper>().empty())
                << "a corpse does not get up";
            EXPECT_EQ(traffic->currentPedestrianCount, pedestrians) << "no slot taken or freed";
        } else {
            EXPECT_EQ(npc->transform()->parent(), nullptr) << c.name;
            EXPECT_FALSE(npc->GetComponent<engine::Rigidbody>()->isKinematic()) << c.name;
            EXPECT_EQ(npc->BaseNPC->QuietControllerType, Type::Pedestrian) << c.name;
            // Returning the NPC is what frees the pedestrian slot, and it leaves NpcsOut empty for
            // the next case.
            pool->ReturnToPool(npc->gameObject());
            EXPECT_EQ(traffic->currentPedestrianCount, pedestrians) << c.name << ": slot freed";
        }
        pool->ReturnToPool(car->gameObject());
    }
}

TEST_F(NpcDriversTest, APulledOutDriverFightsThePlayerAndTheCrimeComesAtTheEnd) {
    DummyDriver* driver = SeatedDriver();
    // Set on the seated status before the pull-out; the NPC must start with 40 and not with its
    // template's 100.
    driver->DriverStatus->Health->Current = 40.0f;
    int exits = 0;
    driver->DummyExitEvent.Add([&exits] { ++exits; });
    const float before = PoliceStanding();
    driver->InitOutOfVehicle(true, player, false);
    HumanoidStatusNPC* npc = NpcsOut().front();
    EXPECT_FLOAT_EQ(npc->Health->Current, 40.0f) << "the seat's health";
    // 2.9 s and then 0.2 s more bracket the forced wait of 3.0 s. The crime and the exit event
    // belong to its end, not to the call.
    RunFor(2.9f);
    EXPECT_FLOAT_EQ(PoliceStanding(), before) << "no crime before the end";
    EXPECT_EQ(exits, 0);
    RunFor(0.2f);
    EXPECT_LT(PoliceStanding(), before);
    EXPECT_EQ(exits, 1);
    auto* brain = dynamic_cast<SmartHumanoidController*>(npc->BaseNPC->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->HasPersonalTarget(player));
    EXPECT_TRUE(driver->DummyExitEvent.empty()) << "fired once, then cleared";
}

TEST_F(NpcDriversTest, AKickReportsAnAttackADragACrimeAndNeitherFiresTheExitEvent) {
    // An attack counts only on a human the police befriend; a crime always does.
    struct Case {
        const char* name;
        bool canWakeUp;
        bool policeBefriend;
        bool reported;
    };
    for (const Case& c :
         {Case{"kick, stranger", true, false, false}, Case{"kick, friend", true, true, true},
          Case{"drag", false, false, true}}) {
        // Runs per case, so the relation between civilians and police is set by the row being
        // tested.
        ASSERT_TRUE(factions->LoadFactionsTable(
            c.policeBefriend ? R"({"NpcRelations": [{"First": "Civilian", "Second": "Police",
                                   "Relations": "Friendly"}]})"
                             : "{}"));
        // The call takes a change, not a value: from a standing of 4 the argument is 6 and the
        // result 10. Every case thus starts at 10, and anything below it means a report.
        factions->ChangePlayerRelations(Faction::Police, 10.0f - PoliceStanding());
        DummyDriver* driver = SeatedDriver();
        int exits = 0;
        driver->DummyExitEvent.Add([&exits] { ++exits; });
        driver->DropRagdoll(player, Vector3::forward, c.canWakeUp, false, 0.0f);
        driver->DropRagdoll(player, Vector3::forward, c.canWakeUp, false, 0.0f);
        ASSERT_EQ(NpcsOut().size(), 1u) << c.name;
        HumanoidStatusNPC* npc = NpcsOut().front();
        // Read with no frame in between: a throw reports at once, unlike a get-out.
        EXPECT_EQ(PoliceStanding() < 10.0f, c.reported) << c.name;
        ASSERT_TRUE(npc->currentRagdoll) << c.name;
        EXPECT_EQ(static_cast<bool>(npc->currentWakeUper), c.canWakeUp) << c.name;
        auto* hips = npc->currentRagdoll->transform()->Find("metarig/hips");
        Step();
        EXPECT_GT(hips->GetComponent<engine::Rigidbody>()->velocity().z, 1.0f)
            << c.name << ": pushed away";
        EXPECT_FALSE(pool->IsInUse(driver->gameObject())) << c.name;
        // As long as the forced get-out, so a routine started by mistake would have had time to
        // fire the exit event.
        RunFor(3.0f);
        EXPECT_EQ(exits, 0) << c.name;
        // Without this the next case would find two NPCs out and fail its count of one.
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(NpcDriversTest, ADriverThrownIntoWaterDrownsBelowTheWaterLine) {
    DummyDriver* driver = SeatedDriver();
    driver->DropRagdoll(nullptr, Vector3::up, false, true, 3.0f);
    HumanoidStatusNPC* npc = NpcsOut().front();
    EXPECT_TRUE(npc->IsInWater);
    // The stored height lies 1.6 below the one passed in: 3.0 - 1.6 = 1.4.
    EXPECT_FLOAT_EQ(npc->LastWaterHeight, 1.4f);
    EXPECT_FLOAT_EQ(PoliceStanding(), 0.0f) << "no disturber, no report";
}

TEST_F(NpcDriversTest, AReturnedSeatedDriverTakesItsBodyAndHitBoxBack) {
    DummyDriver* driver = SeatedDriver();
    // Both pointers are taken before the return, because the driver drops its own references when
    // it goes back.
    GameObject* body = driver->initedDriverModel.get();
    GameObject* box = driver->driverStatusGO.get();
    pool->ReturnToPool(driver->gameObject());
    EXPECT_FALSE(pool->IsInUse(box));
    EXPECT_FALSE(pool->IsInUse(body));
    EXPECT_FALSE(driver->driverStatusGO);
    EXPECT_FALSE(driver->InVehicle);
}

} // namespace

// In "Game": the robot taps into a taxi whose driver sits at the wheel, pulls him out and a
// live pedestrian stands beside the car; a police car chasing the robot stops near him, its
// siren goes dark and its officer gets out to fight.

#include "content/Content.h"
#include "content/scenes/Drivers.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/Autopilot.h"
#include "game/driving/PoliceSiren.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DummyDriver.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;

// Unlike a fixture that only registers content, this one also loads "Game" and lets it run for
// half a second, so each test begins in a live street with its pools, HUD and robot in place.
class NpcDriversContentTest : public testing_support::SceneFixture {
protected:
    // Saved state is cleared and the content registered before the load, because the scene is
    // asked for by name and its objects may read the saved values as they start.
    NpcDriversContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~NpcDriversContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    static Player* Robot() { return GameObject::FindWithTag("Player")->GetComponent<Player>(); }

    // Moves the scene object and its physics body to the same point. With only one of them moved,
    // the two would disagree about where the robot is at the next step.
    static void Place(Player& robot, const Vector3& at) {
        robot.transform()->SetPosition(at);
        robot.GetComponent<engine::Rigidbody>()->SetPosition(at);
    }

    // A car of the kind from the pool, facing +z, with the driver seated as traffic seats it.
    static DummyDriver* SeatedCar(const char* kind, const char* driverTemplate, const Vector3& at) {
        PoolManager& pools = PoolManager::Instance();
        GameObject* car = pools.GetFromPool(engine::World::Current().GetTemplate(kind), at,
                                            engine::Quaternion::identity);
        GameObject* seat = pools.GetFromPool(engine::World::Current().GetTemplate(driverTemplate));
        // The seat joins the car before InitDriver links the two. Passing false keeps its local
        // placement, so it sits in the car wherever the car stands.
        seat->transform()->SetParent(car->transform(), false);
        auto* driver = seat->GetComponent<DummyDriver>();
        driver->InitDriver(car->GetComponent<DrivableCar>());
        return driver;
    }

    // The NPCs of the template out of the pool now, but for those out before.
    std::vector<HumanoidStatusNPC*> NpcsOf(const char* templateName,
                                           const std::vector<HumanoidStatusNPC*>& before = {}) {
        // NPCs are told apart by the template the pool made them from, compared by address, and
        // not by name. If two pedestrians were walking before and three are out now, only the
        // third is returned.
        GameObject* prefab = engine::World::Current().GetTemplate(templateName);
        std::vector<HumanoidStatusNPC*> out;
        for (auto* npc : world().FindObjectsOfType<HumanoidStatusNPC>()) {
            if (PoolManager::Instance().PrefabOf(npc->gameObject()) == prefab &&
                std::find(before.begin(), before.end(), npc) == before.end()) {
                out.push_back(npc);
            }
        }
        return out;
    }
};

TEST_F(NpcDriversContentTest, TheRobotPullsATaxiDriverOutAndAPedestrianStandsBesideTheCar) {
    using namespace content::scenes;
    DummyDriver* driver = SeatedCar(Taxi, CivilianDriverTemplate, {-8, 0, 14});
    DrivableVehicle* taxi = driver->localDrivableVehicle.get();
    ASSERT_TRUE(driver->HaveDriver());
    ASSERT_TRUE(driver->DriverStatus);
    EXPECT_EQ(taxi->CurrentDriver.get(), driver->DriverStatus.get());
    // The street may already have pedestrians of its own. They are listed before the driver is
    // pulled out, so that only a newcomer counts as him.
    const std::vector<HumanoidStatusNPC*> walking = NpcsOf(PedestrianNpcTemplate);

    Player* robot = Robot();
    // One unit to the side of the first entry point, near enough for the button to get in to be
    // offered after a second of play.
    Place(*robot, taxi->VehiclePoints.EnterFromPositions[0]->position() + Vector3(-1, 0, 0));
    RunFor(1.0f);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    engine::ui::Button* getIn = interactions->GetInVehicleButton.get();
    ASSERT_TRUE(getIn->gameObject()->activeInHierarchy());
    FactionsManager& factions = FactionsManager::Instance();
    // Taken before the tap, since the crime that lowers it follows from the tap.
    const float standing = factions.GetPlayerRelationsValue(Faction::Police);
    Tap(*getIn);
    float seconds = 0.0f;
    // Waits for the newcomer and not for a fixed time, so his position can be checked close to the
    // moment he appears, before he walks off.
    for (; seconds < 12.0f && NpcsOf(PedestrianNpcTemplate, walking).empty();
         seconds += 1.0f / 30.0f) {
        Step();
    }
    const std::vector<HumanoidStatusNPC*> out = NpcsOf(PedestrianNpcTemplate, walking);
    ASSERT_EQ(out.size(), 1u) << "a live pedestrian replaces the seated driver";
    HumanoidStatusNPC* pedestrian = out.front();
    EXPECT_FALSE(driver->InVehicle);
    Step(2);
    EXPECT_LT(Vector3::Distance(pedestrian->transform()->position(),
                                taxi->VehiclePoints.EnterFromPositions[2]->position()),
              0.5f)
        << "pulled out by force to exit point 2";
    RunFor(3.5f);
    EXPECT_EQ(pedestrian->transform()->parent(), nullptr) << "standing on his own";
    EXPECT_FALSE(pedestrian->Dead);
    EXPECT_LT(factions.GetPlayerRelationsValue(Faction::Police), standing)
        << "the pull-out is a crime";
    auto* brain = dynamic_cast<SmartHumanoidController*>(pedestrian->BaseNPC->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->HasPersonalTarget(robot)) << "he turns on the robot";
    // The seated dummy and the live pedestrian are two pooled objects. The first must be back in
    // its pool once the second has taken over, or the driver would exist twice.
    EXPECT_FALSE(PoolManager::Instance().IsInUse(driver->gameObject()));
    // The robot is still getting in when the driver is already out, so taking the wheel needs
    // these further seconds.
    RunFor(6.0f);
    EXPECT_TRUE(interactions->inVehicle) << "the robot took the wheel";
}

TEST_F(NpcDriversContentTest, APoliceCarChasesTheStandingRobotAndItsOfficerGetsOut) {
    using namespace content::scenes;
    Player* robot = Robot();
    // The car starts 45 units behind the robot on the same line, facing it, so the chase needs no
    // turn and depends only on driving up and stopping.
    Place(*robot, {0, 0, 0});
    DummyDriver* officer = SeatedCar(PoliceCar, PoliceDriverTemplate, {0, 0, -45});
    DrivableVehicle* car = officer->localDrivableVehicle.get();
    auto* siren = car->GetComponent<PoliceSiren>();
    ASSERT_NE(siren, nullptr);
    // The siren is checked before the autopilot exists, which shows that the seated officer is
    // enough to set it off.
    RunFor(0.3f);
    EXPECT_TRUE(siren->Working()) << "flashing with its officer at the wheel";
    GameObject* pilotObject = PoolManager::Instance().GetFromPool(
        engine::World::Current().GetTemplate(PoliceAutopilotTemplate));
    // The autopilot is a pooled object of its own. It is hung on the car first and then given the
    // car's body to drive.
    pilotObject->transform()->SetParent(car->transform(), false);
    auto* pilot = pilotObject->GetComponent<Autopilot>();
    pilot->InitChase(car->MainRigidbody());
    float seconds = 0.0f;
    // Ends at the moment the pilot lets its driver out. The limit only keeps a chase that never
    // arrives from running on.
    for (; seconds < 30.0f && !pilot->DriverExit; seconds += 1.0f / 30.0f) {
        Step();
    }
    ASSERT_TRUE(pilot->DriverExit) << "caught up with the robot";
    // Only the distance along the ground counts, so a car body resting higher than the robot does
    // not add to it.
    const Vector3 offset = car->transform()->position() - robot->transform()->position();
    EXPECT_LT(Vector3(offset.x, 0, offset.z).magnitude(), 20.0f);
    // The exit flag and the siren do not have to change in the same frame, so one more step passes
    // before the lights are checked.
    Step();
    EXPECT_FALSE(siren->Working()) << "dark once the officer leaves his seat";
    RunFor(2.0f);
    // No earlier list is passed here, so the officer must be the one police NPC out of the pool in
    // the whole scene.
    const std::vector<HumanoidStatusNPC*> cops = NpcsOf(PoliceNpcTemplate);
    ASSERT_EQ(cops.size(), 1u) << "the officer got out";
    auto* brain =
        dynamic_cast<SmartHumanoidController*>(cops.front()->BaseNPC->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->HasPersonalTarget(robot)) << "and goes for the robot";
    // Tells an officer who got out by himself from one who was lost at the wheel.
    EXPECT_FALSE(pilot->DriverWasKilled);
}

} // namespace

// The police helicopter's pilot: its hovering point, firing by range and target kind, the
// launch points in turn, climbing away from buildings, the ceiling, and the mounted pair.

#include "game/ai/HelicopterPolice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Player.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

// A layer index, not a mask: Building uses it as it is, while the pilot's GroundLayerMask needs it
// shifted to 1 << 9.
constexpr int BuildingLayer = 9;

// Guns that count the attacks asked of them (their own cooldown is not under test).
class CountingMinigun : public RangedWeapon {
public:
    // Fires nothing; it only counts the call and keeps the victim, so a test sees what the pilot
    // decided, free of any cooldown.
    void Attack(HitEntity*, HitEntity* victim) override {
        ++asked;
        lastVictim = victim;
    }
    int asked = 0;
    HitEntity* lastVictim = nullptr;
};

// Notes the muzzle's name at the moment of each attack. The pilot moves one launcher from point to
// point, so reading Muzzle afterwards would show only the last.
class CountingLauncher : public RangeWeaponProjectile {
public:
    void Attack(HitEntity* owner, HitEntity*) override {
        muzzles.push_back(Muzzle ? Muzzle->gameObject()->name() : "");
        owners.push_back(owner);
    }
    std::vector<std::string> muzzles;
    std::vector<HitEntity*> owners;
};

// Builds a helicopter 50 m up with its status, a minigun point, three rocket points and the pilot
// as children. Most tests place a target, call Start, and then call FixedUpdate by hand, so that
// each call is exactly one decision of the pilot.
class HelicopterPoliceTest : public testing_support::SceneFixture {
protected:
    HelicopterPoliceTest() {
        engine::World::ConstructionScope scope(world());
        pools = Create("Pools")->AddComponent<PoolManager>();
        GameObject* minigunTemplate = Create("Minigun");
        minigunTemplate->AddComponent<CountingMinigun>();
        // The gun templates stay inactive; the pilot works with pooled instances of them, which is
        // why tests read the guns through Minigun and Launcher and never through the templates.
        minigunTemplate->SetActive(false);
        GameObject* launcherTemplate = Create("Launcher");
        launcherTemplate->AddComponent<CountingLauncher>();
        launcherTemplate->SetActive(false);

        GameObject* root = Create("PoliceHelicopter");
        root->transform()->SetPosition(Vector3(0, 50, 0));
        body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(1000.0f);
        helicopter = root->AddComponent<DrivableHelicopter>();
        GameObject* statusObject = Create("Status");
        statusObject->transform()->SetParent(root->transform(), false);
        status = statusObject->AddComponent<VehicleStatus>();
        helicopter->MinigunPoint = Child(root, "MinigunPoint", Vector3(0, -1, 2));
        // Rocket0, Rocket1 and Rocket2 hang at x = -1, 0 and 1. The names matter, as the launch
        // order is checked by them.
        for (int i = 0; i < 3; ++i) {
            helicopter->RocketsPoints.emplace_back(
                Child(root, ("Rocket" + std::to_string(i)).c_str(), Vector3(i - 1.0f, -1, 1)));
        }
        GameObject* pilotObject = Child(root, "Pilot", Vector3::zero);
        pilot = pilotObject->AddComponent<HelicopterPolice>();
        pilot->MinigunPrefab = minigunTemplate->GetComponent<CountingMinigun>();
        pilot->LauncherPrefab = launcherTemplate->GetComponent<CountingLauncher>();
        pilot->GroundLayerMask = 1 << BuildingLayer;
    }

    // Attaches without keeping the world position, then sets the local one, so the given point is
    // always relative to the parent.
    GameObject* Child(GameObject* parent, const char* name, const Vector3& at) {
        GameObject* child = Create(name);
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition(at);
        return child;
    }

    // The camera's target: a player on foot, or the player's car with its status inside.
    GameObject* OnFoot(const Vector3& at) {
        GameObject* target = Create("Robot");
        target->transform()->SetPosition(at);
        Child(target, "Body", Vector3::zero)->AddComponent<Player>();
        return target;
    }
    // The car carries a VehicleStatus where the target on foot carries a Player; this difference
    // is what makes the pilot choose rockets over the minigun.
    GameObject* InCar(const Vector3& at) {
        GameObject* target = Create("PlayerCar");
        target->transform()->SetPosition(at);
        Child(target, "Status", Vector3::zero)->AddComponent<VehicleStatus>();
        return target;
    }
    GameObject* Building(const Vector3& centre, const Vector3& size) {
        GameObject* block = Create("Building");
        block->SetLayer(BuildingLayer);
        block->transform()->SetPosition(centre);
        block->AddComponent<engine::BoxCollider>()->SetSize(size);
        return block;
    }

    // The target is set before Init because Init already derives the first hover point from it.
    void Start(GameObject* target) {
        pilot->targetObj = target->transform();
        pilot->Init(body);
    }
    // Null until Init has given the pilot its gun, so tests that rely on it first assert that it
    // is there.
    [[nodiscard]] CountingMinigun* Minigun() const {
        return dynamic_cast<CountingMinigun*>(pilot->minigunInstance.get());
    }
    [[nodiscard]] CountingLauncher* Launcher() const {
        return dynamic_cast<CountingLauncher*>(pilot->launcherInstance.get());
    }

    PoolManager* pools = nullptr;
    engine::Rigidbody* body = nullptr;
    DrivableHelicopter* helicopter = nullptr;
    VehicleStatus* status = nullptr;
    HelicopterPolice* pilot = nullptr;
};

// Helicopter and target are both at y = 50, so the z value is the whole distance: 77 m is within
// the minigun's range and 78 m is not.
TEST_F(HelicopterPoliceTest, FiresWithinRangeTheMinigunAtThePlayerOnFootAndRocketsAtHisCar) {
    struct Case {
        const char* name;
        bool car;
        float distance;
        int minigun;
        int rockets;
    };
    for (const Case& c :
         {Case{"on foot at 77 m", false, 77.0f, 1, 0}, Case{"on foot at 78 m", false, 78.0f, 0, 0},
          Case{"in a car at 50 m", true, 50.0f, 0, 1}}) {
        const Vector3 at(0, 50, c.distance);
        GameObject* target = c.car ? InCar(at) : OnFoot(at);
        Start(target);
        ASSERT_NE(Minigun(), nullptr) << c.name;
        ASSERT_NE(Launcher(), nullptr) << c.name;
        // The pooled pair of the previous case may come back.
        Minigun()->asked = 0;
        Launcher()->muzzles.clear();
        // A single call, so each gun can be asked once at most and the expected counts are 0 or 1.
        pilot->FixedUpdate();
        EXPECT_EQ(Minigun()->asked, c.minigun) << c.name;
        EXPECT_EQ(Launcher()->muzzles.size(), static_cast<std::size_t>(c.rockets)) << c.name;
        if (c.minigun > 0) {
            EXPECT_NE(Minigun()->lastVictim, nullptr);
        }
        // Returns the guns to the pool while the target still exists; the next case calls Init
        // again and may receive the same pair.
        pilot->DeInit();
        engine::Object::Destroy(target);
    }
}

// ShootLauncher is called directly, so the car's distance of over 200 m does not matter here.
TEST_F(HelicopterPoliceTest, LaunchPointsCycleFromTheSecondAndTheMinigunHangsAtItsPoint) {
    GameObject* car = InCar(Vector3(0, 0, 200));
    Start(car);
    ASSERT_NE(Launcher(), nullptr);
    EXPECT_EQ(Launcher()->Muzzle.get(), helicopter->RocketsPoints[0]->transform());
    EXPECT_EQ(Minigun()->Muzzle.get(), helicopter->MinigunPoint->transform());
    EXPECT_EQ(Minigun()->transform()->parent(), helicopter->MinigunPoint->transform());
    auto* target = car->GetComponentInChildren<VehicleStatus>();
    // Four shots over three points show the wrap: the launcher starts at point 0 but moves on
    // before each shot, giving 1, 2, 0 and 1 again.
    for (int i = 0; i < 4; ++i) {
        pilot->ShootLauncher(target);
    }
    EXPECT_EQ(Launcher()->muzzles,
              (std::vector<std::string>{"Rocket1", "Rocket2", "Rocket0", "Rocket1"}));
    // The owner is the helicopter's own status, found on a child of its root, so that hits are
    // credited to the vehicle.
    EXPECT_EQ(Launcher()->owners.front(), status);
}

TEST_F(HelicopterPoliceTest, TwoRoundsOfUseLeaveOneMinigunUnderItsPoint) {
    GameObject* target = OnFoot(Vector3(0, 0, 300));
    // Inactive guns are searched too but not counted, so one that is switched off under the point
    // does not pass for a mounted one.
    const auto miniguns = [this] {
        int count = 0;
        for (RangedWeapon* gun :
             helicopter->MinigunPoint->GetComponentsInChildren<RangedWeapon>(true)) {
            count += gun->gameObject()->activeInHierarchy() ? 1 : 0;
        }
        return count;
    };
    // A second round is needed because a gun left behind by the first would only show up now, as a
    // count of 2.
    for (int round = 0; round < 2; ++round) {
        Start(target);
        EXPECT_EQ(miniguns(), 1) << round;
        pilot->DeInit();
        EXPECT_EQ(miniguns(), 0) << "back in its pool, round " << round;
        EXPECT_FALSE(pilot->initialization);
    }
    EXPECT_EQ(pools->GetItemInUse<RangedWeapon>(std::span<RangedWeapon*>()), 0);
}

TEST_F(HelicopterPoliceTest, TheHoverPointStartsWestOfTheTargetAndIsSearchedAgainWhenItIsLost) {
    GameObject* target = OnFoot(Vector3(0, 0, 300));
    Start(target);
    // Before any search, the point is simply the target's position moved 60 m along -x: (0, 0,
    // 300) becomes (-60, 0, 300).
    EXPECT_EQ(pilot->pointToAttck, Vector3(-60, 0, 300));
    EXPECT_TRUE(pilot->searchPointToAttack);

    pilot->FixedUpdate();
    // Hover distances are measured to a point 1 m above the target's position, not to the position
    // itself.
    const Vector3 aim = target->transform()->position() + Vector3::up;
    EXPECT_FALSE(pilot->searchPointToAttack) << "nothing in the way: the first candidate";
    EXPECT_NEAR(Vector3::Distance(pilot->pointToAttck, aim), 30.0f, 1.0e-3f);
    const Vector3 point = pilot->pointToAttck;

    // 41 m from the point: the point stays this step and a search starts.
    target->transform()->SetPosition(point - Vector3::up + Vector3(41, 0, 0));
    pilot->FixedUpdate();
    EXPECT_TRUE(pilot->searchPointToAttack);
    EXPECT_EQ(pilot->pointToAttck, point);

    // Every candidate inside a building: the old point stays, the search goes on.
    GameObject* block = Building(target->transform()->position(), Vector3(150, 150, 150));
    for (int i = 0; i < 3; ++i) {
        pilot->FixedUpdate();
        EXPECT_EQ(pilot->pointToAttck, point) << i;
        EXPECT_TRUE(pilot->searchPointToAttack) << i;
    }
    engine::Object::Destroy(block);
    // The destroyed block leaves the scene only with a step; without it, the next search could
    // still run into its collider.
    Step();
    pilot->FixedUpdate();
    EXPECT_FALSE(pilot->searchPointToAttack);
    EXPECT_NE(pilot->pointToAttck, point);
}

TEST_F(HelicopterPoliceTest, NearABuildingItClimbsAtFullInputAndAtTheCeilingItIsPushedDown) {
    GameObject* target = OnFoot(Vector3(0, 0, 300));
    Start(target);
    // The block is 2 m thick and centred at x = 6, so its near face is 5 m from the helicopter,
    // and it spans heights 40 to 60 around the flight height of 50.
    Building(Vector3(6, 50, 0), Vector3(2, 20, 20));
    pilot->FixedUpdate();
    EXPECT_TRUE(pilot->isDetour);
    EXPECT_FLOAT_EQ(pilot->verticalMovementInput, 1.0f);
    // Both horizontal inputs are held at zero during the detour, so the helicopter rises on the
    // spot and does not drift into the wall.
    EXPECT_FLOAT_EQ(pilot->xAccelerationInput, 0.0f);
    EXPECT_FLOAT_EQ(pilot->zAccelerationInput, 0.0f);
    EXPECT_FLOAT_EQ(pilot->verticalForce, 0.2f);
    EXPECT_FALSE(body->useGravity());

    // At 200 m the building's top is far below, and the downward force of 20 must replace whatever
    // the climb had built up.
    body->transform()->SetPosition(Vector3(0, 200, 0));
    pilot->FixedUpdate();
    EXPECT_FLOAT_EQ(pilot->verticalForce, -20.0f) << "whatever the input";
}

// Init succeeds without a target, and each update then leaves the force at zero. A target assigned
// later is picked up by the next update with no second Init.
TEST_F(HelicopterPoliceTest, WithoutATargetThePilotWaits) {
    pilot->Init(body);
    EXPECT_TRUE(pilot->initialization);
    pilot->FixedUpdate();
    EXPECT_FLOAT_EQ(pilot->verticalForce, 0.0f);
    GameObject* target = OnFoot(Vector3(0, 0, 300));
    pilot->targetObj = target->transform();
    pilot->FixedUpdate();
    EXPECT_NE(pilot->verticalForce, 0.0f);
}

} // namespace

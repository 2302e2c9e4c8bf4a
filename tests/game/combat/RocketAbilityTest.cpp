// The rocket ability: the button's gauge and stamina price, the big rocket at the auto-aim
// target or along the crosshair, the salvo at the NPCs and vehicles in sight, the steering.

#include "game/combat/LaunchManager.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/characters/VehicleStatus.h"
#include "game/combat/HomingMissile.h"
#include "game/combat/MissileLauncher.h"
#include "game/npc/NPCLinks.h"
#include "game/weapons/BallisticProjectile.h"
#include "game/weapons/SelfHomingRocketsParameters.h"
#include "tests/game/combat/ExplosionRig.h"

#include <cmath>
#include <vector>

namespace {

using namespace weapon_rig;
using namespace explosion_rig;

constexpr int ProjectileLayer = 17;

// The robot at the origin with its rocket point 2.5 m up, and the ability's button: a
// Holocaust of up to 6 small rockets for 30 stamina, refilled over 10 s.
class RocketAbilityTest : public ExplosionRig {
protected:
    RocketAbilityTest() {
        engine::World::ConstructionScope scope(world());
        // Both templates are set up alike. The words Big and Small in their names are what Flying
        // searches for, so a rename here has to be made there too.
        for (const char* name : {"BigHomingRocket", "SmallHomingRocket"}) {
            world().RegisterTemplate(name, [this](engine::GameObject& root) {
                root.SetLayer(ProjectileLayer);
                root.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
                auto* body = root.AddComponent<engine::Rigidbody>();
                // Without gravity the flight stays level, which the velocity and steering checks
                // rely on.
                body->SetUseGravity(false);
                body->SetMass(1.0f);
                auto* rocket = root.AddComponent<BallisticProjectile>();
                // The Blast template is not made here, so it has to be registered already when a
                // rocket is built.
                rocket->ExplosionPrefab = world().GetTemplate("Blast");
                rocket->ExplosionRange = 4.0f;
                rocket->ExplosionDamage = 60.0f;
                root.AddComponent<HomingMissile>();
            });
        }
    }

    void SetUp() override {
        robot = ThePlayer();
        // Full stamina of 100 against a price of 30 is where the 70 left in the tests comes from.
        robot->stats.stamina.Setup(100.0f, 100.0f);
        engine::GameObject* point = Create("RocketsPoint");
        point->transform()->SetParent(robot->transform(), false);
        point->transform()->SetLocalPosition(Vector3(0.0f, 2.5f, 0.0f));
        point->AddComponent<SelfHomingRocketsParameters>();

        engine::GameObject* button = Create("RocketLaunch");
        button->AddComponent<engine::ui::Button>();
        // The gauge hangs below the button and is not assigned to the ability, which has to find
        // both the image and the button by itself.
        engine::GameObject* gauge = Create("Gauge");
        gauge->transform()->SetParent(button->transform(), false);
        gauge->AddComponent<engine::ui::Image>();
        launcher = button->AddComponent<MissileLauncher>();
        launcher->BigRocketPrefab = world().GetTemplate("BigHomingRocket");
        launcher->BigRocketDamage = 150.0f;
        launcher->SmallRocketPrefab = world().GetTemplate("SmallHomingRocket");
        launcher->SmallRocketDamage = 40.0f;
        ability = button->AddComponent<LaunchManager>();
        ability->parameters = {RocketRegime::Holocaust, 6, 30.0f};
        ability->RechargeDelay = 10.0f;
        // Lets the components start, so that a test can click straight away.
        Step();
    }

    // An NPC (a box with NPC links) standing at the position, 2.5 m up.
    HitEntity* Npc(const char* name, const Vector3& position) {
        // The lift of 2.5 m puts the box at the height of the rocket point, so the line between
        // them runs level and only what stands between can block it.
        HitEntity* npc = Body(name, Faction::Gang, position + Vector3(0.0f, 2.5f, 0.0f));
        npc->gameObject()->AddComponent<SpecificNPCLinks>();
        return npc;
    }
    // The rockets of that template flying now.
    std::vector<HomingMissile*> Flying(const char* kind) {
        // Matches by part of the name, so it finds the copies made from a template whatever the
        // engine adds to their names.
        std::vector<HomingMissile*> flying;
        for (HomingMissile* rocket : world().FindObjectsOfType<HomingMissile>()) {
            if (rocket->gameObject()->name().find(kind) != std::string::npos) {
                flying.push_back(rocket);
            }
        }
        return flying;
    }
    // 0 right after a launch, 1 when the ability is ready again.
    float Gauge() const { return ability->rechageIndicotor->fillAmount(); }

    Player* robot = nullptr;
    MissileLauncher* launcher = nullptr;
    LaunchManager* ability = nullptr;
};

// Walks through both refusals. At 20 stamina the price of 30 cannot be paid and nothing changes;
// after a paid launch a second click is refused by the recharge, although the 70 left would cover
// it.
TEST_F(RocketAbilityTest, StaminaPaysTheLaunchAndTheGaugeRefillsOverTheDelay) {
    robot->stats.stamina.Current = 20.0f;
    ability->ProccedClick();
    EXPECT_FLOAT_EQ(Gauge(), 1.0f) << "refused: the gauge stays full";
    EXPECT_FLOAT_EQ(robot->stats.stamina.Current, 20.0f);
    EXPECT_TRUE(Flying("Big").empty());

    robot->stats.stamina.Current = 100.0f;
    ability->ProccedClick();
    EXPECT_FLOAT_EQ(Gauge(), 0.0f);
    EXPECT_FLOAT_EQ(robot->stats.stamina.Current, 70.0f);
    EXPECT_FALSE(ability->launchButton->interactable());
    EXPECT_EQ(Flying("Big").size(), 1u);
    ability->ProccedClick();
    EXPECT_FLOAT_EQ(robot->stats.stamina.Current, 70.0f) << "not while recharging";

    // Half of the 10 s delay gives a gauge of 0.5. The next run ends at 10.1 s, just past the end,
    // so frame rounding cannot leave the gauge short of 1.
    RunFor(5.0f);
    EXPECT_NEAR(Gauge(), 0.5f, 0.01f);
    RunFor(5.1f);
    EXPECT_FLOAT_EQ(Gauge(), 1.0f);
    EXPECT_TRUE(ability->launchButton->interactable());
}

// Three objects qualify: two NPCs and a car, which counts through its VehicleStatus and has no NPC
// links. Four are left out, each for one reason: hidden by a wall, no links, 60 m away, and a
// collider that is only a trigger. Six rockets are allowed, so the number of targets sets the size
// of the salvo.
TEST_F(RocketAbilityTest, OneSmallRocketATargetInSightATenthOfASecondApart) {
    HitEntity* first = Npc("First", Vector3(20, 0, 20));
    HitEntity* second = Npc("Second", Vector3(-25, 0, 10));
    engine::GameObject* car = Create("Car");
    car->SetLayer(CharacterLayer);
    car->transform()->SetPosition(Vector3(0, 2.5f, -30));
    car->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 1.5f, 4));
    car->AddComponent<VehicleStatus>();
    Npc("BehindAWall", Vector3(30, 0, 0));
    engine::GameObject* wall = Create("Wall");
    // Stands at x = 20, across the line from the origin to the NPC at x = 30.
    wall->transform()->SetPosition(Vector3(20, 2.5f, 0));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 10, 10));
    Body("JustABox", Faction::Gang, Vector3(0, 2.5f, 12)); // no NPC links
    Npc("FarAway", Vector3(0, 0, 60));
    HitEntity* ghost = Npc("Trigger", Vector3(5, 0, -5));
    ghost->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Step();

    ability->ProccedClick();
    EXPECT_FLOAT_EQ(robot->stats.stamina.Current, 70.0f);
    std::vector<engine::GameObject*> expected = {first->gameObject(), second->gameObject(), car};
    ASSERT_EQ(launcher->targets.size(), 3u) << "six rockets, three targets";
    // Looks each target up without regard to its place in the list, since the order they are found
    // in is not part of the rule.
    for (engine::GameObject* target : expected) {
        bool found = false;
        for (const engine::Ptr<engine::GameObject>& each : launcher->targets) {
            found = found || each.get() == target;
        }
        EXPECT_TRUE(found) << target->name();
    }
    EXPECT_EQ(Flying("Small").size(), 1u) << "the first at once";
    EXPECT_EQ(Flying("Big").size(), 1u) << "Holocaust: the big one first";
    std::vector<std::size_t> counts;
    // Each sample is 1/30 s after the last. The first, at 0.03 s, still sees one rocket; the
    // fourth, at 0.13 s, is past the 0.1 s mark by a clear frame; the ninth, at 0.3 s, is well
    // past the third launch at 0.2 s.
    for (int i = 0; i < 9; ++i) {
        RunFor(1.0f / 30.0f);
        counts.push_back(Flying("Small").size());
    }
    EXPECT_EQ(counts.front(), 1u);
    EXPECT_EQ(counts[3], 2u) << "the second 0.1 s after the first";
    EXPECT_EQ(counts.back(), 3u);
    for (HomingMissile* rocket : Flying("Small")) {
        EXPECT_NE(rocket->TargetTransform.get(), nullptr);
    }
}

// An empty target list does not cancel the launch: 100 - 30 = 70 stamina is left, and the gauge
// stands at 0.5 s / 10 s = 0.05.
TEST_F(RocketAbilityTest, WithNobodyAroundTheStaminaIsSpentAndNoSmallRocketFlies) {
    ability->parameters.rigime = RocketRegime::SmallRockets;
    ability->ProccedClick();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(robot->stats.stamina.Current, 70.0f);
    EXPECT_TRUE(Flying("Small").empty());
    EXPECT_NEAR(Gauge(), 0.05f, 0.005f) << "the launch still counts";
}

TEST_F(RocketAbilityTest, TheBigRocketHomesOnTheAutoAimTargetElseFollowsTheCrosshair) {
    ability->parameters.rigime = RocketRegime::BigRocket;
    HitEntity* aimed = Npc("Aimed", Vector3(30, 0, 0));
    Step();
    targeting->AutoAimTarget = aimed->transform();
    ability->ProccedClick();
    ASSERT_EQ(Flying("Big").size(), 1u);
    HomingMissile* rocket = Flying("Big").front();
    EXPECT_EQ(rocket->TargetTransform.get(), aimed->transform());
    // Taken after the launch, so only the rocket's blast can account for the drop.
    const float before = aimed->Health->Current;
    RunFor(1.5f);
    EXPECT_LT(aimed->Health->Current, before) << "it turned to the target beside it and hit";

    // No auto-aim target: along the crosshair's ray (+z here), though the muzzle looks +x.
    robot->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3::right));
    // Together with the 1.5 s above this outlasts the 10 s recharge, so the next click is
    // accepted, and it leaves the first rocket time to be gone before they are counted.
    RunFor(10.0f);
    targeting->AutoAimTarget = nullptr;
    ability->ProccedClick();
    ASSERT_EQ(Flying("Big").size(), 1u);
    rocket = Flying("Big").front();
    EXPECT_EQ(rocket->TargetTransform.get(), nullptr);
    EXPECT_NEAR(Vector3::Angle(robot->transform()->forward(), Vector3::forward), 0.0f, 0.5f)
        << "the robot turned to the crosshair";
    // A short flight, so the check covers the velocity the rocket keeps and not just the one it
    // was given at launch.
    RunFor(0.2f);
    const Vector3 velocity = rocket->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.z, 50.0f, 0.5f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.5f);
}

TEST_F(RocketAbilityTest, RocketsNeverHomeOnThePlayerAndTurnAtMostTheirTurnAStep) {
    engine::GameObject* object = Create("Missile");
    // Kept inactive while it is put together. The target is checked on activation, so the tag and
    // the target both have to be in place before that.
    object->SetActive(false);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* missile = object->AddComponent<HomingMissile>();
    robot->gameObject()->SetTag("Player");
    missile->TargetTransform = robot->transform();
    object->SetActive(true);
    EXPECT_EQ(missile->TargetTransform.get(), nullptr) << "the player is dropped";
    // Called by hand, without running the world, so one call is exactly one steering step.
    missile->MoveToTarget();
    EXPECT_NEAR(body->velocity().z, 50.0f, 1e-3f) << "straight on along the crosshair";

    // The 0.1 m to the side matters: a target exactly behind would leave the direction of the turn
    // undefined. This one lies about 179.7 degrees from +z.
    HitEntity* behind = Body("Behind", Faction::Gang, Vector3(0.1f, 0.0f, -20.0f));
    // Switched off and on again so that the new target goes through the same activation check as
    // the player did.
    object->SetActive(false);
    object->transform()->SetRotation(engine::Quaternion::identity);
    missile->TargetTransform = behind->transform();
    object->SetActive(true);
    // Hides the fixture's Step() within this test, so the world cannot be stepped by that name
    // below.
    struct Step {
        int steps;
        float angle; // from +z, degrees: 30 a step up to the target behind
    };
    // Carried over between the cases, so they add up: one step, then one more, then three more.
    // Five steps of 30 degrees make 150, still short of the target, so the last turn is not cut
    // off.
    int done = 0;
    for (const Step& s : {Step{1, 30.0f}, Step{2, 60.0f}, Step{5, 150.0f}}) {
        for (; done < s.steps; ++done) {
            missile->MoveToTarget();
        }
        EXPECT_NEAR(Vector3::Angle(object->transform()->forward(), Vector3::forward), s.angle, 0.5f)
            << s.steps << " steps";
    }
}

} // namespace

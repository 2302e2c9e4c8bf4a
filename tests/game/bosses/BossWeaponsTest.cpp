/*
 * Steps a small boss scene frame by frame to check when attacks start and what their shots do to
 * the player. Asking for an attack hands its impact handler to the animation, whose clip events
 * then release the shot and end the attack. The weapon tests use a shot that only records its
 * position in a static list, while the shot tests place shots in the scene themselves and start
 * them with Init. Damage is read as the loss from full health, so it adds up within a test.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bosses/BossAnimationController.h"
#include "game/bosses/BossManager.h"
#include "game/bosses/BossShooting.h"
#include "game/bosses/LaserRingShot.h"
#include "game/bosses/RocketShot.h"
#include "game/bosses/ShotWeapon.h"
#include "game/bosses/Smash.h"
#include "game/bosses/SmashShot.h"
#include "game/bosses/StateController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PowerShield.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;
using Game::Mission::Boss::BossAnimationController;
using Game::Mission::Boss::BossManager;
using Game::Mission::Boss::BossShooting;
using Game::Mission::Boss::ShotWeapon;
using Game::Mission::Boss::Smash;

// "Locomotion" and "Action" (the placeholder "DummyAction"), switched by "DoAction". The
// action also ends with its clip, so that an attack asked again in the frame after the last
// one ended plays from its start.
constexpr const char* kBossAnimator = R"({"name": "Boss",
  "parameters": [{"name": "Velocity", "type": "Float"}, {"name": "DoAction", "type": "Bool"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "DummyAction", "length": 1}],
  "layers": [{"name": "Base Layer", "stateMachine": {"defaultState": "Locomotion",
    "states": [
      {"name": "Locomotion", "motion": "Idle", "transitions": [{"to": "Action", "duration": 0,
        "conditions": [{"parameter": "DoAction", "mode": "If"}]}]},
      {"name": "Action", "motion": "DummyAction", "transitions": [
        {"to": "Locomotion", "duration": 0,
         "conditions": [{"parameter": "DoAction", "mode": "IfNot"}]},
        {"to": "Locomotion", "duration": 0, "hasExitTime": true, "exitTime": 1}]}]}}]})";

// A shot that only counts and remembers where it was made.
struct CountingShot : ShotWeapon {
    // An attack makes its own shot object, so the position is kept outside it. The shot must
    // already be in place when Init runs, since the position is read at that moment.
    void Init(float, BossManager*) override { made.push_back(transform()->position()); }
    // Static data outlives a test, so the fixture's constructor clears the list; otherwise one
    // test's shots would count in the next.
    static inline std::vector<Vector3> made;
};

// An attack clip with its impact and end events.
std::shared_ptr<engine::AnimationClip> AttackClip(float length, float impact, float end) {
    // The events are set apart from the length: with length 2, impact 0.4 and end 2.0, the end
    // event falls on the very last moment of the clip.
    auto clip = std::make_shared<engine::AnimationClip>("Attack", length);
    for (const auto& [time, function] : {std::pair{impact, "Action"}, {end, "EndAction"}}) {
        engine::AnimationEvent event;
        event.time = time;
        event.functionName = function;
        clip->AddEvent(event);
    }
    return clip;
}

// A boss at the origin looking along +z with one Smash weapon, and the player 20 m ahead.
class BossWeaponsTest : public testing_support::SceneFixture {
protected:
    // One Step is 0.02 s of game time here, the same amount that AskEveryFrame adds to its own
    // count.
    BossWeaponsTest() : SceneFixture(Frames(0.02f)) {
        CountingShot::made.clear();
        engine::World::ConstructionScope scope(world());
        players = Create("Players")->AddComponent<PlayerManager>();
        GameObject* robot = Create("Robot");
        robot->SetTag("Player");
        robot->transform()->SetPosition(Vector3(0, 0, 20));
        robot->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, 1.8f, 0.6f));
        player = robot->AddComponent<Player>();
        players->Player = player;
        players->DefaulPlayer = player;

        boss = Create("Boss");
        auto* animator = boss->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(kBossAnimator));
        animation = boss->AddComponent<BossAnimationController>();
        shooting = boss->AddComponent<BossShooting>();
        shooting->m_ShootingAudio = boss->AddComponent<engine::AudioSource>();
        machine = boss->AddComponent<Game::Mission::Boss::StateController>();
        GameObject* eyes = Create("Eyes");
        eyes->transform()->SetParent(boss->transform(), false);
        // The boss stands at the origin without a turn, so this local offset is also the world
        // position that the ring test compares exactly.
        eyes->transform()->SetLocalPosition(Vector3(0, 2.5f, 0.5f));
        machine->eyes = eyes->transform();
        manager = boss->AddComponent<BossManager>();
        shooting->manager = manager;
        // Comes last because Weapon attaches to the boss and registers with its BossShooting, so
        // both must exist by then.
        smash = Weapon<CountingShot>("Counting");
    }

    // A weapon with a shot sound and the attack clip, making shots of kind T 2 m ahead.
    template <class T>
    Smash* Weapon(const char* shotName, float length = 1.0f, float impact = 0.4f,
                  float end = 0.8f) {
        auto* weapon = boss->AddComponent<Smash>();
        weapon->weaponAnimationClip = AttackClip(length, impact, end);
        weapon->weaponShotClip = engine::AudioClip::FromLength("BossShot", 0.5f);
        GameObject* point = Create("ShotPoint");
        point->transform()->SetParent(boss->transform(), false);
        point->transform()->SetLocalPosition(Vector3(0, 0, 2));
        weapon->m_ShotPosition = point->transform();
        GameObject* prefab = world().CreateTemplate(shotName);
        // The template's component is the weapon's prefab and is also kept, so that the ring test
        // can hand the same counting shot to another launcher.
        shots.push_back(prefab->AddComponent<T>());
        weapon->m_ShotPrefab = shots.back();
        // The place in this list is the number that Atack takes: the fixture's own weapon is 0,
        // and the next one a test adds is 1.
        shooting->weapons.push_back(weapon);
        return weapon;
    }

    // Asks for the attack every frame; the times at which an attack was started (its impact
    // handler handed to the animation).
    std::vector<float> AskEveryFrame(int weapon, float seconds) {
        std::vector<float> started;
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            // The handler is looked at before asking, so a start is the change from no handler to
            // a handler. An ask made while an impact is still pending is not counted, nor is one
            // that the weapon refuses.
            const bool waiting = static_cast<bool>(animation->ActionDelegate);
            shooting->Atack(weapon);
            if (!waiting && animation->ActionDelegate) {
                // Read before Step, so the time belongs to the frame in which the attack was asked
                // for.
                started.push_back(engine::Time::time());
            }
            Step();
        }
        return started;
    }

    PlayerManager* players = nullptr;
    Player* player = nullptr;
    GameObject* boss = nullptr;
    BossAnimationController* animation = nullptr;
    BossShooting* shooting = nullptr;
    Game::Mission::Boss::StateController* machine = nullptr;
    BossManager* manager = nullptr;
    Smash* smash = nullptr;
    std::vector<ShotWeapon*> shots;
};

TEST_F(BossWeaponsTest, AnAttackAskedEveryFrameWaitsForItsEndAndItsReload) {
    Step();
    const float start = engine::Time::time();
    const std::vector<float> started = AskEveryFrame(0, 3.0f);
    ASSERT_GE(started.size(), 2u);
    EXPECT_NEAR(started[0], start, 0.001f) << "at once";
    // Impact about 0.4 s in, reload 1 s from there: the end at 0.8 s is not what waits.
    EXPECT_GT(started[1] - started[0], 1.4f);
    // Events and asks fall on whole frames, so the bound leaves five frames of 0.02 s beyond the
    // 1.4 s.
    EXPECT_LT(started[1] - started[0], 1.4f + 0.1f);
    ASSERT_GE(CountingShot::made.size(), 2u);
    EXPECT_LT(Vector3::Distance(CountingShot::made[0], Vector3(0, 0, 2)), 0.01f)
        << "made at the shot point";
    // An attack whose handler is still set has not reached its impact and is taken off. With
    // starts near 0, 1.4 and 2.8 s, the third impact would come near 3.2 s, after the 3 s run,
    // which leaves two shots for three starts.
    EXPECT_EQ(CountingShot::made.size(), started.size() - (animation->ActionDelegate ? 1 : 0))
        << "every attack's impact fired";
}

TEST_F(BossWeaponsTest, ALongAttackStartsAgainOnlyWhenItEnds) {
    // This weapon has index 1. Its reload is over at about 0.4 + 1 = 1.4 s but its end event comes
    // at 2 s, so here the end decides the next start, the reverse of the test above.
    Smash* slow = Weapon<CountingShot>("Slow", 2.0f, 0.4f, 2.0f);
    Step();
    const std::vector<float> started = AskEveryFrame(1, 4.5f);
    ASSERT_GE(started.size(), 2u);
    EXPECT_NEAR(started[1] - started[0], 2.0f, 0.1f) << "its end at 2 s, past the reload";
    EXPECT_EQ(CountingShot::made.size(), started.size() - (animation->ActionDelegate ? 1 : 0))
        << "each attack played again from its start and fired";
    // The first impact comes near 0.4 s, so a stamp past 2 s belongs to a later attack.
    EXPECT_GT(slow->lastShotTime, 2.0f);
}

TEST_F(BossWeaponsTest, AWeaponWithoutAShotSoundPlaysItsAttackButNeverFires) {
    // The sound decides whether a shot is made, not whether the attack plays. Two starts within
    // 2.5 s show that an attack without a shot does not lock the weapon.
    smash->weaponShotClip = nullptr;
    Step();
    const std::vector<float> started = AskEveryFrame(0, 2.5f);
    EXPECT_GE(started.size(), 2u) << "the animation plays";
    EXPECT_TRUE(CountingShot::made.empty());
    // A weapon the boss does not have is refused by name.
    shooting->Atack(7);
    EXPECT_TRUE(log().Contains("BossShooting: no weapon 7"));
}

TEST_F(BossWeaponsTest, WithoutAManagerTheReloadIsSpentAndNoShotIsMade) {
    Step();
    // Called directly, without the animation. No shot comes of it, yet the weapon is not ready
    // afterwards, so the same call cannot simply be repeated at once.
    smash->Shot(1.0f, nullptr);
    EXPECT_FALSE(smash->IsReady());
    EXPECT_TRUE(CountingShot::made.empty());
}

// Shots aimed at the player, who stands 20 m ahead unless the test moves him.
class BossShotTest : public BossWeaponsTest {
protected:
    // A frame passes before the shot is returned, and Init is left to the caller. That leaves room
    // to set fields first, such as the rocket's model and burst.
    template <class T> T* Fire(const char* name, const Vector3& at) {
        GameObject* object = Create(name);
        object->transform()->SetPosition(at);
        auto* shot = object->AddComponent<T>();
        Step();
        return shot;
    }
    // Counts from the maximum, so after Setup with equal values it is the total lost so far, over
    // several shots.
    float Lost() const { return player->Health->Max - player->Health->Current; }
};

TEST_F(BossShotTest, ASmashHitsThePlayerWithinItsRadiusOnly) {
    player->Health->Setup(1000.0f, 1000.0f);
    player->transform()->SetPosition(Vector3(0, 0, 6));
    Fire<Game::Mission::Boss::SmashShot>("Smash", Vector3(0, 0, 2))->Init(1.0f, manager);
    EXPECT_FLOAT_EQ(Lost(), 100.0f) << "4 m away";
    // The loss is a running total, so a value still at 100 means that this second smash, at z = -4
    // with the player at z = 6, added nothing.
    Fire<Game::Mission::Boss::SmashShot>("Smash", Vector3(0, 0, -4))->Init(2.0f, manager);
    EXPECT_FLOAT_EQ(Lost(), 100.0f) << "10 m away";
    // Both smashes share one name, so the search comes back empty only when the two are gone.
    RunFor(2.1f);
    EXPECT_EQ(GameObject::Find("Smash"), nullptr) << "gone after its 2 s";
}

TEST_F(BossShotTest, ARocketGoesOffWhereThePlayerStoodAndHurtsOnlyWhoIsStillNear) {
    player->Health->Setup(1000.0f, 1000.0f);
    auto* rocket = Fire<Game::Mission::Boss::RocketShot>("Rocket", Vector3(0, 2, 0));
    GameObject* model = Create("Model");
    model->transform()->SetParent(rocket->transform(), false);
    GameObject* burst = Create("Explosion");
    burst->transform()->SetParent(rocket->transform(), false);
    burst->SetActive(false);
    rocket->m_Model = model;
    rocket->m_Explotion = burst;
    rocket->Init(1.0f, manager);
    // Init fixes the target, so the player's later move does not bend the path. From (0, 2, 0) the
    // way is about 20.1 m, or 1.34 s at 15 m/s: still flying at 1 s, gone off by 1.5 s.
    EXPECT_EQ(rocket->endPosition, Vector3(0, 0, 20));
    player->transform()->SetPosition(Vector3(10, 0, 20)); // he walks 10 m aside
    RunFor(1.0f);
    EXPECT_TRUE(rocket->active);
    RunFor(0.5f);
    EXPECT_FALSE(rocket->active) << "it reached the old spot (20 m at 15 m/s)";
    // One frame carries the rocket 0.3 m, so 0.6 m is two frames of travel.
    EXPECT_LT(Vector3::Distance(rocket->transform()->position(), Vector3(0, 0, 20)), 0.6f);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FLOAT_EQ(Lost(), 0.0f) << "10 m off: harmless";
}

TEST_F(BossShotTest, ARocketPassingThePlayerGoesOffEarlyAndTheShieldTakesIt) {
    player->Health->Setup(1000.0f, 1000.0f);
    auto* rocket = Fire<Game::Mission::Boss::RocketShot>("Rocket", Vector3(0, 0, 0));
    rocket->Init(1.0f, manager);
    // He steps into its path half way.
    player->transform()->SetPosition(Vector3(0.5f, 0, 10));
    // At 15 m/s the rocket covers about 10.5 m in 0.7 s, far short of its target at 20 m, so
    // reaching the target cannot be what sets it off.
    RunFor(0.7f);
    EXPECT_FALSE(rocket->active) << "within 1 m of him at about 9.5 m";
    EXPECT_LT(rocket->transform()->position().z, 11.0f);
    EXPECT_FLOAT_EQ(Lost(), 300.0f);

    // With the shield up the next rocket spends the shield, not the body.
    GameObject* bubble = Create("PowerShield");
    auto* shield = bubble->AddComponent<PowerShield>();
    Step();
    shield->Health->Setup(1000.0f, 1000.0f);
    shield->powerShieldIsActive = true;
    player->powerShield = shield;
    auto* second = Fire<Game::Mission::Boss::RocketShot>("Rocket2", Vector3(0, 0, 0));
    // The target is now the player's place at (0.5, 0, 10), about 10 m or 0.67 s away, which fits
    // in the 1 s run.
    second->Init(1.0f, manager);
    RunFor(1.0f);
    EXPECT_FALSE(second->active);
    EXPECT_FLOAT_EQ(Lost(), 300.0f) << "the body untouched";
    EXPECT_FLOAT_EQ(shield->Health->Current, 700.0f);
    // A smash still reaches the body through the shield.
    player->transform()->SetPosition(Vector3(0, 0, 3));
    Fire<Game::Mission::Boss::SmashShot>("Smash", Vector3(0, 0, 2))->Init(1.0f, manager);
    // The first rocket's 300 plus 100 from this smash; what the shield took is not in it.
    EXPECT_FLOAT_EQ(Lost(), 400.0f);
}

TEST_F(BossShotTest, ARocketAimedAtItsOwnStartGoesOffThere) {
    player->Health->Setup(1000.0f, 1000.0f);
    auto* rocket = Fire<Game::Mission::Boss::RocketShot>("Rocket", Vector3(0, 0, 20));
    rocket->Init(1.0f, manager);
    Step();
    EXPECT_FALSE(rocket->active);
    // Start and target coincide, so the way has no length. Dividing by it would give NaN, which
    // equals nothing and would fail this check.
    EXPECT_EQ(rocket->transform()->position(), Vector3(0, 0, 20)) << "no division by 0";
    EXPECT_FLOAT_EQ(Lost(), 300.0f);
}

TEST_F(BossShotTest, TheRingFiresFiveShotsHalfASecondApartFromTheEyes) {
    auto* ring = Fire<Game::Mission::Boss::LaserRingShot>("Ring", Vector3::zero);
    ring->m_ShotPrefab = shots[0];
    std::vector<float> times;
    ring->Init(1.0f, manager);
    std::size_t seen = 0;
    // 200 frames are 4 s, while five shots half a second apart span only 2 s, so a sixth would
    // have time to show.
    for (int frame = 0; frame < 200; ++frame) {
        // Looked at once a frame before Step, so a shot made inside Init is timed in the first
        // pass. Two shots in one frame would give a single time and spoil the count of five.
        if (CountingShot::made.size() > seen) {
            seen = CountingShot::made.size();
            times.push_back(engine::Time::time());
        }
        Step();
    }
    ASSERT_EQ(times.size(), 5u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Shots fall on whole frames, so a gap may be off by one frame of 0.02 s.
        EXPECT_NEAR(times[i] - times[i - 1], 0.5f, 0.021f) << i;
    }
    for (const Vector3& at : CountingShot::made) {
        EXPECT_EQ(at, Vector3(0, 2.5f, 0.5f)) << "from the eyes";
    }
    // The counter is back at 0 once the five shots are out.
    EXPECT_EQ(ring->countShot, 0);
}

} // namespace

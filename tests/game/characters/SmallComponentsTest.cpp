/*
 * Exercises small character components in a simulated scene: shooting pace, cape, kill button,
 * obstacle probe, fast falls, building exit and speed lines. A case builds its objects through the
 * fixture, wires their fields, lets frames pass with Step or RunFor and reads the result back from
 * the engine objects. Some calls go straight to the component instead of waiting for the engine to
 * make them. The development build flag and the registered behaviour types are set outside the
 * scene's objects, so they must be in place before the step that reads them.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Application.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CloakResetter.h"
#include "game/characters/DontGoThroughThings.h"
#include "game/characters/DontGoTrowBuilding.h"
#include "game/characters/ObstacleHelper.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerKiller.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/ShootingAssistant.h"
#include "game/characters/SpeedEffect.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::ObstacleHelper;
using Game::Character::CharacterController::ObstacleType;

class SmallComponentsTest : public testing_support::SceneFixture {
protected:
    // The box is centred on the given point, so its faces lie half a size away: a height of 1.2 at
    // y 0.6 spans 0 to 1.2. The expected distances below follow from this.
    GameObject* Block(const char* name, const Vector3& centre, const Vector3& size, int layer = 0) {
        GameObject* block = Create(name);
        block->SetLayer(layer);
        block->transform()->SetPosition(centre);
        block->AddComponent<engine::BoxCollider>()->SetSize(size);
        return block;
    }
};

// Counts attacks instead of firing and ignores the target, so an attack without a target counts
// too.
class CountingWeapon : public Weapon {
public:
    void Attack(HitEntity*) override { ++shots; }
    int shots = 0;
};

// The single state loops a clip of 1 s. The behaviour's type string has to match the name the test
// registers before it loads this text.
constexpr const char* kShooting = R"json({
  "name": "Shooter",
  "parameters": [{"name": "ShootSpeed", "type": "Float", "default": 1}],
  "clips": [{"name": "Shoot", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "stateMachine": {"defaultState": "Shoot",
    "states": [{"name": "Shoot", "motion": "Shoot",
                "behaviours": [{"type": "ShootingAssistant"}]}]}}]
})json";

struct ShootingCase {
    float attackDelay;
    float shootSpeed;
};

TEST_F(SmallComponentsTest, ShootingStateFiresOncePerLoopAtTheWeaponsPace) {
    engine::StateMachineBehaviour::RegisterType<ShootingAssistant>("ShootingAssistant");
    // ShootSpeed should be the inverse of the delay: 1 / 0.25 = 4. A delay of 0 has no inverse,
    // and the parameter is then expected to be 1.
    for (const ShootingCase& c : {ShootingCase{0.25f, 4.0f}, ShootingCase{0.0f, 1.0f}}) {
        GameObject* body = Create("Shooter");
        auto* holder = body->AddComponent<WeaponController>();
        auto* gun = Create("Gun")->AddComponent<CountingWeapon>();
        gun->AttackDelay = c.attackDelay;
        holder->currentWeapon = gun;
        holder->Attack();
        auto* animator = body->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(kShooting));
        RunFor(1.9f); // two passes of the looping state
        EXPECT_EQ(gun->shots, 2) << c.attackDelay;
        EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), c.shootSpeed);
        engine::Object::Destroy(body);
    }
    // Checked before the block below, which provokes an error on purpose.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);

    // Without a WeaponController on the object, entering the state logs an error, and the update
    // that follows must return without using its animator, which is null here.
    ShootingAssistant lone;
    GameObject* empty = Create("NoHolder");
    lone.OnStateEnter(empty->AddComponent<engine::Animator>(), {}, 0);
    lone.OnStateUpdate(nullptr, {}, 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Can't find WeaponController"));
}

TEST_F(SmallComponentsTest, CapeSimulatesAgainOnTheSecondFrameAfterEnabling) {
    GameObject* cape = Create("Cape");
    auto* cloth = cape->AddComponent<engine::Cloth>();
    cape->AddComponent<CloakResetter>();
    // Adding CloakResetter switches the cloth off at once, before a frame has run.
    EXPECT_FALSE(cloth->enabled());
    Step();
    EXPECT_FALSE(cloth->enabled());
    Step();
    EXPECT_TRUE(cloth->enabled());
}

TEST_F(SmallComponentsTest, KillButtonShowsInADevelopmentBuildAndTheKeyKillsInAny) {
    auto* players = Create("Players")->AddComponent<PlayerManager>();
    GameObject* button = Create("KillButton");
    for (bool development : {false, true}) {
        engine::Application::SetDevelopmentBuild(development);
        players->Player =
            Create("Robot")->AddComponent<Game::Character::CharacterController::Player>();
        GameObject* tool = Create("Killer");
        // The tool stays inactive until KillButton is set, because the button is checked straight
        // after activation with no frame between.
        tool->SetActive(false);
        auto* killer = tool->AddComponent<PlayerKiller>();
        killer->KillButton = button;
        tool->SetActive(true);
        EXPECT_EQ(button->activeSelf(), development);
        engine::InputFeed::KeyDown(engine::KeyCode::KeypadMinus);
        Step();
        engine::InputFeed::KeyUp(engine::KeyCode::KeypadMinus);
        Step();
        EXPECT_TRUE(players->Player->Dead) << development;
        engine::Object::Destroy(tool);
    }
    engine::Application::SetDevelopmentBuild(false);
}

TEST_F(SmallComponentsTest, ObstacleProbeNeedsRoomToStandOnTop) {
    Block("Wall", Vector3(0, 0.6f, 2), Vector3(4, 1.2f, 1));
    Step();
    // The wall spans z 1.5 to 2.5 and y 0 to 1.2, so a probe from the origin meets it at 1.5 and
    // finds its top at 1.2.
    auto obstacle = ObstacleHelper::FindObstacle(Vector3::zero, Vector3::forward, 3.0f, 3.0f,
                                                 engine::Physics::AllLayers);
    EXPECT_EQ(obstacle.Type, ObstacleType::ObstacleMedium);
    EXPECT_NEAR(obstacle.WallPoint.y, 1.2f, 1e-3f);
    EXPECT_NEAR(obstacle.Distance, 1.5f, 1e-3f);

    Block("Ceiling", Vector3(0, 2.95f, 2), Vector3(4, 0.5f, 1)); // 1.5 m above the top
    Step();
    // The point lies on the wall's top, 0.25 short of the far edge. The ceiling's underside is at
    // 2.95 - 0.25 = 2.7, which leaves too little headroom for the wall to count as an obstacle to
    // climb.
    EXPECT_EQ(ObstacleHelper::GetType(Vector3::zero, Vector3(0, 1.2f, 2.25f)), ObstacleType::None);
}

TEST_F(SmallComponentsTest, FastAirborneBodyStopsAboveAThinRoof) {
    Block("Roof", Vector3(0, 0, 0), Vector3(10, 0.1f, 10));
    // AnimOnGround is the one difference between the passes. On the ground the body is let through
    // the roof; in the air it must be stopped near it and slowed to 5 or less.
    for (bool onGround : {false, true}) {
        GameObject* object = Create("Body");
        object->transform()->SetPosition(Vector3(0, 5, 0));
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter(Vector3(0, 1, 0));
        object->AddComponent<Game::Character::CharacterController::AnimationController>()
            ->AnimOnGround = onGround;
        object->AddComponent<DontGoThroughThings>();
        Step();
        body->SetVelocity(Vector3(0, -200, 0)); // 4 m a step: through the roof in one
        RunFor(0.2f);
        if (onGround) {
            EXPECT_LT(object->transform()->position().y, -1.0f);
        } else {
            EXPECT_GT(object->transform()->position().y, -1.0f);
            EXPECT_LE(body->velocity().magnitude(), 5.0f + 1e-3f);
        }
        engine::Object::Destroy(object);
        Step();
    }
}

TEST_F(SmallComponentsTest, PlayerInsideABuildingIsSetDownOnTheGround) {
    // The ground's top is at y 0 and the player starts at 1, so the height must come out unchanged
    // while x or z moves past the building's half width of 3.
    Block("Ground", Vector3(0, -0.5f, 0), Vector3(200, 1, 200), 8);
    GameObject* building = Block("Building", Vector3(0, 5, 0), Vector3(6, 10, 6), 10);
    building->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    building->AddComponent<DontGoTrowBuilding>();
    Block("Roof", Vector3(0, 10.5f, 0), Vector3(12, 1, 12), 10);
    GameObject* player = Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition(Vector3(0, 1, 0));
    auto* collider = player->AddComponent<engine::CapsuleCollider>();
    Step();
    // The callback is called by hand with the player's collider, so the result does not depend on
    // when physics reports the overlap.
    building->GetComponent<DontGoTrowBuilding>()->OnTriggerEnter(collider);
    const Vector3 at = player->transform()->position();
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);
    EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), 3.0f); // out of the building
}

TEST_F(SmallComponentsTest, SpeedLinesComeCloserWithThePlayersSpeed) {
    auto* players = Create("Players")->AddComponent<PlayerManager>();
    GameObject* robot = Create("Robot");
    auto* body = robot->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    players->Player = robot->AddComponent<Game::Character::CharacterController::Player>();
    auto* effect = Create("SpeedLines")->AddComponent<SpeedEffect>();
    // On the straight line through the points for 12.5 and 20, a speed of 3 would give about -8.5.
    // The expected -8 means the distance is held at the low end, as it is at -4 for 40.
    for (const auto& [speed, z] : {std::pair{3.0f, -8.0f}, std::pair{12.5f, -6.0f},
                                   std::pair{20.0f, -4.0f}, std::pair{40.0f, -4.0f}}) {
        body->SetVelocity(Vector3(speed, 0, 0));
        effect->Update();
        EXPECT_NEAR(effect->transform()->localPosition().z, z, 1e-4f) << speed;
    }
}

} // namespace

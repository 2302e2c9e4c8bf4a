/*
 * Runs the first mission's boss inside the real "Game" scene, from its loaded assets to its death.
 * The fixture loads the scene, places a copy of the boss template relative to the robot and hands
 * it its level points; the tests then step frames and read the boss through its BossManager, which
 * leads to the state machine, health and weapons. The fight test is one sequence: the later hits
 * rely on the boss still having full health after its own attack.
 */
#include "content/Content.h"
#include "content/scenes/BossTemplates.h"
#include "content/scenes/PlayerBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/bosses/AIGraph.h"
#include "game/bosses/BossAnimationController.h"
#include "game/bosses/BossManager.h"
#include "game/bosses/BossShooting.h"
#include "game/bosses/Smash.h"
#include "game/bosses/State.h"
#include "game/bosses/StateController.h"
#include "game/characters/BossHitEntity.h"
#include "game/characters/Player.h"
#include "game/core/BaseProfile.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Mission::Boss::BossManager;
using Game::Mission::Boss::StateController;

// Clears the saved preferences and profile stages on both sides of each test, so neither an
// earlier run nor this one leaks into the next.
class BossContentTest : public testing_support::SceneFixture {
protected:
    BossContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~BossContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // "Game" with the first mission's boss `ahead` of the robot, facing it, set up with the
    // corners of a 30 m square as its level points.
    BossManager* LoadWithBoss(const Vector3& ahead) {
        // The scene has to be loaded and stepped before the robot is looked up, since the boss's
        // place is worked out from the robot's position.
        world().LoadScene("Game");
        Step();
        robot = GameObject::Find(content::scenes::PlayerObject);
        EXPECT_NE(robot, nullptr);
        body = robot->GetComponent<Game::Character::CharacterController::Player>();
        const Vector3 at = robot->transform()->position() + ahead;
        // Looking along -ahead turns the boss back towards the robot: with ahead (0, 0, 14) it
        // stands 14 m up the z axis and faces down it.
        GameObject* boss =
            world().Instantiate(*world().GetTemplate(content::scenes::Mission1BossTemplate), at,
                                engine::Quaternion::LookRotation(-ahead, Vector3::up));
        auto* manager = boss->GetComponent<BossManager>();
        Step();
        std::vector<MissionPoint> corners;
        // The square is centred on the boss, not the robot. With the boss 14 m ahead in z, it
        // spans from 1 m behind the robot to 29 m in front, so the robot stands just inside it.
        for (const Vector3& corner :
             {Vector3(-15, 0, -15), Vector3(15, 0, -15), Vector3(15, 0, 15), Vector3(-15, 0, 15)}) {
            corners.push_back({at + corner});
        }
        manager->Setup(corners);
        return manager;
    }
    // Gives "none" while the machine has no current state, so a test can log it at any frame.
    [[nodiscard]] std::string StateName(const BossManager* manager) const {
        const auto* state = manager->m_StateController->currentState();
        return state != nullptr ? state->name() : "none";
    }

    // Both stay null until LoadWithBoss fills them in; the objects belong to the scene.
    GameObject* robot = nullptr;
    Game::Character::CharacterController::Player* body = nullptr;
};

// The boss's graph, health and weapons come from its assets.
TEST_F(BossContentTest, TheFirstBossIsBuiltFromItsGraphHealthAndWeapons) {
    BossManager* manager = LoadWithBoss(Vector3(0, 0, 14));
    ASSERT_NE(manager, nullptr);
    const StateController* machine = manager->m_StateController.get();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->m_AiGragh, nullptr) << "the graph loaded";
    EXPECT_EQ(machine->m_AiGragh->nodes().size(), 6u);
    EXPECT_EQ(machine->m_AiGragh->m_StartState->name(), "Patrol");
    EXPECT_FLOAT_EQ(manager->m_HitEntity->Health->Max, 3000.0f);
    EXPECT_FLOAT_EQ(manager->GetHpStatus(), 1.0f);
    ASSERT_EQ(manager->m_Shooting->weapons.size(), 3u);
    // The copy's weapons are checked one by one, so a single missing clip fails the test.
    for (const auto& weapon : manager->m_Shooting->weapons) {
        EXPECT_NE(weapon->weaponShotClip, nullptr) << "every weapon has its shot sound";
        EXPECT_NE(weapon->weaponAnimationClip, nullptr);
    }
    EXPECT_FALSE(log().Contains("Boss:")) << "no asset missing or broken";
}

// The boss patrols, sees the robot ahead, walks up to it and smashes: the robot loses health,
// and the boss's bar follows the robot's hits on it.
TEST_F(BossContentTest, TheBossSeesTheRobotChasesItAndSmashesIt) {
    BossManager* manager = LoadWithBoss(Vector3(0, 0, 14));
    ASSERT_NE(manager, nullptr);
    const float health = body->Health->Current;
    // Keeps a name only when it differs from the last one, so the list holds the order of states
    // rather than one entry per frame. A state entered and left within a single step would not
    // show.
    std::vector<std::string> states = {StateName(manager)};
    // Ends at the first loss of health, or after 360 frames. Stopping there is what makes the
    // damage below that of one smash.
    for (int frame = 0; frame < 30 * 12 && body->Health->Current >= health; ++frame) {
        Step();
        if (StateName(manager) != states.back()) {
            states.push_back(StateName(manager));
        }
    }
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0], "Patrol");
    EXPECT_EQ(states[1], "Chase") << "it saw the robot";
    EXPECT_EQ(states[2], "Smash") << "close enough";
    // 100 x 0.95 = 95.
    EXPECT_FLOAT_EQ(health - body->Health->Current, 95.0f)
        << "the smash's 100 less the first level's 5 %";
    EXPECT_LT(Vector3::Distance(manager->transform()->position(), robot->transform()->position()),
              7.0f);

    // Bullet defence applies to both hits: the first takes 800 and leaves 2200 of 3000, about
    // 0.733 of the bar; the second would take 8000, far more than is left.
    manager->m_HitEntity->OnHit(Game::Character::CharacterController::DamageType::Bullet, body,
                                1000.0f, Vector3::zero, Vector3::zero, 0.0f);
    // 1000 less its 20 % bullet defence.
    EXPECT_NEAR(manager->GetHpStatus(), 1.0f - 800.0f / 3000.0f, 0.001f);

    // Killed, it tells its own animation (the copy's, not the template's) and stands still.
    manager->m_HitEntity->OnHit(Game::Character::CharacterController::DamageType::Bullet, body,
                                10000.0f, Vector3::zero, Vector3::zero, 0.0f);
    EXPECT_TRUE(manager->m_HitEntity->IsDead());
    auto* animation = manager->GetComponent<Game::Mission::Boss::BossAnimationController>();
    EXPECT_TRUE(animation->m_Die);
    // Reads the template the boss was copied from: its flag would be set if the copy's death event
    // still pointed at the template's component.
    auto* original = world()
                         .GetTemplate(content::scenes::Mission1BossTemplate)
                         ->GetComponent<Game::Mission::Boss::BossAnimationController>();
    EXPECT_FALSE(original->m_Die);
}

} // namespace

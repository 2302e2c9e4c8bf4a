// The boss mission in the game screen: the robot walks into the first mission's start
// trigger, the start window pauses the game until "开始" is tapped, the robot is teleported
// into the arena of the level loaded beside the city with the boss in it; the boss's fall pays
// the two rewards and brings the robot back to the city, and the level goes again.

#include "content/Content.h"
#include "content/scenes/Missions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bosses/BossManager.h"
#include "game/characters/BossHitEntity.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/missions/MissionManager.h"
#include "game/missions/StartMissionView.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Mission::MissionManager;
using Game::Mission::MissionState;

class MissionsContentTest : public testing_support::SceneFixture {
protected:
    MissionsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~MissionsContentTest() override {
        engine::InputScript::Stop();
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    static bool LevelLoaded() {
        const engine::Scene* level =
            engine::SceneManager::GetSceneByName(content::scenes::Mission1Level);
        return level != nullptr && level->isLoaded();
    }
};

TEST_F(MissionsContentTest, APlayerTakesTheMissionFightsInTheArenaAndComesBackPaid) {
    world().LoadScene("Game");
    RunFor(0.5f);
    auto* missions = GameObject::Find("Managers")->GetComponent<MissionManager>();
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->State(), MissionState::Inactive);
    GameObject* windows = GameObject::Find(content::scenes::MissionWindows);
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->transform()->Find("StartWindow"), nullptr);
    GameObject* window = windows->transform()->Find("StartWindow")->gameObject();
    EXPECT_FALSE(window->activeSelf());

    // 10 m south of the start trigger, walking north into it.
    GameObject* robot = GameObject::FindWithTag("Player");
    const Vector3 from(-70.0f, 0.0f, -80.0f);
    robot->transform()->SetPosition(from);
    robot->GetComponent<engine::Rigidbody>()->SetPosition(from);
    Step();
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}]
    })"));
    for (int frame = 0; frame < 200 && !window->activeSelf(); ++frame) {
        Step();
    }
    // The stick let go.
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 0}]
    })"));
    ASSERT_TRUE(window->activeSelf()) << "the trigger offered the mission";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the window holds the game";
    auto* view = window->GetComponent<Game::Mission::UI::StartMissionView>();
    EXPECT_EQ(view->m_Title->text(), "Giant robot");
    EXPECT_EQ(view->m_RewardHolder->childCount(), 2) << "one line per reward";

    const int money = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    Tap(content::scenes::MissionConfirmButton);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Teleported into the arena, the level beside it and the boss there.
    for (int frame = 0; frame < 30 * 8 && missions->State() != MissionState::Playing; ++frame) {
        Step();
    }
    ASSERT_EQ(missions->State(), MissionState::Playing);
    EXPECT_TRUE(LevelLoaded());
    EXPECT_LT((robot->transform()->position() - Vector3(1000.0f, 0.0f, -25.0f)).magnitude(), 2.0f);
    EXPECT_GT(robot->transform()->position().y, -1.0f) << "standing on the arena";
    auto* boss = engine::FindObjectOfType<Game::Mission::Boss::BossManager>();
    ASSERT_NE(boss, nullptr);
    EXPECT_GT(boss->transform()->position().x, 950.0f);
    ASSERT_NE(windows->transform()->Find("BossBar"), nullptr);
    GameObject* bar = windows->transform()->Find("BossBar")->gameObject();
    EXPECT_TRUE(bar->activeSelf());

    // The boss falls: two rewards, then back to the city and the level goes.
    boss->m_HitEntity->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr,
                             1.0e6f, Vector3::zero, Vector3::zero, 0.0f);
    for (int frame = 0; frame < 30 * 15 && missions->State() != MissionState::Inactive; ++frame) {
        Step();
    }
    ASSERT_EQ(missions->State(), MissionState::Inactive);
    Step(3);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 1000);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Mission1", 0), 1);
    EXPECT_LT((robot->transform()->position() - Vector3(-66.0f, 0.0f, -66.0f)).magnitude(), 2.0f);
    EXPECT_FALSE(LevelLoaded());
    EXPECT_FALSE(bar->activeSelf());
}

} // namespace

// In the real "Game", who takes NPCs and vehicles back to their pools near the robot: an engaged
// gangster wears the robot down with its pistol, and the robot's death clears it away; a police
// helicopter left in the air with no one flying it falls and is wrecked by the impact.

#include "content/Content.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PlayerBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/Player.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/npc/HumanoidNPC.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;

class PlayerDeathClearContentTest : public testing_support::SceneFixture {
protected:
    PlayerDeathClearContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~PlayerDeathClearContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The robot in a corner of the ground, so that nothing stands in another sector.
    void LoadGame() {
        world().LoadScene("Game");
        Step();
        root = GameObject::Find(content::scenes::PlayerObject);
        ASSERT_NE(root, nullptr);
        body = root->GetComponent<Player>();
        ASSERT_NE(body, nullptr);
        corner = Vector3(-35.0f, root->transform()->position().y + 0.05f, -35.0f);
        root->transform()->SetPosition(corner);
        root->GetComponent<engine::Rigidbody>()->SetPosition(corner);
        RunFor(0.5f);
    }

    // Runs until the robot has died, at most `seconds`; true when it did.
    bool RunUntilTheRobotDies(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            RunFor(0.1f);
            if (body->Dead) {
                return true;
            }
        }
        return false;
    }

    GameObject* root = nullptr;
    Player* body = nullptr;
    Vector3 corner;
};

TEST_F(PlayerDeathClearContentTest, AnEngagedGangsterWearsTheRobotDownAndItsDeathPoolsTheGangster) {
    LoadGame();
    const Vector3 forward = root->transform()->forward();
    auto* gangster = PoolManager::Instance().GetFromPool<HumanoidNPC>(
        world().GetTemplate(content::scenes::GangNpcTemplate),
        corner + forward * 20.0f - Vector3::up * 0.05f, engine::Quaternion::LookRotation(-forward));
    ASSERT_NE(gangster, nullptr);
    RunFor(0.5f);
    gangster->StatusNpc->OnHit(Game::Character::CharacterController::DamageType::Bullet, body,
                               10.0f, gangster->transform()->position() + Vector3::up, forward,
                               0.0f);
    RunFor(3.0f);
    EXPECT_LT(body->Health->Current, body->Health->Max * 0.5f) << "its pistol rounds hurt";
    EXPECT_TRUE(gangster->gameObject()->activeSelf()) << "kept while the robot lives";

    ASSERT_TRUE(RunUntilTheRobotDies(5.0f));
    RunFor(0.5f);
    EXPECT_FALSE(gangster->gameObject()->activeSelf()) << "enemies within 260 m are cleared";
}

TEST_F(PlayerDeathClearContentTest, AnUnflownPoliceHelicopterIsWreckedByItsFallButKeptOnTheGround) {
    LoadGame();
    struct Case {
        float height;
        bool kept;
    };
    for (const Case c : {Case{10.0f, false}, Case{0.5f, true}}) {
        auto* helicopter = PoolManager::Instance().GetFromPool<DrivableHelicopter>(
            world().GetTemplate(content::scenes::PoliceHelicopterTemplate),
            corner + Vector3(15.0f, c.height, 0.0f), engine::Quaternion::identity);
        ASSERT_NE(helicopter, nullptr);
        RunFor(3.0f);
        EXPECT_EQ(helicopter->gameObject()->activeSelf(), c.kept) << c.height;
        EXPECT_FALSE(body->Dead);
        if (c.kept) {
            PoolManager::Instance().ReturnToPool(helicopter->gameObject());
        }
        Step();
    }
}

} // namespace

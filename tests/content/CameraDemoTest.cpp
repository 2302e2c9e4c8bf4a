// The camera kit's demo scene: its horde spawns, walks the navigation mesh and strikes.

#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/camerademo/CaveWorm.h"
#include "game/camerademo/Zombie.h"
#include "game/camerademo/ZombieSpawner.h"
#include "game/npc/EntityManager.h"
#include "tests/support/SceneFixture.h"

namespace {

// Registering the content in the constructor lets a test load a scene by its content name straight
// away.
class CameraDemoTest : public testing_support::SceneFixture {
protected:
    CameraDemoTest() { content::RegisterContent(world()); }
};

TEST_F(CameraDemoTest, TheHordeChasesTheDemoPlayer) {
    world().LoadSceneNow(content::scenes::CameraDemo);
    Step();
    ZombieSpawner* spawner = ZombieSpawner::Instance();
    ASSERT_NE(spawner, nullptr);
    // One call is expected to give ten zombies and ten worms. They are counted ten seconds later,
    // so the test also fails if any of them is destroyed on the way.
    spawner->SpawnHellOnce();
    RunFor(10.0f);
    EXPECT_EQ(engine::FindObjectsOfType<Game::Character::Extras::Zombie>().size(), 10u);
    EXPECT_EQ(engine::FindObjectsOfType<Game::Character::Extras::CaveWorm>().size(), 10u);
    auto* player = EntityManager::Instance().Player();
    ASSERT_NE(player, nullptr);
    EXPECT_LT(player->Health->Current, 100.0f) << "the enemies reached the player";
    EXPECT_EQ(log().Count(engine::LogLevel::Error) + log().Count(engine::LogLevel::Exception), 0);
    // This is stricter than the count above: the first entry of any level fails the test with its
    // message, and the break keeps the report to that one.
    for (const auto& entry : log().Entries()) {
        ADD_FAILURE() << entry.message;
        break;
    }
}

} // namespace

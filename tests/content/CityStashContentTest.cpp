// The city's placed objects in "Game": the props and respawn spots under "City" filed by the
// stash, the spots' NPCs spawned with their brains, a bin knocked over and stood back up.

#include "content/Content.h"
#include "content/scenes/CityStash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/city/ObjectRespawner.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/city/StashManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Game::GlobalComponent;

// Loads the whole "Game" scene for each test and runs it for a second, so the spots have had time
// to spawn before a test body starts.
class CityStashContentTest : public testing_support::SceneFixture {
protected:
    CityStashContentTest() {
        // Preferences and reset stages are cleared before the content is registered and the scene
        // loaded, and again in the destructor, so saved state neither affects this test nor leaks
        // into the next.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(1.0f);
    }
    ~CityStashContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(CityStashContentTest, SpotsSpawnTheirNpcsAndAKnockedBinStandsBackWithItsSector) {
    StashManager* stash = StashManager::Instance();
    ASSERT_NE(stash, nullptr);
    ASSERT_NE(stash->RootCity.get(), nullptr);
    const int sector = SectorManager::Instance().GetSector({-1.5f, 0.0f, 10.0f});
    // The stash must have filed something under this sector, the one that is stashed and unstashed
    // below.
    ASSERT_TRUE(stash->objectsMap.contains(sector));

    auto* walker =
        GameObject::Find(content::scenes::PedestrianSpot)->GetComponent<ObjectRespawner>();
    auto* guard = GameObject::Find(content::scenes::GuardSpot)->GetComponent<ObjectRespawner>();
    // Both spots must hold an NPC before it is dereferenced. The two then differ in their brains:
    // the pedestrian runs the simple controller and the guard the smart one.
    ASSERT_NE(walker->controlledObject.get(), nullptr);
    ASSERT_NE(guard->controlledObject.get(), nullptr);
    EXPECT_EQ(walker->transform()->childCount(), 0) << "the placeholder is gone";
    EXPECT_EQ(walker->controlledObject->GetComponent<BaseNPC>()->CurrentControllerType(),
              BaseNPC::NPCControllerType::Simple);
    EXPECT_EQ(guard->controlledObject->GetComponent<BaseNPC>()->CurrentControllerType(),
              BaseNPC::NPCControllerType::Smart);

    GameObject* bin = GameObject::Find("City/Bin1");
    ASSERT_NE(bin, nullptr);
    const Vector3 place = bin->transform()->position();
    // Turns the standing bin into a moving body and pushes it.
    bin->GetComponent<PseudoDynamicObject>()->ReplaceOnDynamic({0, 100, 300}, {50, 0, 0});
    RunFor(0.5f);
    // Without this check the later comparison with its place would prove nothing, as a bin that
    // never moved would pass too.
    ASSERT_GT(Vector3::Distance(bin->transform()->position(), place), 0.5f);
    // Stashing the sector hides the bin, and unstashing shows it again at exactly its old place
    // and without the Rigidbody, so it stands as a fixed prop once more.
    stash->SectorsToStash({sector});
    EXPECT_FALSE(bin->activeSelf());
    stash->SectorsToUnstash({sector});
    EXPECT_TRUE(bin->activeSelf());
    EXPECT_EQ(bin->transform()->position(), place);
    EXPECT_EQ(bin->GetComponent<engine::Rigidbody>(), nullptr);
    RunFor(0.5f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

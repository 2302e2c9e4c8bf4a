// The cheat panel in the real "Game", by touches: hidden in a release build; in a
// development build its buttons pay money and gems, make the player immortal, finish the
// marked quest's task and put the player on the tower under the map's user mark.

#include "content/Content.h"
#include "content/scenes/CheatPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/MiniMap.h"
#include "game/core/BaseProfile.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/Qwest.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using engine::GameObject;

class CheatPanelContentTest : public testing_support::SceneFixture {
protected:
    CheatPanelContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~CheatPanelContentTest() override {
        engine::Application::SetDevelopmentBuild(false);
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    void OpenGame() {
        world().LoadScene("Game");
        RunFor(0.5f);
        ASSERT_EQ(world().activeScene()->name(), "Game");
    }

    // A finger down and up again on the middle of the cheat button.
    void Tap(const char* button) {
        SceneFixture::Tap(std::string(content::scenes::CheatPanel) + "/" + button, 5);
    }
};

TEST_F(CheatPanelContentTest, AReleaseBuildShowsNoCheats) {
    OpenGame();
    GameObject* manager = GameObject::Find(content::scenes::CheatManagerObject);
    ASSERT_NE(manager, nullptr);
    GameObject* overlay = GameObject::Find("UI/Overlay");
    ASSERT_NE(overlay, nullptr);
    engine::Transform* panel = overlay->transform()->Find("CheatPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(CheatPanelContentTest, ADevelopmentBuildsCheatsWorkByTouch) {
    engine::Application::SetDevelopmentBuild(true);
    OpenGame();
    ASSERT_NE(GameObject::Find(content::scenes::CheatPanel), nullptr);
    auto* player = PlayerManager::Instance()->Player.get();
    ASSERT_NE(player, nullptr);

    const int money = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    Tap("AddMoney");
    EXPECT_EQ(PlayerInfoManager::Money(), money + 1000000);
    Tap("AddGems");
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 10000);
    Tap("AddHealth");
    EXPECT_TRUE(player->Immortal);

    // The errand, started as its start trigger would: the task button finishes its one task,
    // which pays its reward.
    GameEventManager& hub = GameEventManager::Instance();
    const auto& quests = hub.AllQwests();
    const auto errand = *std::find_if(quests.begin(), quests.end(),
                                      [](const auto& q) { return q->Name == "Errand"; });
    ASSERT_TRUE(hub.StartQwest(errand.get()));
    ASSERT_EQ(hub.MarkedQwest, errand);
    const int beforeReward = PlayerInfoManager::Money();
    Tap("CompleteTask");
    EXPECT_TRUE(hub.ActiveQwests.empty());
    EXPECT_EQ(hub.MarkedQwest, nullptr);
    EXPECT_EQ(PlayerInfoManager::Money(), beforeReward + 100);

    // The user mark on the 20 m tower: the teleport lands on its roof.
    GameObject* mark = MiniMap::Instance()->UserMark.get();
    ASSERT_NE(mark, nullptr);
    mark->transform()->SetPosition({-25.0f, 0.0f, 25.0f});
    mark->SetActive(true); // as a long press on the full map places it
    Tap("Teleport");
    const engine::Vector3 at = player->transform()->position();
    EXPECT_NEAR(at.x, -25.0f, 0.5f);
    EXPECT_NEAR(at.y, 20.0f, 0.5f);
    EXPECT_NEAR(at.z, 25.0f, 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(player->transform()->position().y, 20.0f, 0.5f) << "and stays up there";
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

} // namespace

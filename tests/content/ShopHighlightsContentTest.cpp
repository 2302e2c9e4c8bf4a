/*
 * Follows the on-screen guide that leads a player through the shop for a quest to buy an item. The
 * fixture supplies a single quest of its own, and StartTheBuyQuest loads the scene and starts it
 * through the event hub, which brings the guide up. The first test walks the whole route by touch
 * and checks after each stage which of the glows, the marker and the buy button's light are
 * visible. The second fails the quest halfway, and both end by checking that nothing of the guide
 * is left.
 */
#include "content/Content.h"
#include "content/scenes/Quests.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopHighlights.h"
#include "content/scenes/ShopPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/quests/GameEventManager.h"
#include "game/shop/Highlighter.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIHighlightsManager.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class ShopHighlightsContentTest : public testing_support::SceneFixture {
protected:
    ShopHighlightsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        content::RegisterContent(world());
        // One quest: buy the helmet, paid 100.
        engine::Resources::AddText(content::scenes::QuestsAsset, R"([{"$id": "1",
            "Name": "Helmet", "QwestTitle": "Helmet", "Rewards": {"MoneyReward": 100},
            "StartPosition": {"x": 50, "y": 0, "z": 50}, "TasksList": [{"$id": "2",
            "$type": "Game.GlobalComponent.Qwest.BuyGameItemTask", "ItemID": 701}]}])");
    }
    ~ShopHighlightsContentTest() override {
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    // The buy quest started through the hub, as its start trigger starts it.
    void StartTheBuyQuest() {
        world().LoadScene("Game");
        Step();
        auto& hub = GameEventManager::Instance();
        ASSERT_EQ(hub.AllQwests().size(), 1U);
        ASSERT_TRUE(hub.StartQwest(hub.AllQwests().front().get()));
        ASSERT_EQ(hub.ActiveQwests.size(), 1U);
    }

    // The glows on the guide's ways into the shop, in order.
    static std::vector<int> Glows(const UIHighlightsManager& guide) {
        std::vector<int> glows;
        for (const auto& button : guide.GetShopButtons()) {
            glows.push_back(
                static_cast<int>(button->GetComponentsInChildren<Highlighter>(true).size()));
        }
        return glows;
    }
    // Null counts as not shown, so it can be asked before the guide has made its parts. Parents
    // matter as well: an active object in a closed panel is not shown.
    static bool Shown(const GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
};

// The helmet quest's guide: the ways into the shop glow and still take the touches, the marker
// points at the accessories tab and then at the helmet among them, the buy button lights on
// it; after the purchase the exit shows and leaving the shop ends the guide.
TEST_F(ShopHighlightsContentTest, TheBuyQuestsGuideLeadsAPlayerThroughTheShopToTheHelmet) {
    using content::scenes::GlassesItemID;
    using content::scenes::HelmetItemID;
    StartTheBuyQuest();
    PlayerInfoManager::SetMoney(1000);
    UIHighlightsManager* guide = UIHighlightsManager::Instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->gameObject(), GameObject::Find(content::scenes::HighlightsObject));
    ShopManager* shop = ShopManager::Instance();
    ShopItem* helmet = nullptr;
    ShopCategory* accessories = nullptr;
    // On success the call fills in both the shop entry and the category that lists it.
    ASSERT_TRUE(shop->GetShopItem(HelmetItemID, helmet, accessories));
    ShopItem* glasses = nullptr;
    ShopCategory* same = nullptr;
    // The glasses serve as the wrong choice: an entry the player can select without satisfying the
    // quest.
    ASSERT_TRUE(shop->GetShopItem(GlassesItemID, glasses, same));

    ASSERT_EQ(guide->CurrentHighlight(), &guide->BuyItemHighlight());
    const HighlightBuyGameItem& buy = guide->BuyItemHighlight();
    const std::string pauseButton = "UI/Canvas/Game/Main/PauseButton";
    const std::string shopButton = "UI/Canvas/Game/PausePanel/PauseMenu/ShopButton";
    ASSERT_EQ(guide->GetShopButtons().size(), 2U);
    EXPECT_EQ(guide->GetShopButtons()[0].get(), GameObject::Find(pauseButton));
    EXPECT_EQ(Glows(*guide), (std::vector<int>{1, 1}));
    // Even after the guide has had a step to update, the marker and the buy light stay hidden
    // while the shop is closed.
    Step();
    EXPECT_FALSE(Shown(buy.Marker()));
    EXPECT_FALSE(Shown(buy.BuyButtonHighlight()));

    Tap(pauseButton);
    Tap(shopButton);
    ASSERT_TRUE(ShopManager::IsOpen());
    EXPECT_TRUE(Shown(buy.Marker()));
    // The marker starts on the tab, because the shop does not open on the accessories and the
    // helmet is not in view yet.
    EXPECT_EQ(buy.Marker()->transform()->position(), accessories->transform()->position());

    Tap(accessories->gameObject());
    // With the right category open but the wrong entry selected, the marker moves on to the helmet
    // and the buy button stays dark.
    Tap(glasses->gameObject());
    ASSERT_EQ(shop->SelectedItem(), glasses);
    EXPECT_TRUE(Shown(buy.Marker()));
    EXPECT_EQ(buy.Marker()->transform()->position(), helmet->transform()->position());
    EXPECT_FALSE(Shown(buy.BuyButtonHighlight()));

    Tap(helmet->gameObject());
    EXPECT_FALSE(Shown(buy.Marker()));
    EXPECT_TRUE(Shown(buy.BuyButtonHighlight()));

    const std::string shopPanel = content::scenes::ShopPanelObject;
    // Taken just before the purchase, so the reward can be seen in the difference.
    const int money = PlayerInfoManager::Money();
    Tap(shopPanel + "/BuyPanel/BuyButton");
    ASSERT_EQ(shop->GetBIValue(HelmetItemID, false), 1);
    EXPECT_TRUE(GameEventManager::Instance().ActiveQwests.empty()) << "bought: the quest is done";
    // From 1000 with a price of 300, the purchase leaves 700 and the reward of 100 makes it 800,
    // which is above the bound.
    EXPECT_GT(PlayerInfoManager::Money(), money - shop->GetItem(HelmetItemID)->ShopVariables.price)
        << "and paid";
    // The quest is done but the shop is still open: the glows are only switched off at this stage
    // and are removed after leaving.
    for (const auto& glow : buy.ShopButtonsHighlights()) {
        EXPECT_FALSE(glow->activeSelf());
    }
    EXPECT_TRUE(Shown(GameObject::Find(shopPanel + "/ExitShopButton")));

    Tap(shopPanel + "/ExitShopButton");
    EXPECT_FALSE(ShopManager::IsOpen());
    // The guide takes itself down in an update after the shop has closed, so a step has to pass
    // before its end is checked.
    Step();
    EXPECT_EQ(guide->CurrentHighlight(), nullptr);
    EXPECT_EQ(Glows(*guide), (std::vector<int>{0, 0}));
    EXPECT_EQ(guide->transform()->childCount(), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// A failed buy quest takes the guide away, in the shop or out of it.
TEST_F(ShopHighlightsContentTest, AFailedBuyQuestEndsTheGuide) {
    StartTheBuyQuest();
    UIHighlightsManager* guide = UIHighlightsManager::Instance();
    ASSERT_NE(guide, nullptr);
    Tap("UI/Canvas/Game/Main/PauseButton");
    Tap("UI/Canvas/Game/PausePanel/PauseMenu/ShopButton");
    ASSERT_TRUE(ShopManager::IsOpen());
    // Proves that the guide had built its marker, so that the empty state checked below is the
    // result of the failure.
    ASSERT_NE(guide->BuyItemHighlight().Marker(), nullptr);
    auto& hub = GameEventManager::Instance();
    // The quest is failed through the hub, the same way it was started, while the shop is still
    // open.
    hub.QwestFailed(hub.ActiveQwests.front().get());
    Step();
    EXPECT_EQ(guide->CurrentHighlight(), nullptr);
    EXPECT_EQ(Glows(*guide), (std::vector<int>{0, 0}));
    EXPECT_EQ(guide->transform()->childCount(), 0);
}

} // namespace

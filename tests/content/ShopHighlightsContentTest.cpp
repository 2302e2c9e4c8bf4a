#include "content/Content.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopHighlights.h"
#include "content/scenes/ShopPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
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
    }
    ~ShopHighlightsContentTest() override {
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    void Tap(GameObject* object) {
        ASSERT_NE(object, nullptr);
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 middle((corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f);
        engine::InputFeed::TouchBegan(7, middle);
        Step();
        engine::InputFeed::TouchEnded(7);
        Step();
    }
    void Tap(const std::string& path) { Tap(GameObject::Find(path)); }

    // The glows on the guide's ways into the shop, in order.
    static std::vector<int> Glows(const UIHighlightsManager& guide) {
        std::vector<int> glows;
        for (const auto& button : guide.GetShopButtons()) {
            glows.push_back(
                static_cast<int>(button->GetComponentsInChildren<Highlighter>(true).size()));
        }
        return glows;
    }
    static bool Shown(const GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
};

// The helmet's guide: the ways into the shop glow and still take the touches, the marker
// points at the accessories tab and then at the helmet among them, the buy button lights on
// it; after the purchase the exit shows and leaving the shop ends the guide.
TEST_F(ShopHighlightsContentTest, TheGuideLeadsAPlayerThroughTheShopToTheHelmet) {
    using content::scenes::GlassesItemID;
    using content::scenes::HelmetItemID;
    world().LoadScene("Game");
    Step();
    PlayerInfoManager::SetMoney(1000);
    UIHighlightsManager* guide = UIHighlightsManager::Instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->gameObject(), GameObject::Find(content::scenes::HighlightsObject));
    ShopManager* shop = ShopManager::Instance();
    ShopItem* helmet = nullptr;
    ShopCategory* accessories = nullptr;
    ASSERT_TRUE(shop->GetShopItem(HelmetItemID, helmet, accessories));
    ShopItem* glasses = nullptr;
    ShopCategory* same = nullptr;
    ASSERT_TRUE(shop->GetShopItem(GlassesItemID, glasses, same));

    guide->StartHighlightItem(HelmetItemID);
    const HighlightBuyGameItem& buy = guide->BuyItemHighlight();
    const std::string pauseButton = "UI/Canvas/Game/Main/PauseButton";
    const std::string shopButton = "UI/Canvas/Game/PausePanel/PauseMenu/ShopButton";
    ASSERT_EQ(guide->GetShopButtons().size(), 2U);
    EXPECT_EQ(guide->GetShopButtons()[0].get(), GameObject::Find(pauseButton));
    EXPECT_EQ(Glows(*guide), (std::vector<int>{1, 1}));
    Step();
    EXPECT_FALSE(Shown(buy.Marker()));
    EXPECT_FALSE(Shown(buy.BuyButtonHighlight()));

    Tap(pauseButton);
    Tap(shopButton);
    ASSERT_TRUE(ShopManager::IsOpen());
    EXPECT_TRUE(Shown(buy.Marker()));
    EXPECT_EQ(buy.Marker()->transform()->position(), accessories->transform()->position());

    Tap(accessories->gameObject());
    Tap(glasses->gameObject());
    ASSERT_EQ(shop->SelectedItem(), glasses);
    EXPECT_TRUE(Shown(buy.Marker()));
    EXPECT_EQ(buy.Marker()->transform()->position(), helmet->transform()->position());
    EXPECT_FALSE(Shown(buy.BuyButtonHighlight()));

    Tap(helmet->gameObject());
    EXPECT_FALSE(Shown(buy.Marker()));
    EXPECT_TRUE(Shown(buy.BuyButtonHighlight()));

    const std::string shopPanel = content::scenes::ShopPanelObject;
    Tap(shopPanel + "/BuyPanel/BuyButton");
    ASSERT_EQ(shop->GetBIValue(HelmetItemID, false), 1);
    // What the buy task does on hearing of the purchase.
    guide->RequeirdConditionDone();
    for (const auto& glow : buy.ShopButtonsHighlights()) {
        EXPECT_FALSE(glow->activeSelf());
    }
    EXPECT_TRUE(Shown(GameObject::Find(shopPanel + "/ExitShopButton")));

    Tap(shopPanel + "/ExitShopButton");
    EXPECT_FALSE(ShopManager::IsOpen());
    Step();
    EXPECT_EQ(guide->CurrentHighlight(), nullptr);
    EXPECT_EQ(Glows(*guide), (std::vector<int>{0, 0}));
    EXPECT_EQ(guide->transform()->childCount(), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

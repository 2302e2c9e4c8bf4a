/*
 * Builds a small shop scene and walks a purchase guide through it, checking which glows and
 * markers show after each change. The fixture registers items under division headers, pairs each
 * item with a shop entry, and gives the guide its prefabs and buttons. Tests start a task, move
 * the shop into some state by hand, and mostly run a frame before reading what is visible. Item
 * hooks and player prefs are static state, so the fixture sets them up first and resets them in
 * its destructor. Two smaller tests cover the bare highlight stats and the ring's material
 * properties.
 */
#include "game/shop/UIHighlightsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/quests/BaseTask.h"
#include "game/shop/CircleHighlight.h"
#include "game/shop/GameItem.h"
#include "game/shop/HighlightStats.h"
#include "game/shop/Highlighter.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Game::GlobalComponent::Qwest::BaseTask;

// Pistol and Rifle share the Weapons tab, so one can serve as the wrong selection beside the
// other. Hat sits under Skins and gives a second task a target in another tab.
constexpr int PistolID = 101;
constexpr int RifleID = 102;
constexpr int HatID = 701;

// Buy tasks by their address, as the store's hooks tell them from other tasks.
class BuyTaskHooks : public ItemHooks {
public:
    int Money() const override { return 1000; }
    int MaxMoney() const override { return 1000000; }
    // A task that is not in the map yields false and leaves itemID untouched.
    bool BuyTaskItemID(const BaseTask& task, int& itemID) const override {
        const auto found = buyTasks.find(&task);
        if (found == buyTasks.end()) {
            return false;
        }
        itemID = found->second;
        return true;
    }
    // Keys are only compared, never dereferenced here. Storing the same task again overwrites its
    // item, which lets one task serve two targets in turn.
    std::map<const BaseTask*, int> buyTasks;
};

class UIHighlightsManagerTest : public testing_support::SceneFixture {
protected:
    UIHighlightsManagerTest() {
        engine::PlayerPrefs::Reset();
        auto installed = std::make_unique<BuyTaskHooks>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and
        // StartBuyTask still needs to reach the map.
        hooks = installed.get();
        ItemHooks::Install(std::move(installed));
        registry = Create("ItemsManager");
        registry->AddComponent<ItemsManager>();
        categories = Create("Categories");
        GameObject* weapons = Category("Weapons", ItemsTypes::Weapon);
        Item(weapons, "Pistol", PistolID);
        Item(weapons, "Rifle", RifleID);
        GameObject* skins = Category("Skins", ItemsTypes::Accessory);
        Item(skins, "Hat", HatID);

        shop = Create("ShopManager")->AddComponent<ShopManager>();
        shop->Links.Categories = categories;
        shop->Links.BuyPanel = Create("BuyPanel");
        shop->Links.BuyButton = Create("BuyButton");

        GameObject* glow = Create("Highlight/Button");
        auto* highlighter = glow->AddComponent<Highlighter>();
        GameObject* glowImage = Create("Image");
        glowImage->transform()->SetParent(glow->transform(), false);
        highlighter->image = glowImage->AddComponent<engine::ui::Image>();
        GameObject* marker = Create("Highlight/Marker");

        guide = Create("UI")->AddComponent<UIHighlightsManager>();
        for (const char* name : {"PauseButton", "ShopButton"}) {
            GameObject* button = Create(name);
            // The size is read before push_back, so PauseButton lands at x 0 and ShopButton at x
            // 10. Different places let the position checks tell one glow from the other.
            button->transform()->SetPosition({static_cast<float>(buttons.size()) * 10.0f, 5, 0});
            auto* image = button->AddComponent<engine::ui::Image>();
            image->SetSprite(std::make_shared<engine::Sprite>());
            buttons.push_back(button);
            guide->m_ShopButtons.emplace_back(button);
        }
        guide->m_BuyShopButton = shop->Links.BuyButton;
        exitButton = Create("ExitButton");
        // Starts hidden, so finding it active later shows that the guide turned it on.
        exitButton->SetActive(false);
        guide->m_ExitShopButton = exitButton;
        guide->buttonHighlitsPrefab = glow;
        guide->dinamicHighLightsPrefab = marker;

        // The shop's links are filled in before this first frame, after which it must report
        // itself initialised. EXPECT is used because the fatal ASSERT macros cannot be used in a
        // constructor.
        Step();
        EXPECT_TRUE(shop->Inited());
        // Leaves each test to begin with a closed shop.
        CloseShop();
    }
    ~UIHighlightsManagerTest() override {
        ItemHooks::Install(nullptr);
        engine::PlayerPrefs::Reset();
    }

    // Builds two parallel objects: a division item under the registry and a tab under the
    // categories. The innermost Content object is stored under the header's ID, where Item() looks
    // it up, so a header must come from here before items are added to it. Both parents must
    // already exist.
    GameObject* Category(const char* name, ItemsTypes type) {
        GameObject* header = Create(name);
        header->transform()->SetParent(registry->transform(), false);
        auto* item = header->AddComponent<GameItem>();
        // The ID follows from the type, so a second category of the same type would overwrite the
        // first one's entry in contents.
        item->ID = 10 + static_cast<int>(type);
        item->Type = type;
        item->ShopVariables.isDivision = true;
        GameObject* tab = Create(std::string(name) + "Tab");
        tab->transform()->SetParent(categories->transform(), false);
        // Tabs stack downwards: the first sits at y 100, the second at 100 - 20 = 80.
        tab->transform()->SetPosition({0, 100.0f - 20.0f * static_cast<float>(tabs.size()), 0});
        auto* category = tab->AddComponent<ShopCategory>();
        category->GameItem = item;
        category->Container = Create("Container");
        GameObject* viewport = Create("Viewport");
        viewport->transform()->SetParent(category->Container->transform(), false);
        GameObject* content = Create("Content");
        content->transform()->SetParent(viewport->transform(), false);
        contents[item->ID] = content;
        tabs.push_back(category);
        return header;
    }

    // Creates the registered item and the shop entry that points to it. The type is copied from
    // the header, and at() throws if the header did not come from Category().
    void Item(GameObject* header, const char* name, int id) {
        GameObject* object = Create(name);
        object->transform()->SetParent(header->transform(), false);
        auto* item = object->AddComponent<GameItem>();
        item->ID = id;
        item->Type = header->GetComponent<GameItem>()->Type;
        item->ShopVariables.price = 10;
        GameObject* entryObject = Create(std::string(name) + "Entry");
        entryObject->transform()->SetParent(
            contents.at(header->GetComponent<GameItem>()->ID)->transform(), false);
        // Entries sit at x 50 and use their ID as height, so Rifle is at (50, 102, 0). No tab
        // shares that position, since tabs are at x 0, so a marker position identifies exactly one
        // target.
        entryObject->transform()->SetPosition({50, static_cast<float>(id), 0});
        auto* entry = entryObject->AddComponent<ShopItem>();
        entry->GameItem = item;
        entries[id] = entry;
    }

    // A buy task for the item, started as the task starts it.
    void StartBuyTask(int itemID) {
        // The mapping must be stored before the guide starts, since the hooks answer false for a
        // task they do not hold.
        hooks->buyTasks[&task] = itemID;
        guide->StartHighlightQuest(&task);
    }
    // Tabs become active before the shop is enabled, and CloseShop() undoes this in reverse, so
    // these helpers never leave the shop enabled over inactive tabs.
    void OpenShop() {
        categories->SetActive(true);
        shop->Enable();
    }
    void CloseShop() {
        shop->Disable();
        categories->SetActive(false);
    }
    // Refers to the guide's own object, which can still be read after the guide has ended. Its
    // marker and buy glow are null by then, hence the null checks in the two helpers below.
    HighlightBuyGameItem& buy() { return guide->BuyItemHighlight(); }
    [[nodiscard]] bool MarkerShown() { return buy().Marker() && buy().Marker()->activeSelf(); }
    [[nodiscard]] bool BuyGlowing() {
        return buy().BuyButtonHighlight() && buy().BuyButtonHighlight()->activeSelf();
    }
    // Needs an existing marker, so call it only while a guide is running.
    [[nodiscard]] engine::Vector3 MarkerPosition() {
        return buy().Marker()->transform()->position();
    }
    // Passing true takes in inactive children, so a hidden glow still counts. A result of zero
    // therefore means the glow is gone, not merely switched off.
    [[nodiscard]] int GlowsOn(GameObject* button) {
        return static_cast<int>(button->GetComponentsInChildren<Highlighter>(true).size());
    }

    BuyTaskHooks* hooks = nullptr;
    // Kept as a member so that its address, the key in the hooks' map, stays valid for the whole
    // test.
    BaseTask task;
    GameObject* registry = nullptr;
    GameObject* categories = nullptr;
    std::map<int, GameObject*> contents;
    std::vector<ShopCategory*> tabs;
    std::map<int, ShopItem*> entries;
    ShopManager* shop = nullptr;
    UIHighlightsManager* guide = nullptr;
    std::vector<GameObject*> buttons;
    GameObject* exitButton = nullptr;
};

// The buttons into the shop glow with their own sprites; marker and buy glow wait for the
// shop, point at the target's tab, then at its entry, and the buy button lights on it.
TEST_F(UIHighlightsManagerTest, TheGuideLeadsToTheTargetEntryThenTheBuyButton) {
    StartBuyTask(RifleID);
    ASSERT_EQ(guide->CurrentHighlight(), &buy());
    EXPECT_EQ(buy().TargetItem(), entries.at(RifleID));
    EXPECT_EQ(buy().TargetCategory(), tabs[0]);
    // Fatal, because the loop below indexes this vector by the number of buttons.
    ASSERT_EQ(buy().ShopButtonsHighlights().size(), 2U);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        GameObject* glow = buy().ShopButtonsHighlights()[i].get();
        EXPECT_EQ(glow->transform()->parent(), buttons[i]->transform());
        EXPECT_EQ(glow->transform()->position(), buttons[i]->transform()->position());
        EXPECT_TRUE(glow->activeSelf());
        EXPECT_EQ(glow->GetComponent<Highlighter>()->image->sprite(),
                  buttons[i]->GetComponent<engine::ui::Image>()->sprite());
    }
    EXPECT_EQ(buy().BuyButtonHighlight()->transform()->parent(),
              shop->Links.BuyButton->transform());
    // The marker hangs from the guide rather than from a button, as it has to move between tab and
    // entry. The childCount checks in later tests rely on this.
    EXPECT_EQ(buy().Marker()->transform()->parent(), guide->transform());

    // Closed shop: neither marker nor buy glow.
    Step(2);
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(BuyGlowing());

    OpenShop();
    // Rifle belongs to tabs[0], so this opens the wrong tab and the marker must point at the right
    // one, at (0, 100, 0).
    shop->ChangeCategory(tabs[1]);
    Step();
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(MarkerPosition(), tabs[0]->transform()->position());
    EXPECT_FALSE(BuyGlowing());

    shop->ChangeCategory(tabs[0]);
    // The tab is now right but the selection is wrong, so the marker moves on to Rifle's entry and
    // the buy button stays dark.
    shop->SelectItem(entries.at(PistolID));
    Step();
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(MarkerPosition(), entries.at(RifleID)->transform()->position());
    EXPECT_FALSE(BuyGlowing());

    shop->SelectItem(entries.at(RifleID));
    Step();
    EXPECT_FALSE(MarkerShown());
    EXPECT_TRUE(BuyGlowing());

    CloseShop();
    Step();
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(BuyGlowing());
    // Closing the shop without a purchase only hides the objects; the guide remains current and
    // can resume.
    EXPECT_EQ(guide->CurrentHighlight(), &buy());
}

// The purchase puts the glows out at once and shows the exit; the guide ends as the shop
// closes, its objects with it.
TEST_F(UIHighlightsManagerTest, AfterThePurchaseTheExitShowsAndClosingTheShopEndsTheGuide) {
    StartBuyTask(RifleID);
    OpenShop();
    shop->SelectItem(entries.at(RifleID));
    Step();
    guide->RequeirdConditionDone();
    // No frame runs between the purchase and these checks, so the changes must happen inside the
    // call itself.
    EXPECT_TRUE(guide->AllConditionDone());
    for (const auto& glow : buy().ShopButtonsHighlights()) {
        EXPECT_FALSE(glow->activeSelf());
    }
    EXPECT_TRUE(exitButton->activeSelf());

    // With the shop still open, the finished guide must survive several frames. It takes both the
    // purchase and the closing to end it.
    Step(3);
    EXPECT_EQ(guide->CurrentHighlight(), &buy());
    CloseShop();
    Step(2);
    EXPECT_EQ(guide->CurrentHighlight(), nullptr);
    EXPECT_EQ(buy().Marker(), nullptr);
    EXPECT_EQ(buy().BuyButtonHighlight(), nullptr);
    EXPECT_TRUE(buy().ShopButtonsHighlights().empty());
    EXPECT_EQ(GlowsOn(buttons[0]) + GlowsOn(shop->Links.BuyButton.get()), 0);
    EXPECT_TRUE(exitButton->activeSelf());
}

// A failed quest ends the guide; a second buy task replaces the first one's objects.
TEST_F(UIHighlightsManagerTest, FailureEndsTheGuideAndASecondTaskReplacesTheFirst) {
    StartBuyTask(RifleID);
    // Used only for comparing addresses. It must not be dereferenced after the second start, which
    // replaces the object.
    GameObject* firstMarker = buy().Marker();
    StartBuyTask(HatID);
    Step();
    EXPECT_EQ(buy().TargetItem(), entries.at(HatID));
    // One glow rather than two shows that the first guide's objects were removed and not just
    // added to.
    EXPECT_EQ(GlowsOn(buttons[0]), 1);
    EXPECT_EQ(GlowsOn(shop->Links.BuyButton.get()), 1);
    EXPECT_EQ(guide->transform()->childCount(), 1);
    EXPECT_NE(buy().Marker(), firstMarker);

    guide->FinishedHighlightQuesst();
    Step();
    EXPECT_EQ(guide->CurrentHighlight(), nullptr);
    EXPECT_EQ(GlowsOn(buttons[0]) + GlowsOn(buttons[1]), 0);
    EXPECT_EQ(GlowsOn(shop->Links.BuyButton.get()), 0);
    EXPECT_EQ(guide->transform()->childCount(), 0);
}

// Without a current guide the purchase and the failure do nothing.
TEST_F(UIHighlightsManagerTest, WithoutAGuideThePurchaseAndTheFailureDoNothing) {
    guide->RequeirdConditionDone();
    guide->FinishedHighlightQuesst();
    Step();
    EXPECT_EQ(guide->CurrentHighlight(), nullptr);
    EXPECT_FALSE(exitButton->activeSelf());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);

    StartBuyTask(RifleID);
    // The second failure and the late purchase both reach a guide that has already ended, so the
    // exit button must stay hidden.
    guide->FinishedHighlightQuesst();
    guide->FinishedHighlightQuesst();
    guide->RequeirdConditionDone();
    Step();
    EXPECT_FALSE(exitButton->activeSelf());
}

// An unknown item shows every category and never the marker; a task that buys nothing is
// logged and leaves the guide idle.
TEST_F(UIHighlightsManagerTest, AnUnknownItemShowsAllCategoriesAndAWrongTaskIsLogged) {
    // Hidden beforehand, so that its return shows the start itself reactivated it.
    tabs[1]->gameObject()->SetActive(false);
    // The hooks still answer true for 999, so this is a valid buy task whose item simply has no
    // entry. The unmapped task further down is the other case, where the hooks answer false.
    StartBuyTask(999);
    EXPECT_EQ(buy().TargetItem(), nullptr);
    EXPECT_EQ(buy().TargetCategory(), nullptr);
    // activeSelf reads the tab's own flag, which matters because its parent is inactive while the
    // shop is closed.
    EXPECT_TRUE(tabs[1]->gameObject()->activeSelf());
    OpenShop();
    // With no target, a selected item must not be mistaken for a match and light the buy button.
    shop->SelectItem(entries.at(PistolID));
    Step();
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(BuyGlowing());

    BaseTask other;
    guide->StartHighlightQuest(&other);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Less than two positions"));
    // The rejected start also clears the previous guide's state at once; the leftover objects are
    // counted after a frame.
    EXPECT_FALSE(buy().Inited());
    EXPECT_EQ(buy().Marker(), nullptr);
    Step();
    EXPECT_EQ(GlowsOn(buttons[0]), 0);
    EXPECT_EQ(guide->transform()->childCount(), 0);
}

TEST(HighlightStatsTest, InitOnlyCountsAsStarted) {
    HighlightStats stats;
    EXPECT_FALSE(stats.Inited());
    // Null is accepted, and the call alone marks the stats as started without completing them.
    stats.Init(nullptr);
    EXPECT_TRUE(stats.Inited());
    EXPECT_FALSE(stats.AllConditionDone());
}

class CircleHighlightTest : public testing_support::SceneFixture {
protected:
    // Quarter-second frames add up exactly in binary floating point, so 2.25 is reached without
    // rounding drift.
    CircleHighlightTest() : SceneFixture(Frames(0.25f)) {}
};

// "_Progress" runs on unscaled time, repeated into [0, 1); "_Color" follows the control sprite.
TEST_F(CircleHighlightTest, ProgressRepeatsOnUnscaledTimeAndColourFollowsTheSprite) {
    GameObject* ring = Create("Ring");
    auto* renderer = ring->AddComponent<engine::SpriteRenderer>();
    auto* control = Create("Mark")->AddComponent<engine::SpriteRenderer>();
    control->SetColor(engine::Color::red);
    auto* circle = ring->AddComponent<CircleHighlight>();
    circle->m_Renderer = renderer;
    circle->m_ControlSpriteRender = control;
    // Halving the scale separates the two clocks: scaled time would end near 1.125 and give a
    // progress of about 0.125 instead of 0.25.
    engine::Time::SetTimeScale(0.5f);
    // The small margin keeps a rounding error just below 2.25 from adding another frame.
    while (engine::Time::unscaledTime() < 2.25f - 0.001f) {
        Step();
    }
    // The scale is static, so it is restored before the fatal check below can leave the test
    // early.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_FLOAT_EQ(engine::Time::unscaledTime(), 2.25f);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(block.GetColor("_Color"), engine::Color::red);

    circle->m_Speed = 2.0f;
    circle->m_ControlSpriteRender = nullptr;
    // This frame brings the time to 2.5, and 2.5 * 2 = 5 wraps to 0. It also runs with no control
    // sprite, which must be tolerated.
    Step();
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Progress"), 0.0f);
}

} // namespace

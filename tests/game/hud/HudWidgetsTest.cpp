/*
 * Checks HUD widgets that show the player's values or pass on a choice, and the stat bar that
 * hangs in the world. The first fixture creates the store of player values before any widget; the
 * tests then change a value through it and expect the widget to have followed within the same
 * call, without a frame between. Widgets that read their links on waking are built on an inactive
 * object, linked, and then switched on. The second fixture needs no player values and sets up a
 * camera and a bar instead.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/characters/LevelManager.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/hud/ChooseWeaponPanel.h"
#include "game/hud/LevelUpedButton.h"
#include "game/hud/PlayerExperienceDisplay.h"
#include "game/hud/PlayerIntInfoDisplay.h"
#include "game/hud/PlayerVipLevelDisplay.h"
#include "game/hud/ToggleSender.h"
#include "game/hud/WorldStatBar.h"
#include "game/shop/ColorManager.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UIGame.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;

// The player values are created in the constructor because the displays show a value as soon as
// they wake. Saved values are cleared before that and again at the end, so every test starts from
// the defaults.
class HudWidgetsTest : public testing_support::SceneFixture {
protected:
    HudWidgetsTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        values = Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    }
    ~HudWidgetsTest() override {
        // The pause is global state, so a test that ends with the panel still open would leave the
        // next one paused. The check keeps ResumeGame from being called on a running game.
        if (GameplayUtils::OnPause()) {
            GameplayUtils::ResumeGame();
        }
        engine::PlayerPrefs::Reset();
    }

    PlayerInfoManager* values = nullptr;
};

TEST_F(HudWidgetsTest, ACounterShowsTheValueAtCreationAndFollowsItsChanges) {
    // The value is set before the display exists, so "$250" proves that it reads the current value
    // on waking; "$300" then proves that it hears a later change. InfoType is not set here, so the
    // test relies on its default being money.
    PlayerInfoManager::SetMoney(250);
    GameObject* object = Create("Money");
    object->SetActive(false);
    auto* money = object->AddComponent<PlayerIntInfoDisplay>();
    money->BeforeText = "$";
    money->TextLink = object->AddComponent<engine::ui::Text>();
    object->SetActive(true);
    EXPECT_EQ(money->TextLink->text(), "$250");
    values->SetInfoValue(PlayerInfoType::Money, 300);
    EXPECT_EQ(money->TextLink->text(), "$300");
    EXPECT_EQ(money->InfoValue, 300);
}

// The values outlive the scene; a display that is gone is skipped, not called.
TEST_F(HudWidgetsTest, AChangeAfterTheDisplayIsGoneSkipsIt) {
    GameObject* object = Create("Gems");
    object->SetActive(false);
    auto* gems = object->AddComponent<PlayerIntInfoDisplay>();
    gems->InfoType = PlayerInfoType::Gems;
    gems->TextLink = object->AddComponent<engine::ui::Text>();
    object->SetActive(true);
    // Destroyed immediately, not at the end of the frame, so that the change on the next line
    // meets a display that is already gone.
    engine::Object::DestroyImmediate(object);
    values->SetInfoValue(PlayerInfoType::Gems, 5);
    EXPECT_EQ(PlayerInfoManager::Gems(), 5);
}

TEST_F(HudWidgetsTest, TheExperienceShowsTheNeededAmountAsTextAndSlider) {
    auto* levels = Create("Levels")->AddComponent<LevelManager>();
    // The needed amount has to be set before the display wakes, since the first text and the
    // slider's range are written then: 40 of 100 gives "40/100", maximum 100 and value 40.
    levels->ExpForNextLevel = 100;
    PlayerInfoManager::SetExperience(40);
    GameObject* object = Create("Experience");
    object->SetActive(false);
    auto* experience = object->AddComponent<PlayerExperienceDisplay>();
    experience->TextLink = Create("Text")->AddComponent<engine::ui::Text>();
    experience->SliderLink = object->AddComponent<engine::ui::Slider>();
    object->SetActive(true);
    EXPECT_EQ(experience->TextLink->text(), "40/100");
    EXPECT_FLOAT_EQ(experience->SliderLink->maxValue(), 100.0f);
    EXPECT_FLOAT_EQ(experience->SliderLink->value(), 40.0f);
    levels->ExpForNextLevel = 0;
    // Called by hand because the experience itself has not changed, so no change would reach the
    // display.
    experience->OnChangeValue(40);
    EXPECT_EQ(experience->TextLink->text(), "40/0") << "the needed amount, even 0, is written";
}

TEST_F(HudWidgetsTest, TheVipBadgeShowsTheShopIconOfTheLevelsBonus) {
    std::vector<GameItemBonus*> bonuses;
    {
        // The shop's links are filled in after its components are added, so the whole tree is
        // built within one scope, and the step after the block runs the starts on the finished
        // tree.
        engine::World::ConstructionScope scope(world());
        auto* shop = Create("Shop")->AddComponent<ShopManager>();
        auto* items = Create("ItemsManager")->AddComponent<ItemsManager>();
        // The shop's bonus tab, whose entries the badge looks through.
        shop->Links.Categories = Create("Categories");
        GameObject* tab = Create("Bonuses");
        tab->transform()->SetParent(shop->Links.Categories->transform());
        auto* category = tab->AddComponent<ShopCategory>();
        auto* header = Create("BonusHeader")->AddComponent<GameItem>();
        // The category has an item of its own that gives the tab its type, Bonus. It is marked as
        // a division, which sets it apart from the entries that stand for real bonuses.
        header->Type = ItemsTypes::Bonus;
        header->ShopVariables.isDivision = true;
        category->GameItem = header;
        category->Container = Create("Container");
        GameObject* viewport = Create("Viewport");
        viewport->transform()->SetParent(category->Container->transform());
        GameObject* content = Create("Content");
        // The entries hang two levels below the container: Container, Viewport, Content, then one
        // ShopItem per bonus. The badge gets from a VIP level to its icon through these entries,
        // so the nesting has to be kept.
        content->transform()->SetParent(viewport->transform());
        for (int level = 1; level <= 2; ++level) {
            GameObject* entry = Create("Vip" + std::to_string(level));
            entry->transform()->SetParent(items->transform());
            auto* bonus = entry->AddComponent<GameItemBonus>();
            bonus->ID = 700 + level;
            bonus->Type = ItemsTypes::Bonus;
            bonus->BonusType = BonusTypes::VIP;
            bonus->BonusValue = level;
            // Every bonus gets a sprite of its own. The checks below compare sprite pointers, so a
            // shared sprite would not show which level's icon was taken.
            bonus->ShopVariables.ItemIcon = engine::Sprite::Create(
                std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0.0f, 0.0f, 2.0f, 2.0f));
            items->AddItem(bonus);
            bonuses.push_back(bonus);
            GameObject* shopEntry = Create("Vip" + std::to_string(level) + "Entry");
            shopEntry->transform()->SetParent(content->transform());
            shopEntry->AddComponent<ShopItem>()->GameItem = bonus;
        }
    }
    Step();
    GameObject* object = Create("Vip");
    object->SetActive(false);
    auto* vip = object->AddComponent<PlayerVipLevelDisplay>();
    auto* image = object->AddComponent<engine::ui::Image>();
    const auto placeholder = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2),
                                                    engine::Rect(0.0f, 0.0f, 2.0f, 2.0f));
    image->SetSprite(placeholder);
    vip->ImageLink = image;
    object->SetActive(true);
    EXPECT_EQ(image->sprite(), placeholder) << "VIP 0 leaves the image";
    values->SetInfoValue(PlayerInfoType::VipLvL, 2);
    // The list begins with level 1, so level 2 is at index 1.
    EXPECT_EQ(image->sprite(), bonuses[1]->ShopVariables.ItemIcon);
}

TEST_F(HudWidgetsTest, TheLevelUpButtonShowsWhileUpgradePointsAreLeft) {
    // With no points after the reset, the button hides its own object when created. It must still
    // hear the next change while inactive, otherwise it could not come back when a point arrives.
    auto* button = Create("LevelUp")->AddComponent<LevelUpedButton>();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    values->SetInfoValue(PlayerInfoType::UpgradePoints, 1);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    values->SetInfoValue(PlayerInfoType::UpgradePoints, 0);
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(HudWidgetsTest, TheWeaponPanelStaysShutWhileDrivingAndPausesOnFoot) {
    // The bridge's state is static, so it is reset before the test and again after it.
    engine::AndroidBridge::Reset();
    engine::Platform::Attach(world());
    Create("UI")->AddComponent<UIGame>();
    auto* interactions = Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    GameObject* object = Create("ChooseWeaponPanel");
    auto* panel = object->AddComponent<ChooseWeaponPanel>();
    // The component is added while the object is active and the object is switched off afterwards,
    // so the panel starts out shut.
    object->SetActive(false);
    // The driving case comes first, while nothing is open or paused: a refused open must change
    // neither the panel nor the pause. On foot, opening and pausing go together, and closing
    // undoes both.
    interactions->inVehicle = true;
    panel->OpenPanel();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());

    interactions->inVehicle = false;
    panel->OpenPanel();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(GameplayUtils::OnPause());
    panel->ClosePanel();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    engine::AndroidBridge::Reset();
}

TEST_F(HudWidgetsTest, ThePickerPaintsWithTheColourOfTheFirstActiveToggle) {
    auto paint = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    ColorManager::curMaterial = paint;
    GameObject* colours = Create("Colours");
    auto* group = colours->AddComponent<engine::ui::ToggleGroup>();
    // Allowed before the toggles join, so that the group accepts having none on; the first send
    // depends on that.
    group->allowSwitchOff = true;
    const engine::Color choices[] = {engine::Color::red, engine::Color::green, engine::Color::blue};
    std::vector<engine::ui::Toggle*> toggles;
    for (const engine::Color& colour : choices) {
        GameObject* object = Create("Colour");
        object->transform()->SetParent(colours->transform());
        auto* image = object->AddComponent<engine::ui::Image>();
        image->SetColor(colour);
        auto* toggle = object->AddComponent<engine::ui::Toggle>();
        toggle->graphic = image;
        toggle->SetIsOn(false);
        toggle->SetGroup(group);
        toggles.push_back(toggle);
    }
    auto* sender = Create("Sender")->AddComponent<ToggleSender>();
    sender->ColorGroup = group;
    // White is not among the choices, so paint that is still white after sending shows that no
    // colour was passed on.
    paint->SetColor("Color", engine::Color::white);
    sender->SendParameters();
    EXPECT_EQ(paint->GetColor("Color"), engine::Color::white) << "no toggle on: nothing sent";
    toggles[1]->SetIsOn(true);
    sender->SendParameters();
    EXPECT_EQ(paint->GetColor("Color"), engine::Color::green);
    // The green toggle is still on, so this send has a colour but no material to paint; the test
    // asks that the call simply return. Clearing the static pointer also keeps this test's
    // material from reaching the next one.
    ColorManager::curMaterial = nullptr;
    sender->SendParameters();
}

// A bar with a front sprite and a 3D text under a camera turned aside.
class WorldStatBarTest : public testing_support::SceneFixture {
protected:
    WorldStatBarTest() {
        GameObject* eye = Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        // The camera is turned on two axes so that a bar left at its own default rotation cannot
        // pass the facing check.
        eye->transform()->SetRotation(engine::Quaternion::Euler(10.0f, 70.0f, 0.0f));
        camera = eye->transform();
        GameObject* object = Create("Bar");
        bar = object->AddComponent<WorldStatBar>();
        front = Create("Front");
        front->transform()->SetParent(object->transform());
        front->transform()->SetLocalScale(engine::Vector3(1.0f, 0.2f, 1.0f));
        GameObject* label = Create("Label");
        label->transform()->SetParent(object->transform());
        text = label->AddComponent<engine::TextMesh>();
        // The front sprite is the one link made by hand. The text, the list of children and the
        // camera are left for the bar to find during the step, which is why they are all created
        // before it.
        bar->SpriteFrontTrf = front->transform();
        Step();
    }
    WorldStatBar* bar = nullptr;
    GameObject* front = nullptr;
    engine::TextMesh* text = nullptr;
    engine::Transform* camera = nullptr;
};

TEST_F(WorldStatBarTest, APartialValueShowsItsShareAndFacesTheCamera) {
    EXPECT_EQ(bar->TextMesh.get(), text);
    EXPECT_EQ(bar->Children.size(), 2u);
    EXPECT_EQ(bar->CamTrf.get(), camera);
    // The text is rounded while the share is not: 37.6 is written as 38, but the front is scaled
    // to 37.6 / 100 = 0.376. Its height of 0.2 must stay, as the share applies to x alone.
    bar->Setup(100.0f, 37.6f);
    EXPECT_EQ(text->text(), "38/100");
    EXPECT_NEAR(front->transform()->localScale().x, 0.376f, 1e-5f);
    EXPECT_FLOAT_EQ(front->transform()->localScale().y, 0.2f);
    const engine::Quaternion facing = bar->transform()->rotation();
    const engine::Quaternion expected = camera->rotation();
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared with 1 instead of comparing the components.
    EXPECT_NEAR(std::abs(facing.x * expected.x + facing.y * expected.y + facing.z * expected.z +
                         facing.w * expected.w),
                1.0f, 1e-4f);
}

TEST_F(WorldStatBarTest, AtZeroAndAtFullTheChildrenHideAndComeBackBetween) {
    for (float value : {0.0f, 100.0f}) {
        // Going through 50 first brings the children back, so each end value is a real change from
        // shown to hidden. Setup is not called here, so 100 counts as full by the bar's default
        // maximum.
        bar->SetCurrent(50.0f);
        EXPECT_TRUE(front->activeSelf());
        bar->SetCurrent(value);
        EXPECT_FALSE(front->activeSelf()) << value;
        EXPECT_FALSE(text->gameObject()->activeSelf());
    }
    // Switched only on a change: a child turned on by hand stays while the bar stays hidden.
    front->SetActive(true);
    // The bar is already hidden at 100, so moving to 0 is no change of state and the children are
    // not touched.
    bar->SetCurrent(0.0f);
    EXPECT_TRUE(front->activeSelf());
}

} // namespace

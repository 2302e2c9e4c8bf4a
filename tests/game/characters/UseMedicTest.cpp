/*
 * Checks that using a medical kit heals a hurt player, leaves a healthy one alone and, with no
 * kits left, offers a way into the shop. The base fixture builds a player, a shop and a kit
 * counter but no dialog; the derived one adds the dialog and panels, runs the first frame and
 * calls Use(), so its tests begin with the offer already made. The kit count lives in both
 * UseMedic and the shop's stored value, so tests change it on one side and read it on the other.
 */
#include "game/characters/UseMedic.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/ShopManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIGame.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "tests/support/SceneFixture.h"

#include <memory>

namespace {

using engine::GameObject;
using Game::Character::CharacterController::Player;

// Keys the stored kit count: the item's ID and the value the tests write to the shop must be this
// same number.
constexpr int MedicineID = 31;

class UseMedicTest : public testing_support::SceneFixture {
protected:
    // No frame runs here, so a test can still set the stock that the first frame will read.
    UseMedicTest() {
        Create("Pools")->AddComponent<PoolManager>();
        GameObject* row = world().CreateTemplate("LogRow");
        row->AddComponent<engine::RectTransform>();
        messages = Create("Log")->AddComponent<InGameLogManager>();
        messages->TextSample = row->AddComponent<engine::ui::Text>();

        players = Create("Players")->AddComponent<PlayerManager>();
        body = Create("Robot")->AddComponent<Player>();
        body->Health->Max = 100.0f;
        // Starting at 40 of 100 tells the outcomes apart: a used kit gives 100, an untouched
        // player stays at 40.
        body->Health->Current = 40.0f;
        players->Player = body;

        shop = Create("Shop")->AddComponent<ShopManager>();
        auto* item = Create("MedicineKit")->AddComponent<GameItemAmmo>();
        item->ID = MedicineID;
        item->Type = ItemsTypes::Medicine;
        // Zero does not stop a purchase: the first test goes from one kit to two with it.
        item->ShopVariables.MaxAmount = 0;

        GameObject* buttons = Create("Buttons");
        medic = buttons->AddComponent<UseMedic>();
        medic->MedicineGameItem = item;
        medic->t_MedicCount = Create("Count")->AddComponent<engine::ui::Text>();
        // The component sits on the very object it hides, so hiding the buttons deactivates its
        // own object too.
        medic->Buttons = buttons;
    }
    // The pause is global and would leak into the next test. The accepting test ends paused while
    // others do not, hence the check before resuming.
    ~UseMedicTest() override {
        if (GameplayUtils::OnPause()) {
            GameplayUtils::ResumeGame();
        }
    }

    InGameLogManager* messages = nullptr;
    PlayerManager* players = nullptr;
    Player* body = nullptr;
    ShopManager* shop = nullptr;
    UseMedic* medic = nullptr;
};

TEST_F(UseMedicTest, AKitHealsFullyAndFullHealthKeepsIt) {
    EXPECT_EQ(UseMedic::Instance(), nullptr) << "only from its first frame";
    shop->SetBIValue(MedicineID, 2);
    Step();
    EXPECT_EQ(UseMedic::Instance(), medic);
    EXPECT_EQ(medic->t_MedicCount->text(), "2");

    // The stock goes from 2 to 1, and the component, the shop's stored value and the label must
    // all agree on it.
    medic->Use();
    EXPECT_FLOAT_EQ(body->Health->Current, 100.0f);
    EXPECT_EQ(medic->MedicCount(), 1);
    EXPECT_EQ(shop->GetBIValue(MedicineID, false), 1);
    EXPECT_EQ(medic->t_MedicCount->text(), "1");
    EXPECT_TRUE(messages->MessageStack().empty());

    medic->Use();
    EXPECT_EQ(medic->MedicCount(), 1) << "a healthy player keeps the kit";
    ASSERT_EQ(messages->MessageStack().size(), 1u);
    EXPECT_EQ(messages->MessageStack()[0]->text(),
              InGameLogManager::Format(MessageType::Item, "You are healthy"));
    EXPECT_FALSE(GameplayUtils::OnPause());

    shop->Give(medic->MedicineGameItem.get(), false);
    EXPECT_EQ(medic->MedicCount(), 2) << "a purchase adds one";
    // Setting zero writes through to the shop, yet the item still counts as bought, so ownership
    // cannot be read from the count.
    medic->SetMedicCount(0);
    EXPECT_TRUE(shop->BoughtAlredy(medic->MedicineGameItem.get())) << "no kits left stays bought";
    EXPECT_EQ(shop->GetBIValue(MedicineID, false), 0);
}

// The stock is zero and no yes/no panel exists, so Use() can only warn once; pausing here would
// leave nothing to resume the game.
TEST_F(UseMedicTest, WithoutKitsOrADialogTheGameGoesOn) {
    Step();
    medic->Use();
    EXPECT_FALSE(GameplayUtils::OnPause()) << "no dialog could lift the pause";
    EXPECT_FLOAT_EQ(body->Health->Current, 40.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 1);
}

// Adds what the offer needs, with the pause and shop panels inactive at first so that finding them
// active proves they were opened.
class UseMedicOfferTest : public UseMedicTest {
protected:
    UseMedicOfferTest() {
        GameObject* dialogObject = Create("YesNo");
        dialog = dialogObject->AddComponent<UniversalYesNoPanel>();
        // The content is an object apart from the panel component, so hiding it leaves the dialog
        // itself active.
        GameObject* content = Create("Content");
        dialog->Content = content->AddComponent<engine::RectTransform>();
        content->SetActive(false);
        dialog->HeaderText = Create("Header")->AddComponent<engine::ui::Text>();
        dialog->MessageText = Create("Message")->AddComponent<engine::ui::Text>();

        GameObject* ui = Create("UI");
        hud = ui->AddComponent<UIGame>();
        GameObject* game = Create("Game");
        game->transform()->SetParent(ui->transform());
        hudPanels = game->AddComponent<MenuPanelManager>();
        GameObject* main = Create("Main");
        main->transform()->SetParent(game->transform());
        hudPanels->currentPanelAnimator = main->AddComponent<engine::Animator>();
        GameObject* pause = Create("PausePanel");
        pause->transform()->SetParent(game->transform());
        hud->PausePanel = pause->AddComponent<engine::Animator>();
        pausePanels = pause->AddComponent<MenuPanelManager>();
        pause->SetActive(false);
        GameObject* shopPanel = Create("ShopPanel");
        hud->ShopPanel = shopPanel->AddComponent<engine::Animator>();
        shop->Links.Categories = Create("Categories");
        shop->Links.Categories->transform()->SetParent(shopPanel->transform());
        shopPanel->SetActive(false);

        medic->UI = ui;
        // This field takes the object that carries the panel manager, not the component.
        medic->MenuPanelManager = game;
        medic->PausePanel = pause;
        medic->ShopCategory = Create("Consumables")->AddComponent<ShopCategory>();
        medic->MedicineItem = Create("MedicineEntry")->AddComponent<ShopItem>();
        // The first frame must pass before Use(), since the instance is not registered until then.
        Step();
        medic->Use();
    }

    UniversalYesNoPanel* dialog = nullptr;
    UIGame* hud = nullptr;
    MenuPanelManager* hudPanels = nullptr;
    MenuPanelManager* pausePanels = nullptr;
};

TEST_F(UseMedicOfferTest, WithoutKitsTheOfferPausesAndRefusingResumes) {
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->Content->gameObject()->activeSelf());
    EXPECT_EQ(dialog->HeaderText->text(), "购买物品？");
    EXPECT_EQ(dialog->MessageText->text(), "你没有医疗包了，想要买一个吗？");
    EXPECT_FLOAT_EQ(body->Health->Current, 40.0f);

    // Refusing undoes the pause and hides the dialog, and it must leave the shop closed and the
    // buttons in place.
    dialog->NoClick();
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FALSE(dialog->Content->gameObject()->activeSelf());
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(medic->Buttons->activeSelf());
}

TEST_F(UseMedicOfferTest, AcceptingOpensTheShopOnTheMedicineEntry) {
    dialog->YesClick();
    EXPECT_TRUE(GameplayUtils::OnPause()) << "the shop is used paused";
    // Two managers are switched in a chain: the HUD's one moves to the pause panel, and the pause
    // panel's own one moves to the shop.
    EXPECT_EQ(hudPanels->currentPanelAnimator.get(), hud->PausePanel.get());
    EXPECT_TRUE(medic->PausePanel->activeSelf());
    EXPECT_EQ(pausePanels->currentPanelAnimator.get(), hud->ShopPanel.get());
    EXPECT_TRUE(hud->ShopPanel->gameObject()->activeSelf());
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(shop->CurrentCategory(), medic->ShopCategory.get());
    EXPECT_EQ(shop->SelectedItem(), medic->MedicineItem.get());
    EXPECT_FALSE(medic->Buttons->activeSelf());
}

} // namespace

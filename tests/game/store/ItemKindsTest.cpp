/*
 * Checks what the separate kinds of store item do when registered, bought, switched on or switched
 * off. The fixture creates an ItemsManager and hangs the items under its object; tests then either
 * run its Init or call an item directly. Effects are read where they land: on the player's
 * animation controller and body, on buttons, or in static fields of the weapon and shield classes.
 * Those static values outlast a test, so the tests that depend on them set them first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/AnimationController.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PowerShield.h"
#include "game/missions/BuyGameItemTask.h"
#include "game/quests/ReachPointTask.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/store/GameItemFly.h"
#include "game/store/GameItemPowerShield.h"
#include "game/store/GameItemRope.h"
#include "game/store/StoreItemHooks.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/Weapon.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using MoveState = Player::MoveState;

// Installs the store's item hooks for the length of a test and removes them afterwards, so that
// later tests do not run with them. The player is not built here, since several tests do without
// one; those that need it call ThePlayer first.
class ItemKindsTest : public testing_support::SceneFixture {
protected:
    ItemKindsTest() {
        engine::PlayerPrefs::Reset();
        StoreItemHooks::Install();
        engine::World::ConstructionScope scope(world());
        root = Create("ItemsManager");
        items = root->AddComponent<ItemsManager>();
    }
    ~ItemKindsTest() override {
        ItemHooks::Install(nullptr);
        engine::PlayerPrefs::Reset();
    }

    // Creates an item of the wanted kind below the manager's object and gives it its ID. This
    // parent link is all the fixture does to connect item and manager, so an item created
    // elsewhere would not be tied to it. Further fields are left to the test, which must set them
    // before Init if registration reads them.
    template <class T> T* Item(int id) {
        GameObject* object = Create("Item");
        object->transform()->SetParent(root->transform(), false);
        auto* item = object->AddComponent<T>();
        item->ID = id;
        return item;
    }

    // The player with its animation controller and a button for the switches.
    void ThePlayer() {
        engine::World::ConstructionScope scope(world());
        auto* players = Create("Players")->AddComponent<PlayerManager>();
        GameObject* robot = Create("Robot");
        body = robot->AddComponent<Player>();
        animation = robot->AddComponent<AnimationController>();
        // Items reach the player through the manager, so both the body and its animation
        // controller have to be entered here.
        players->Player = body;
        players->AnimationController = animation;
        button = Create("Button");
        // Hidden at first, so that a visible button proves that an item switched it on.
        button->SetActive(false);
    }

    GameObject* root = nullptr;
    ItemsManager* items = nullptr;
    Player* body = nullptr;
    AnimationController* animation = nullptr;
    GameObject* button = nullptr;
};

// Damage 50 and 400, delays 0, 0.5 and 0.2: the bars scale by 300 (the limit) and 0.2.
TEST_F(ItemKindsTest, TheWeaponItemsKeepTheCappedLargestDamageAndSmallestPositiveDelay) {
    // Both figures are static and accumulate over items, so values from an earlier test would
    // distort the result.
    GameItemWeapon::maxDamage = 0.0f;
    GameItemWeapon::minAttackDelay = 0.0f;
    struct Stats {
        float damage;
        float delay;
    };
    // The first weapon gives damage 50, and its delay of 0 does not count. The second would raise
    // the damage to 400 but is capped at 300, and brings the delay 0.5. The third lowers the delay
    // to 0.2 and leaves the damage alone.
    for (const Stats stats : {Stats{50.0f, 0.0f}, Stats{400.0f, 0.5f}, Stats{10.0f, 0.2f}}) {
        auto* weapon = Create("Gun")->AddComponent<Weapon>();
        weapon->Damage = stats.damage;
        weapon->AttackDelay = stats.delay;
        Item<GameItemWeapon>(100 + static_cast<int>(stats.damage))->Weapon = weapon;
    }
    Item<GameItemWeapon>(999); // no weapon: nothing read
    items->Init();
    EXPECT_FLOAT_EQ(GameItemWeapon::maxDamage, 300.0f);
    EXPECT_FLOAT_EQ(GameItemWeapon::minAttackDelay, 0.2f);
}

TEST_F(ItemKindsTest, BonusesAreBuyableWithinTheMoneyCapAboveTheVipLevelAndSlotsAlways) {
    auto* values = Create("Values")->AddComponent<PlayerInfoManager>();
    const int cap = values->GetMaxValue(PlayerInfoType::Money);
    auto* money = Item<GameItemBonus>(901);
    money->BonusType = BonusTypes::Money;
    money->BonusValue = 1000;
    // With 1000 below the cap the bonus fills it exactly and is allowed; with 999 below, it would
    // end one over and is refused.
    PlayerInfoManager::SetMoney(cap - 1000);
    EXPECT_TRUE(money->CanBeBought());
    PlayerInfoManager::SetMoney(cap - 999);
    EXPECT_FALSE(money->CanBeBought());

    auto* vip = Item<GameItemBonus>(903);
    vip->BonusType = BonusTypes::VIP;
    // A VIP bonus must lie above the player's level: 2 is no gain at level 2, but is one at level
    // 1.
    vip->BonusValue = 2;
    PlayerInfoManager::SetVipLevel(2);
    EXPECT_FALSE(vip->CanBeBought());
    PlayerInfoManager::SetVipLevel(1);
    EXPECT_TRUE(vip->CanBeBought());

    auto* slot = Item<GameItemBonus>(301);
    // No value and no player state is set for the slot, as its purchase does not depend on them.
    slot->BonusType = BonusTypes::WeaponSlot;
    EXPECT_TRUE(slot->CanBeBought());
}

TEST_F(ItemKindsTest, FlightWithTheBlastFlagSwitchesOnlyThatFlagAndResetsTheBodyWhenOff) {
    ThePlayer();
    auto* fly = Item<GameItemFly>(402);
    fly->FlyButton = button;
    // This flag turns the item into blast protection during flight, so neither flight itself nor
    // its button may be switched on.
    fly->ExplosionInvulnerInFly = true;
    fly->Enable();
    EXPECT_TRUE(animation->RDExpInvulOnFly);
    EXPECT_FALSE(animation->RDCollInvulOnFly);
    EXPECT_FALSE(animation->UseSuperFly);
    EXPECT_FALSE(button->activeSelf());

    // A pressed jump and a flying move state are planted so that the resets done by Disable become
    // visible.
    animation->input.jump = true;
    body->defMoveState = MoveState::Fly;
    fly->Disable();
    EXPECT_FALSE(animation->RDExpInvulOnFly);
    EXPECT_FALSE(animation->input.jump) << "the animation controller reset";
    EXPECT_EQ(body->defMoveState, MoveState::Default) << "the move state reset";
}

TEST_F(ItemKindsTest, PlainFlightShowsItsButtonAndTheRopeInFlightSetsOnlyThatFlag) {
    ThePlayer();
    auto* fly = Item<GameItemFly>(402);
    fly->FlyButton = button;
    fly->Enable();
    EXPECT_TRUE(animation->UseSuperFly);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(fly->GetAbilityType(), AbilityType::Active);

    // The rope has its own hidden button, because the flight button is already showing and could
    // not reveal a wrong switch.
    GameObject* ropeButton = Create("RopeButton");
    ropeButton->SetActive(false);
    auto* rope = Item<GameItemRope>(403);
    rope->ShotRopeButton = ropeButton;
    // With this flag the item permits the rope during flight only; the ordinary rope and its
    // button stay off.
    rope->UseInFly = true;
    rope->Enable();
    EXPECT_TRUE(animation->UseRopeWhileFlying);
    EXPECT_FALSE(animation->useRope);
    EXPECT_FALSE(ropeButton->activeSelf());
    rope->Disable();
    EXPECT_FALSE(animation->UseRopeWhileFlying);
}

TEST_F(ItemKindsTest, TheShieldKnowsItsItemWhenOnAndIsWholeAgainWhenBought) {
    ThePlayer();
    auto* shieldItem = Item<GameItemPowerShield>(405);
    // The ID is static, so it is cleared first to make sure that the 405 comes from Enable.
    PowerShield::ID = 0;
    shieldItem->Enable();
    EXPECT_EQ(PowerShield::ID, 405);
    // A damaged shield, at a quarter of its health, lets the purchase show that it restores the
    // full proportion.
    PowerShield::currentProportionOfHealth = 0.25f;
    shieldItem->OnBuy();
    EXPECT_FLOAT_EQ(PowerShield::currentProportionOfHealth, 1.0f);
}

TEST_F(ItemKindsTest, AMedicineItemGetsItsContainerAtRegistration) {
    {
        // The shop and the ammo manager have to exist before Init, which links the item to its
        // container.
        engine::World::ConstructionScope scope(world());
        Create("Shop")->AddComponent<ShopManager>();
        Create("AmmoManager")->AddComponent<AmmoManager>();
    }
    auto* medicine = Item<GameItemAmmo>(500);
    // Both the item type and the ammo type are set before registration, since the container is
    // looked up by the ammo type afterwards and must point back to this item.
    medicine->Type = ItemsTypes::Medicine;
    medicine->AmmoType = AmmoTypes::医疗包;
    items->Init();
    JointAmmoContainer* container = AmmoManager::Instance()->GetContainer(AmmoTypes::医疗包);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GameItemAmmo, medicine);
}

// The shop guide learns a buy task's item from the store; other tasks buy nothing.
TEST_F(ItemKindsTest, TheGuideReadsTheItemOfABuyTaskOnly) {
    Game::GlobalComponent::Qwest::BuyGameItemTask buy;
    buy.ItemID = 701;
    Game::GlobalComponent::Qwest::ReachPointTask reach;
    int itemID = 0;
    EXPECT_TRUE(ItemHooks::Get().BuyTaskItemID(buy, itemID));
    EXPECT_EQ(itemID, 701);
    // Cleared so that the 701 from the first call cannot be mistaken for an answer; a refused task
    // must leave the variable untouched.
    itemID = 0;
    EXPECT_FALSE(ItemHooks::Get().BuyTaskItemID(reach, itemID));
    EXPECT_EQ(itemID, 0);
}

} // namespace

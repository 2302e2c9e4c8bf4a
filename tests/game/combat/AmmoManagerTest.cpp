/*
 * Checks the ammo reserve shared by weapons: one container per ammo type, backed by a bought count
 * that the shop stores under the item's ID. A container starts with a provisional count and takes
 * the stored one when a stock call first needs it. Adding ammo writes the new total back to the
 * shop and refreshes the HUD text only if the gun in hand uses that type. The tests compare three
 * places: the container's count, the shop's value and the text.
 */
#include "game/weapons/AmmoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/ShopManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponHooks.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;

// The player's holder is the test's, and its owner counts as the player.
class HolderHooks : public WeaponHooks {
public:
    // Keeps a plain pointer without owning the holder, so the hooks must be taken out before the
    // scene goes, which the fixture's destructor does.
    explicit HolderHooks(WeaponController* holder) : holder(holder) {}
    [[nodiscard]] WeaponController* PlayerWeaponController() const override { return holder; }
    [[nodiscard]] bool IsPlayer(const HitEntity*) const override { return true; }
    WeaponController* holder;
};

class AmmoManagerTest : public testing_support::SceneFixture {
protected:
    AmmoManagerTest() {
        // Bought counts are kept in the preferences, which outlast a scene, so they are wiped
        // before and after each test.
        engine::PlayerPrefs::Reset();
        // Holds back the components' set-up until the constructor ends, so that they start with
        // the fields assigned below already in place.
        engine::World::ConstructionScope scope(world());
        shop = Create("Shop")->AddComponent<ShopManager>();
        stock = Create("AmmoManager")->AddComponent<AmmoManager>();
        holder = Create("Holder")->AddComponent<WeaponController>();
        holder->AmmoText = Create("AmmoText")->AddComponent<engine::ui::Text>();
        gun = Create("Gun")->AddComponent<RangedWeapon>();
        // The gun in hand uses mm9, so in these tests a change to mm9 should refresh the text and
        // a change to cal12 should not.
        gun->AmmoType = AmmoTypes::mm9;
        holder->currentWeapon = gun;
        WeaponHooks::Install(std::make_unique<HolderHooks>(holder));
    }
    ~AmmoManagerTest() override {
        WeaponHooks::Install(nullptr);
        engine::PlayerPrefs::Reset();
    }

    GameItemAmmo* Rounds(int id, AmmoTypes type, int perStack) {
        auto* item = Create("Item")->AddComponent<GameItemAmmo>();
        item->ID = id;
        item->AmmoType = type;
        item->ShopVariables.PerStackAmount = perStack;
        return item;
    }
    // Stands for a container put under the manager by hand. It is not registered anywhere, so the
    // manager has to find it among its children at a stock call.
    JointAmmoContainer* Place(GameItemAmmo* item) {
        GameObject* object = Create("Placed");
        object->transform()->SetParent(stock->transform(), false);
        auto* container = object->AddComponent<JointAmmoContainer>();
        container->GameItemAmmo = item;
        return container;
    }
    // The HUD's text marked, to see whether a call refreshes it.
    void MarkText() { holder->AmmoText->SetText("-"); }
    // Works only after MarkText; a text other than the mark means that the call rewrote it.
    bool Refreshed() const { return holder->AmmoText->text() != "-"; }

    ShopManager* shop = nullptr;
    AmmoManager* stock = nullptr;
    WeaponController* holder = nullptr;
    RangedWeapon* gun = nullptr;
};

TEST_F(AmmoManagerTest, TwoItemsOfOneTypeShareOneContainer) {
    GameItemAmmo* first = Rounds(201, AmmoTypes::mm9, 60);
    GameItemAmmo* second = Rounds(209, AmmoTypes::mm9, 30);
    stock->CreateContainer(first);
    stock->CreateContainer(second);
    ASSERT_EQ(stock->ammoContainers.size(), 1u);
    // The first item keeps the container. The second has the same type but another ID and stack
    // size, and changes nothing.
    EXPECT_EQ(stock->GetContainer(AmmoTypes::mm9)->GameItemAmmo, first);
    EXPECT_EQ(stock->GetContainer(AmmoTypes::mm9)->gameObject()->name(), "mm9");
    EXPECT_EQ(stock->GetContainer(AmmoTypes::cal12), nullptr);
}

TEST_F(AmmoManagerTest, APlacedContainerReadsItsBoughtCountAtTheFirstStockCall) {
    shop->SetBIValue(201, 40);
    JointAmmoContainer* placed = Place(Rounds(201, AmmoTypes::mm9, 60));
    // Still 0 although 40 is stored: placing a container reads nothing, and the GetContainer call
    // below does the reading.
    EXPECT_EQ(placed->AmmoCount(), 0);
    EXPECT_EQ(stock->GetContainer(AmmoTypes::mm9), placed);
    EXPECT_EQ(placed->AmmoCount(), 40);
}

// One stack until its count is read; read before a weapon takes it, so that a reload's save
// never writes that stack over the stored reserve.
TEST_F(AmmoManagerTest, AMadeContainerHoldsAStackUntilReadAndNeverSavesItOverTheReserve) {
    shop->SetBIValue(205, 100);
    stock->CreateContainer(Rounds(205, AmmoTypes::cal12, 24));
    ASSERT_EQ(stock->ammoContainers.size(), 1u);
    // Taken straight from the list, because GetContainer would read the stored count and hide the
    // provisional one.
    JointAmmoContainer* made = stock->ammoContainers[0].get();
    EXPECT_EQ(made->AmmoCount(), 24) << "one stack";
    EXPECT_EQ(stock->GetContainer(AmmoTypes::cal12), made);
    EXPECT_EQ(made->AmmoCount(), 100) << "read before it is handed out";
    // Saving now writes back the 100 just read. Had the count still been the stack of 24, the save
    // would have cut the reserve to 24.
    made->SaveAmmo();
    EXPECT_EQ(shop->GetBIValue(205, false), 100);

    stock->CreateContainer(Rounds(208, AmmoTypes::高压电池, 3));
    JointAmmoContainer* other = stock->ammoContainers[1].get();
    shop->SetBIValue(208, 9);
    // The stored value changed to 9, but the container keeps its stack of 3 until UpdateAmmo reads
    // the value for that type.
    EXPECT_EQ(other->AmmoCount(), 3);
    stock->UpdateAmmo(AmmoTypes::高压电池);
    EXPECT_EQ(other->AmmoCount(), 9);
}

TEST_F(AmmoManagerTest, APickUpAddsAStackStoredAtOnceAndRefreshesOnlyTheGunOfItsType) {
    shop->SetBIValue(201, 40);
    shop->SetBIValue(205, 10);
    Place(Rounds(201, AmmoTypes::mm9, 60));
    Place(Rounds(205, AmmoTypes::cal12, 24));

    MarkText();
    stock->AddAmmo(AmmoTypes::mm9);
    // The stored 40 is read first and one stack of 60 is added to it; for cal12 below it is 10 +
    // 24 = 34.
    EXPECT_EQ(stock->GetContainer(AmmoTypes::mm9)->AmmoCount(), 100);
    EXPECT_EQ(shop->GetBIValue(201, false), 100) << "stored at once";
    EXPECT_TRUE(Refreshed()) << "the gun in hand uses it";

    MarkText();
    stock->AddAmmo(AmmoTypes::cal12);
    EXPECT_EQ(shop->GetBIValue(205, false), 34);
    EXPECT_FALSE(Refreshed()) << "another type";

    MarkText();
    stock->AddAmmo(AmmoTypes::None);
    EXPECT_FALSE(Refreshed());
}

TEST_F(AmmoManagerTest, APickUpWithoutAContainerOnlyRefreshesTheGunOfItsType) {
    MarkText();
    stock->AddAmmo(AmmoTypes::mm9);
    EXPECT_TRUE(Refreshed());
    // With no container there is no item ID to store under and no stack size to add, so the
    // reserve stays at 0 even though the text was refreshed.
    EXPECT_EQ(shop->GetBIValue(201, false), 0);
    MarkText();
    stock->AddAmmo(AmmoTypes::cal12);
    EXPECT_FALSE(Refreshed());
}

TEST_F(AmmoManagerTest, AddContainerAddsAStackToTheItemsContainerElseMakesOne) {
    GameItemAmmo* rounds = Rounds(201, AmmoTypes::mm9, 60);
    shop->SetBIValue(201, 5);
    stock->AddContainer(rounds);
    ASSERT_EQ(stock->ammoContainers.size(), 1u);
    stock->AddContainer(rounds);
    // The first call only makes the container, with a provisional 60. The second replaces that
    // with the stored 5 and then adds a stack: 5 + 60 = 65, not 120.
    EXPECT_EQ(stock->GetContainer(AmmoTypes::mm9)->AmmoCount(), 65) << "read, then one stack";
}

} // namespace

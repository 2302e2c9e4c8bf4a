#include "content/Content.h"
#include "content/scenes/Items.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItem.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "tests/support/SceneFixture.h"

#include <set>
#include <string>

namespace {

using engine::GameObject;

class ShopContentTest : public testing_support::SceneFixture {
protected:
    ShopContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        content::RegisterContent(world());
    }
    ~ShopContentTest() override {
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    void LoadGame() {
        world().LoadScene("Game");
        Step();
        items = ItemsManager::Instance();
        ASSERT_NE(items, nullptr);
    }

    ItemsManager* items = nullptr;
};

// A colliding ID would fall back to an object's instance ID and lose its saved state.
TEST_F(ShopContentTest, EveryItemKeepsItsOwnNonZeroIdAndSitsUnderACategory) {
    LoadGame();
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    std::vector<GameItem*> all =
        items->gameObject()->GetComponentsInChildren<GameItem>(/*includeInactive=*/true);
    std::set<int> ids;
    for (GameItem* item : all) {
        EXPECT_NE(item->ID, 0) << item->name();
        EXPECT_TRUE(ids.insert(item->ID).second) << "taken twice: " << item->ID;
        EXPECT_EQ(items->GetItem(item->ID), item) << item->name();
        if (!item->ShopVariables.isDivision) {
            const GameItem* header = item->transform()->parent()->GetComponent<GameItem>();
            ASSERT_NE(header, nullptr) << item->name();
            EXPECT_TRUE(header->ShopVariables.isDivision) << item->name();
        }
    }
    EXPECT_EQ(items->Items.size(), all.size());
    for (const int id : {content::scenes::GlockItemID, content::scenes::Mm9ItemID,
                         content::scenes::MedicineItemID, content::scenes::WeaponSlotItemID}) {
        EXPECT_NE(items->GetItem(id), nullptr) << id;
    }
}

// Every registered ammunition type has its container placed under the stock, so that none is
// made with one stack in place of the bought reserve.
TEST_F(ShopContentTest, EveryAmmunitionTypeHasAPlacedContainerThatReadsTheBoughtReserve) {
    BaseProfile::StoreArray<int>({content::scenes::Mm9ItemID}, "BoughtItemsKeys");
    BaseProfile::StoreArray<int>({150}, "BoughtItemsValues");
    LoadGame();
    GameObject* stockObject = GameObject::Find(content::scenes::AmmoManagerObject);
    ASSERT_NE(stockObject, nullptr);
    const int placed = stockObject->transform()->childCount();
    std::set<AmmoTypes> types;
    for (const auto& [id, item] : items->Items) {
        if (const auto* ammo = dynamic_cast<const GameItemAmmo*>(item.get())) {
            types.insert(ammo->AmmoType);
            JointAmmoContainer* container = AmmoManager::Instance()->GetContainer(ammo->AmmoType);
            ASSERT_NE(container, nullptr) << id;
            EXPECT_EQ(container->transform()->parent()->gameObject(), stockObject);
        }
    }
    EXPECT_EQ(static_cast<int>(types.size()), placed) << "one a type, none made";
    EXPECT_EQ(stockObject->transform()->childCount(), placed);
    EXPECT_EQ(AmmoManager::Instance()->GetContainer(AmmoTypes::mm9)->AmmoCount(), 150);
}

} // namespace

/*
 * Tests the item registry, which collects the items below its object by ID, and the match tests
 * that item kinds use to recognise their contents. Items are hung under the registry's object
 * first and Init is called afterwards, as it takes in what the hierarchy holds at that moment.
 * Hierarchy order matters twice: it is the order of the registry, and it decides who keeps an ID
 * that two items claim. Look-ups through GetItem then go by the ID an item has after Init, which
 * may differ from the one it was given.
 */
#include "game/shop/ItemsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/shop/GameItem.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemPack.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/TestItemSystem.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::GameObject;

// Far above the instance IDs of a test's few objects.
constexpr int EditorID = 700007;

// An item that counts its Init.
class CountedItem : public GameItem {
public:
    // Replaces the base Init with a counter, so a test can see whether the registry initialised an
    // item, and how often.
    void Init() override { ++inits; }
    int inits = 0;
};

class ItemsManagerTest : public testing_support::SceneFixture {
protected:
    ItemsManagerTest() {
        engine::World::ConstructionScope scope(world());
        root = Create("ItemsManager");
        items = root->AddComponent<ItemsManager>();
    }

    // Makes an item under the given parent, last among its children, so the order of calls is the
    // hierarchy order. The object and the shop entry share one name, and log lines can be matched
    // by it.
    template <class T = CountedItem> T* Item(const char* name, int id, GameObject* parent) {
        GameObject* object = Create(name);
        object->transform()->SetParent(parent->transform(), false);
        auto* item = object->AddComponent<T>();
        item->ID = id;
        item->ShopVariables.Name = name;
        return item;
    }

    GameObject* root = nullptr;
    ItemsManager* items = nullptr;
};

TEST_F(ItemsManagerTest, ATakenIdFallsBackToTheObjectsInstanceIdAndBothAreFound) {
    auto* first = Item("First", EditorID, root);
    auto* second = Item("Second", EditorID, root);
    items->Init();
    EXPECT_EQ(first->ID, EditorID);
    // Init writes the fallback into the item itself. The second item's ID is no longer EditorID,
    // and the look-up below has to use the new value.
    EXPECT_EQ(second->ID, second->gameObject()->GetInstanceID());
    EXPECT_EQ(items->GetItem(EditorID), first);
    EXPECT_EQ(items->GetItem(second->ID), second);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ItemsManagerTest, AnItemWhoseFallbackIsTakenTooIsLeftOutWithAnErrorButStillInitialised) {
    auto* first = Item("First", EditorID, root);
    auto* clash = Item("Clash", EditorID, root);
    // Holds the ID the clash falls back to.
    auto* holder = Item("Holder", clash->gameObject()->GetInstanceID(), root);
    // The holder must come first in the hierarchy to take that ID before the clash.
    holder->transform()->SetSiblingIndex(0);
    items->Init();
    EXPECT_EQ(items->GetItem(holder->ID), holder);
    EXPECT_EQ(items->GetItem(EditorID), first);
    EXPECT_EQ(items->Items.size(), 2u) << "the clash left out";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Clash не добавлен. Предмет с таким ID уже сеществует."));
    EXPECT_EQ(clash->inits, 1) << "still initialised";
}

TEST_F(ItemsManagerTest, NoneAndUnknownIdsGiveNone) {
    Item("First", 7, root);
    items->Init();
    // Zero, an unused ID and a negative one give null rather than an error or a new entry.
    EXPECT_EQ(items->GetItem(0), nullptr);
    EXPECT_EQ(items->GetItem(12345), nullptr);
    EXPECT_EQ(items->GetItem(-1), nullptr);
}

TEST_F(ItemsManagerTest, OnlyActiveChildrenRegisterInHierarchyOrderWithTheRegistrysOwnObject) {
    auto* own = root->AddComponent<CountedItem>();
    own->ID = 1;
    GameObject* category = Create("Category");
    category->transform()->SetParent(root->transform(), false);
    Item("B", 3, category);
    Item("A", 2, category);
    auto* hidden = Item("Hidden", 4, root);
    hidden->gameObject()->SetActive(false);
    Item("Last", 5, root);
    items->Init();
    std::vector<int> order;
    for (const auto& [id, item] : items->Items) {
        order.push_back(id);
    }
    // The walk goes depth first: the registry's own item 1, then 3 and 2 inside the category, then
    // 5. Having 3 before 2 shows that the registry keeps the order of registration and does not
    // sort by ID. The inactive item 4 is neither registered nor initialised.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 5}));
    EXPECT_EQ(hidden->inits, 0);
    // A repeated Init must not initialise the items again.
    items->Init();
    EXPECT_EQ(own->inits, 1) << "once";
}

TEST_F(ItemsManagerTest, TheMatchTestsCompareWhatEachKindHolds) {
    auto* money = Item<GameItemBonus>("Money", 901, root);
    money->BonusType = BonusTypes::Money;
    money->BonusValue = 500;
    // The arguments are compared by position: first the kind of bonus, then optionally its value.
    // A bonus of 500 matches the kind alone or the kind with 500, but not 400, a surplus third
    // argument or an empty list.
    EXPECT_TRUE(money->SameParametrWithOther({BonusTypes::Money}));
    EXPECT_TRUE(money->SameParametrWithOther({BonusTypes::Money, 500}));
    EXPECT_FALSE(money->SameParametrWithOther({BonusTypes::Money, 400}));
    EXPECT_FALSE(money->SameParametrWithOther({BonusTypes::VIP}));
    EXPECT_FALSE(money->SameParametrWithOther({BonusTypes::Money, 500, 1}));
    EXPECT_FALSE(money->SameParametrWithOther({}));

    // An empty list matches an ability, unlike the bonus above.
    EXPECT_TRUE(Item<GameItemAbility>("Fly", 402, root)->SameParametrWithOther({}));
    EXPECT_FALSE(Item<GameItem>("Plain", 1, root)->SameParametrWithOther({1}));

    auto* pack = Item<GameItemPack>("Pack", 961, root);
    pack->PackedItems = {money};
    const std::vector<engine::Ptr<GameItem>> copy = pack->PackedItems;
    // A pack is matched by the address of its list, not by the contents. as_const gives this
    // pointer the same type as the one to the copy below, so identity is the only difference
    // between the two calls.
    EXPECT_TRUE(pack->SameParametrWithOther({&std::as_const(pack->PackedItems)}));
    EXPECT_FALSE(pack->SameParametrWithOther({&copy})) << "an equal copy is not its list";

    auto* rounds = Item<GameItemAmmo>("Rounds", 201, root);
    rounds->AmmoType = AmmoTypes::mm9;
    EXPECT_TRUE(rounds->SameParametrWithOther({AmmoTypes::mm9}));
    EXPECT_FALSE(rounds->SameParametrWithOther({AmmoTypes::cal12}));

    auto* weapon = Item<GameItemWeapon>("Gun", 111, root);
    // Held as a plain engine::Object pointer, so the weapon is given an object of the right
    // general type that is simply not its own; the 7 below is the case of a wrong type.
    engine::Object* other = Create("Other");
    EXPECT_FALSE(weapon->SameParametrWithOther({other}));
    EXPECT_FALSE(weapon->SameParametrWithOther({7})) << "not an object";
}

// The debugging switches each run once: the count and a line an item, then an empty registry.
TEST_F(ItemsManagerTest, TheDebuggingSwitchesListAndEmptyTheRegistry) {
    Item("Helmet", 701, root);
    Item("Glasses", 702, root);
    items->Init();
    auto* debug = root->AddComponent<TestItemSystem>();
    debug->ShowItems = true;
    Step();
    // The switch turns itself off after its run, so the list is written once and not on each
    // frame.
    EXPECT_FALSE(debug->ShowItems);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "name Helmet ID 701"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "name Glasses ID 702"));
    // The item lines contain a 0 themselves, in 701 and 702, and could satisfy the check for the
    // count of 0 after emptying.
    log().Clear();
    debug->ClearItems = true;
    Step();
    EXPECT_TRUE(items->Items.empty());
    EXPECT_EQ(items->GetItem(701), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "0"));
}

} // namespace

/*
 * These tests check what equipping an item does to the stored loadout, the player's bodies, the
 * ability table, the player's values and the quest event hub. Most go through
 * StuffManager::EquipItem, and the ability tests also call PlayerAbilityManager directly. The
 * fixture builds the managers and two bodies, the normal one and the ragdoll, whose placeholders
 * and renderers show what is worn. Results are read from the current loadout and, where saving
 * matters, from the loadout loaded again from storage. Items come first, then items->Init(), and
 * the ability table is loaded only after that.
 */
#include "game/store/StuffManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/IEvent.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/GameItemAccessory.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemClothes.h"
#include "game/shop/GameItemPack.h"
#include "game/shop/GameItemVehicle.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/shop/StuffHelper.h"
#include "game/store/GameItemPowerUp.h"
#include "game/store/PlayerAbilityManager.h"
#include "game/store/StoreItemHooks.h"
#include "game/store/SuperPowerDialogPanel.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Game::Shop::Loadout;

// An ability that records its switches.
class RecordedAbility : public GameItemAbility {
public:
    // Written with the ID, so a test can check the order of switches across several abilities in
    // one list.
    void Enable() override { calls->push_back("on " + std::to_string(ID)); }
    void Disable() override { calls->push_back("off " + std::to_string(ID)); }
    // Points to the fixture's list and must be set before the ability is switched; Ability() does
    // this right after creating it.
    std::vector<std::string>* calls = nullptr;
};

// The loadout and the ability table are static, so both constructor and destructor reset shared
// state to keep one test's items out of the next.
class StuffManagerTest : public testing_support::SceneFixture {
protected:
    StuffManagerTest() {
        engine::PlayerPrefs::Reset();
        PlayerStoreProfile::ClearLoadout();
        StoreItemHooks::Install();
        // No dialog slots by default; a test that needs abilities in slots sets the number through
        // LoadAbilities().
        PlayerAbilityManager::numberOfPanels = 0;
        {
            engine::World::ConstructionScope scope(world());
            root = Create("ItemsManager");
            items = root->AddComponent<ItemsManager>();
            shop = Create("Shop")->AddComponent<ShopManager>();
            players = Create("Players")->AddComponent<PlayerManager>();
            stuff = Create("StuffManager")->AddComponent<StuffManager>();
        }
        players->DefaultStuffHelper = Body("Robot");
        // A second, separate body, so a test can tell whether a change was drawn on both or only
        // on the first.
        players->DefaultRagdollStuffHelper = Body("Ragdoll");
    }
    // Runs before the base fixture goes, so the static ability table is emptied before the
    // abilities of this scene disappear.
    ~StuffManagerTest() override {
        ItemHooks::Install(nullptr);
        PlayerStoreProfile::ClearLoadout();
        PlayerAbilityManager::allAbility.clear();
        PlayerAbilityManager::loaded = false;
        engine::PlayerPrefs::Reset();
    }

    // A body with its hat and glass placeholders and its body and arms renderers.
    StuffHelper* Body(const char* name) {
        GameObject* body = Create(name);
        auto* helper = body->AddComponent<StuffHelper>();
        // Hangs a new object under the body. Placeholders are used as bare transforms whose
        // children are the worn models, while the renderers get a component of their own.
        const auto child = [&](const char* childName) {
            GameObject* object = Create(childName);
            object->transform()->SetParent(body->transform(), false);
            return object;
        };
        helper->HatPlaceholder = child("HatPlaceholder")->transform();
        helper->GlassPlaceholder = child("GlassPlaceholder")->transform();
        helper->LeftBraceletPlaceholder = child("LeftBraceletPlaceholder")->transform();
        helper->RightBraceletPlaceholder = child("RightBraceletPlaceholder")->transform();
        helper->SlotRenderers.BodyRenderer =
            child("BodyRenderer")->AddComponent<engine::SkinnedMeshRenderer>();
        helper->SlotRenderers.ArmsRenderer =
            child("ArmsRenderer")->AddComponent<engine::SkinnedMeshRenderer>();
        helper->SlotRenderers.ExternalBodyRenderer =
            child("ExternalBodyRenderer")->AddComponent<engine::SkinnedMeshRenderer>();
        return helper;
    }

    // Puts the item under the ItemsManager object. The type is set apart from the class, which
    // lets one test pair a plain GameItem with types it does not fit.
    template <class T> T* Item(int id, ItemsTypes type) {
        GameObject* object = Create("Item" + std::to_string(id));
        object->transform()->SetParent(root->transform(), false);
        auto* item = object->AddComponent<T>();
        item->ID = id;
        item->Type = type;
        return item;
    }
    // The order of the slots matters: an item that takes several is drawn at the first and only
    // recorded in the others.
    GameItemAccessory* Accessory(int id, std::vector<SkinSlot> slots) {
        auto* item = Item<GameItemAccessory>(id, ItemsTypes::Accessory);
        item->OccupiedSlots = std::move(slots);
        // The model is a template, so the fixture itself adds nothing to the bodies; a child under
        // a placeholder shows that the item was put on.
        item->ModelPrefab = world().CreateTemplate("Model" + std::to_string(id));
        return item;
    }
    RecordedAbility* Ability(int id) {
        auto* item = Item<RecordedAbility>(id, ItemsTypes::Ability);
        item->calls = &calls;
        return item;
    }
    // The ability table as the shop's start-up fills it, with that many dialog slots.
    void LoadAbilities(int panels) {
        // Has to be set before the table is loaded, since it limits how many positions of each
        // stored list are read.
        PlayerAbilityManager::numberOfPanels = panels;
        PlayerAbilityManager::InitFields();
        PlayerAbilityManager::LoadAbilities();
    }
    // Counts the models hanging at the slot's placeholder: 0 means bare, and more than 1 would
    // mean an old model was left behind.
    static int Worn(StuffHelper* helper, SkinSlot slot) {
        return helper->GetPlaceholder(slot)->childCount();
    }
    // Reads the ID recorded for a slot in the current loadout, where 0 stands for empty. Looking
    // it up with at() makes a missing key fail instead of passing for an empty slot.
    static int Skin(const char* key) { return PlayerStoreProfile::CurrentLoadout().Skin.at(key); }
    // Loads the loadout again before returning a copy, so the result is what was saved. As a side
    // effect, unsaved changes to the current loadout are given up.
    static Loadout Stored() {
        PlayerStoreProfile::LoadLoadout();
        return PlayerStoreProfile::CurrentLoadout();
    }

    GameObject* root = nullptr;
    ItemsManager* items = nullptr;
    ShopManager* shop = nullptr;
    PlayerManager* players = nullptr;
    StuffManager* stuff = nullptr;
    std::vector<std::string> calls;
};

TEST_F(StuffManagerTest, AHatOnHatAndGlassTakesTheGlassesOffAndIsDrawnOnceOnBothBodies) {
    // The glasses take one slot and the helmet takes that slot and another, so putting on the
    // helmet has to displace the glasses.
    GameItemAccessory* glasses = Accessory(702, {SkinSlot::Glass});
    GameItemAccessory* helmet = Accessory(701, {SkinSlot::Hat, SkinSlot::Glass});
    items->Init();
    stuff->EquipItem(glasses, false);
    EXPECT_EQ(Skin("GlassID"), 702);
    // The first model must be there, otherwise the later check for 0 would prove nothing about
    // taking it off.
    EXPECT_EQ(Worn(players->DefaultStuffHelper.get(), SkinSlot::Glass), 1);

    stuff->EquipItem(helmet, false);
    EXPECT_EQ(Skin("HatID"), 701);
    // The helmet's ID fills both slots although its model hangs only at the hat, which is why the
    // glass placeholder is empty below while GlassID is 701.
    EXPECT_EQ(Skin("GlassID"), 701);
    EXPECT_FALSE(stuff->AlredyEquiped(glasses));
    for (StuffHelper* body :
         {players->DefaultStuffHelper.get(), players->DefaultRagdollStuffHelper.get()}) {
        EXPECT_EQ(Worn(body, SkinSlot::Hat), 1) << body->name();
        EXPECT_EQ(Worn(body, SkinSlot::Glass), 0) << body->name() << ": the glasses are off";
    }
    EXPECT_EQ(Stored().Skin.at("HatID"), 701) << "saved";

    // EquipItem works as a switch: for an item already worn, the same call takes it off.
    stuff->EquipItem(helmet, false);
    EXPECT_EQ(Skin("HatID"), 0) << "equipped again, it comes off";
    EXPECT_EQ(Worn(players->DefaultStuffHelper.get(), SkinSlot::Hat), 0);
}

TEST_F(StuffManagerTest, AGarmentPutsItsAccessoriesOnAndShowsOnItsFirstSlotOnly) {
    auto* left = Accessory(703, {SkinSlot::LeftBracelet});
    auto* right = Accessory(704, {SkinSlot::RightBracelet});
    auto* garment = Item<GameItemClothes>(601, ItemsTypes::Clothes);
    garment->OccupiedSlots = {SkinSlot::Body, SkinSlot::Arms};
    garment->SkinMesh = std::make_shared<engine::Mesh>();
    // Neither bracelet is equipped by the test itself; the garment alone has to bring them on and
    // take them off.
    garment->RelatedAccesories = {left, right};
    auto* outer = Item<GameItemClothes>(1109, ItemsTypes::Clothes);
    outer->OccupiedSlots = {SkinSlot::ExternalBody};
    // Marks a default garment that is not to be shown as long as nothing is worn in its slot.
    outer->HideByDefault = true;
    players->DefaultStuffHelper->DefaultClotheses = {outer};
    items->Init();

    stuff->UpdateClothes(nullptr, nullptr);
    // A reference to the body's own renderers, so the checks after each equip see their current
    // state.
    const SlotRenderer& slots = players->DefaultStuffHelper->SlotRenderers;
    EXPECT_FALSE(slots.ExternalBodyRenderer->gameObject()->activeSelf())
        << "a default hidden while its slot is empty";

    stuff->EquipItem(garment, false);
    EXPECT_EQ(Skin("LeftBraceletID"), 703);
    EXPECT_EQ(Skin("RightBraceletID"), 704);
    EXPECT_EQ(Worn(players->DefaultStuffHelper.get(), SkinSlot::LeftBracelet), 1);
    EXPECT_EQ(Worn(players->DefaultStuffHelper.get(), SkinSlot::RightBracelet), 1);
    EXPECT_TRUE(slots.BodyRenderer->gameObject()->activeSelf());
    // The mesh goes to the body renderer because Body comes first in OccupiedSlots; the arms
    // renderer is switched off, not given the mesh a second time.
    EXPECT_EQ(slots.BodyRenderer->sharedMesh(), garment->SkinMesh);
    EXPECT_FALSE(slots.ArmsRenderer->gameObject()->activeSelf()) << "its other slot hidden";

    stuff->EquipItem(garment, false);
    EXPECT_EQ(Skin("BodyID"), 0);
    EXPECT_EQ(Skin("LeftBraceletID"), 0) << "its accessories come off with it";
}

TEST_F(StuffManagerTest, AnAbilityGoesIntoSlotOneWithItsSkinsAndComesOffWithThem) {
    GameItemAccessory* mask = Accessory(705, {SkinSlot::Mask});
    RecordedAbility* flight = Ability(402);
    // The link runs from the ability to the mask, so equipping the ability also changes the skin
    // slots.
    flight->RelatedSkins = {mask};
    items->Init();
    LoadAbilities(9);
    stuff->EquipItem(flight, false);
    // Without a chosen slot the ability lands at index 1, even though index 0 is free as well.
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(1), flight);
    EXPECT_EQ(Skin("MaskID"), 705);
    // The stored active list has three positions and index 1 is the middle one, hence 0, 402, 0.
    EXPECT_EQ(Stored().ActiveSuperpowers.Conteiner, (std::vector<int>{0, 402, 0}));

    stuff->EquipItem(flight, false);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(flight));
    EXPECT_EQ(Skin("MaskID"), 0);
    // The whole history of the test: switched on once and off once, with no extra switching while
    // the skins change.
    EXPECT_EQ(calls, (std::vector<std::string>{"on 402", "off 402"}));
}

TEST_F(StuffManagerTest, TheAbilitySlotsLoadOnlyWhatTheDialogHasButtonsFor) {
    RecordedAbility* kick = Ability(404);
    RecordedAbility* climb = Ability(407);
    // A real item with a known ID but of the wrong class, to set it apart from 12345, which
    // belongs to no item at all.
    auto* notAnAbility = Item<GameItemBonus>(901, ItemsTypes::Bonus);
    items->Init();
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    // The table joins the lists: three active positions are slots 0 to 2 and five passive ones are
    // slots 3 to 7. One more slot makes nine.
    loadout.ActiveSuperpowers.Conteiner = {404, 901, 12345};
    loadout.PasiveSuperpowers.Conteiner = {407, 0, 0, 407, 407};
    PlayerStoreProfile::SaveLoadout();
    (void)notAnAbility;

    // Three buttons per list: positions 0 to 2 are read, so the passive entries at positions 3 and
    // 4, slots 6 and 7, are left out.
    LoadAbilities(3);
    EXPECT_EQ(PlayerAbilityManager::allAbility.size(), 9u) << "every slot once";
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(0), kick);
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(1), nullptr) << "not an ability";
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(2), nullptr) << "unknown";
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(3), climb);
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(6), nullptr) << "no button for position 3";
    PlayerAbilityManager::SaveAbilities();
    // Saving writes the table back and not the old list, so the two passive entries that were
    // never loaded become 0.
    EXPECT_EQ(Stored().PasiveSuperpowers.Conteiner, (std::vector<int>{407, 0, 0, 0, 0}));
}

TEST_F(StuffManagerTest, AnOccupiedSlotSwitchesTheOldOffFirstAndAMovedAbilityLeavesItsOldSlot) {
    RecordedAbility* kick = Ability(404);
    RecordedAbility* rope = Ability(403);
    items->Init();
    LoadAbilities(9);
    PlayerAbilityManager::AddAbility(kick, 0);
    PlayerAbilityManager::AddAbility(rope, 0);
    // The old ability goes off before the new one comes on. If the order were reversed, shared
    // effects of the two could be undone by the late switch-off.
    EXPECT_EQ(calls, (std::vector<std::string>{"on 404", "off 404", "on 403"}));
    EXPECT_EQ(Stored().ActiveSuperpowers.Conteiner, (std::vector<int>{403, 0, 0}));

    calls.clear();
    // rope is still in slot 0 at this point, so adding it to slot 2 has to empty the first place.
    PlayerAbilityManager::AddAbility(rope, 2);
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(0), nullptr) << "moved, not copied";
    PlayerAbilityManager::RemoveAbility(rope);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(rope)) << "gone from every slot";
    // The list was cleared before the move, so it covers the move and the removal together: one
    // on, one off.
    EXPECT_EQ(calls, (std::vector<std::string>{"on 403", "off 403"}));

    // One in no slot: only the save.
    PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers.Conteiner = {9, 9, 9};
    // kick is in no slot, so nothing is switched. The save still replaces the made-up 9, 9, 9 with
    // the empty table's zeros.
    PlayerAbilityManager::RemoveAbility(kick);
    EXPECT_EQ(Stored().ActiveSuperpowers.Conteiner, (std::vector<int>{0, 0, 0}));
}

// At start-up the skins go back on before the ability table is loaded: a skin displaced by
// another's slots takes its abilities off without saving over the stored slots.
TEST_F(StuffManagerTest, SkinsReappliedBeforeTheAbilitiesLoadKeepTheStoredSlots) {
    RecordedAbility* flight = Ability(402);
    GameItemAccessory* glasses = Accessory(702, {SkinSlot::Glass});
    // Taking the glasses off also takes flight off, which is the step that could write an empty
    // table over the stored slots.
    glasses->RelatedAbilitys = {flight};
    // The hat claims the glass slot too, so putting the saved skins back on makes it push the
    // glasses out.
    Accessory(701, {SkinSlot::Hat, SkinSlot::Glass});
    items->Init();
    Loadout& saved = PlayerStoreProfile::CurrentLoadout();
    saved.Skin["GlassID"] = 702;
    saved.Skin["HatID"] = 701; // an old save: the hat took the glass slot later
    saved.ActiveSuperpowers.Conteiner = {0, 402, 0};
    PlayerStoreProfile::SaveLoadout();
    PlayerAbilityManager::allAbility.clear();
    // Brings back the state at start-up, with no table loaded, so that Init() runs in the order
    // the game uses.
    PlayerAbilityManager::loaded = false;

    stuff->Init();
    // Proves that the glasses really were displaced; without this the unchanged ability slots
    // would say nothing.
    EXPECT_EQ(Skin("GlassID"), 701);
    EXPECT_EQ(Stored().ActiveSuperpowers.Conteiner, (std::vector<int>{0, 402, 0}));
    LoadAbilities(9);
    // The stored 402 has survived, so loading the table afterwards puts flight back at index 1.
    EXPECT_EQ(PlayerAbilityManager::AbilityInSlot(1), flight);
}

TEST_F(StuffManagerTest, BonusesRaiseTheValuesAndAPackGivesEachItemThroughTheShop) {
    Create("Values")->AddComponent<PlayerInfoManager>();
    auto* vip = Item<GameItemBonus>(903, ItemsTypes::Bonus);
    vip->BonusType = BonusTypes::VIP;
    // The bonus carries a level to reach, not an amount to add: level 3 stays 3, and level 1
    // becomes 2, not 3.
    vip->BonusValue = 2;
    auto* money = Item<GameItemBonus>(901, ItemsTypes::Bonus);
    money->BonusType = BonusTypes::Money;
    money->BonusValue = 500;
    auto* rounds = Item<GameItemAmmo>(201, ItemsTypes::PatronContainer);
    rounds->ShopVariables.PerStackAmount = 60;
    auto* pack = Item<GameItemPack>(961, ItemsTypes::Pack);
    // Two different kinds in one pack, so that both the stack size and the plain count are
    // covered.
    pack->PackedItems = {rounds, money};
    items->Init();

    PlayerInfoManager::SetVipLevel(3);
    stuff->EquipItem(vip, false);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 3) << "never lowered";
    PlayerInfoManager::SetVipLevel(1);
    stuff->EquipItem(vip, false);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 2);

    PlayerInfoManager::SetMoney(100);
    stuff->EquipItem(pack, false);
    // One container of ammo counts as its stack: PerStackAmount is 60, so the shop holds 60.
    EXPECT_EQ(shop->GetBIValue(201, false), 60);
    // The shop counts the bonus item itself, once; its BonusValue of 500 does not enter this
    // number.
    EXPECT_EQ(shop->GetBIValue(901, false), 1);
}

TEST_F(StuffManagerTest, ItemsOfTheWrongClassLogTheirKindsWarningAndUnknownKindsAnError) {
    struct Case {
        ItemsTypes type;
        const char* warning;
    };
    const Case cases[] = {
        {ItemsTypes::Clothes, "Trying to proceed unknown item as skin."},
        {ItemsTypes::Weapon, "Trying to proceed unknown item as weapon."},
        {ItemsTypes::PatronContainer, "Trying to proceed unknown item as ammo."},
        {ItemsTypes::Ability, "Trying to proceed unknown item as ability."},
        {ItemsTypes::Bonus, "Trying to proceed unknown item as bonus."},
        {ItemsTypes::PowerUp, "Trying to proceed unknown item as PowerUp."},
        {ItemsTypes::Pack, "Trying to proceed unknown item as ItemPack."},
        {ItemsTypes::Vehicle, "Trying to proceed unknown item as vehicle."},
    };
    // A bare GameItem belongs to none of the classes these types ask for, so a change of Type
    // alone is enough to reach each warning.
    auto* plain = Item<GameItem>(5, ItemsTypes::None);
    for (const Case& entry : cases) {
        plain->Type = entry.type;
        // The log is emptied for every type, so a message from an earlier round cannot satisfy the
        // check.
        log().Clear();
        stuff->EquipItem(plain, false);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, entry.warning)) << entry.warning;
    }
    // These types have no handling of their own in EquipItem and end in the error for unknown
    // types, None included.
    for (const ItemsTypes type : {ItemsTypes::ColorChanger, ItemsTypes::Money, ItemsTypes::None}) {
        plain->Type = type;
        log().Clear();
        stuff->EquipItem(plain, false);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Unknown item type"));
    }
    // No check follows: the call with no item only has to return.
    stuff->EquipItem(nullptr, false);
}

TEST_F(StuffManagerTest, EveryEquipRequestReachesTheHub) {
    struct Recorder : GameEventManager::GameEvent {
        void EquipItemEvent(int itemID) override { equipped.push_back(itemID); }
        std::vector<int> equipped;
    };
    auto* hub = Create("Hub")->AddComponent<GameEventManager>();
    auto recorder = std::make_unique<Recorder>();
    // Kept before the recorder is moved into the hub, which owns it from then on. The pointer is
    // valid as long as the hub keeps this event.
    Recorder* events = recorder.get();
    hub->Event = std::move(recorder);
    GameItemAccessory* glasses = Accessory(702, {SkinSlot::Glass});
    items->Init();
    stuff->EquipItem(glasses, false);
    // The second request takes the glasses off again, yet it is reported with the same ID: the hub
    // hears of requests, not of what came on.
    stuff->EquipItem(glasses, false);
    EXPECT_EQ(events->equipped, (std::vector<int>{702, 702}));
}

TEST_F(StuffManagerTest, AStoredPlayerChangerIsActivatedAgainAtStart) {
    auto* changer = Item<GameItemPowerUp>(801, ItemsTypes::PowerUp);
    items->Init();
    // Only the ID is stored; the power-up itself is not activated by the test, so Init() has to
    // find item 801 and switch it on.
    PlayerStoreProfile::SavePlayerChangerID(801);
    stuff->Init();
    EXPECT_TRUE(changer->isActive);
    EXPECT_EQ(StuffManager::ActivePowerUps.size(), 1u);
    // Clearing the loadout also removes the player changer's separate key, so a later start has
    // nothing to activate.
    PlayerStoreProfile::ClearLoadout();
    EXPECT_FALSE(BaseProfile::HasKey("Loadout"));
    EXPECT_FALSE(BaseProfile::HasKey("PlayerChangerID"));
}

// A purchase through the real hooks: the hub hears GetShopEvent, then BuyItemEvent, before the
// item is counted; the money falls and counts as spent (a running total below zero); an
// accessory bought is worn at once.
TEST_F(StuffManagerTest, ABuyPaysTellsTheHubThenCountsAndWearsTheItem) {
    struct Recorder : GameEventManager::GameEvent {
        void GetShopEvent() override { calls.push_back("shop"); }
        void BuyItemEvent(GameItem* item) override {
            // The count is read while the event is running, which is how the test can tell that
            // the hub is told before the item is counted.
            calls.push_back("buy " + std::to_string(item->ID) + " " +
                            std::to_string(ShopManager::Instance()->GetBIValue(item->ID, false)));
        }
        void EquipItemEvent(int itemID) override {
            calls.push_back("equip " + std::to_string(itemID));
        }
        std::vector<std::string> calls;
    };
    auto* hub = Create("Hub")->AddComponent<GameEventManager>();
    auto recorder = std::make_unique<Recorder>();
    Recorder* events = recorder.get();
    hub->Event = std::move(recorder);
    Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
    PlayerInfoManager::SetMoney(500);
    GameItemAccessory* hat = Accessory(701, {SkinSlot::Hat});
    hat->ShopVariables.price = 135;
    items->Init();
    shop->Buy(hat);
    // The 0 after 701 is the count at the time of the event; the equip event comes last, once the
    // purchase puts the hat on.
    EXPECT_EQ(events->calls, (std::vector<std::string>{"shop", "buy 701 0", "equip 701"}));
    // The price of 135 is taken from 500, leaving 365.
    EXPECT_EQ(PlayerInfoManager::Money(), 365);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -135);
    EXPECT_EQ(shop->GetBIValue(701, false), 1);
    EXPECT_TRUE(stuff->AlredyEquiped(hat));
    // The loadout and the body are checked separately, since the hat could be recorded as worn
    // without its model being drawn.
    EXPECT_EQ(players->DefaultStuffHelper->HatPlaceholder->childCount(), 1);
}

} // namespace

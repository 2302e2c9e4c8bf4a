/*
 * Drives the weapon holder through its slots, its plain weapon list, the player's shop items and
 * the menu exit, and checks which weapon is in hand, what is saved and how much damage reaches the
 * victim. The first fixture builds a holder with fists and a gun; the second, derived from it,
 * adds a pool, a shop and items so that weapons can be equipped by item. A gun fires in two
 * stages: Attack records the request and AttackWithWeapon carries it out. A gun fresh from the
 * pool needs a Step to start before it can shoot.
 */
#include "game/weapons/WeaponController.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/EffectManager.h"
#include "game/camera/FireKick.h"
#include "game/characters/StatsManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/MeleeDamageTrigger.h"
#include "game/weapons/MeleeWeapon.h"
#include "tests/game/combat/WeaponRig.h"

namespace {

using namespace weapon_rig;
using Game::Character::CharacterController::MeleeAttackState;

class WeaponControllerTest : public WeaponRig {
protected:
    // A holder on the body with the fists in slot 0 and a gun in slot 1, both taken by
    // Initialization's switch to the fists.
    WeaponController* Holder(HitEntity* body) {
        auto* holderOnBody = body->gameObject()->AddComponent<WeaponController>();
        // Slot 0 keeps its default type; only the gun's slot is given one.
        holderOnBody->WeaponSet.Slots.resize(2);
        holderOnBody->WeaponSet.Slots[1].WeaponSlotType = WeaponSlotTypes::Additional;
        auto* fists = Gun<MeleeWeapon>(body, false, "Fists");
        engine::GameObject* box = Create("Trigger");
        box->transform()->SetParent(fists->transform(), false);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        // Wide enough to hold the victims placed within about 1.5 m, so a punch hits without any
        // aiming.
        collider->SetSize(Vector3(3, 3, 3));
        collider->SetIsTrigger(true);
        auto* trigger = box->AddComponent<MeleeDamageTrigger>();
        fists->Damage = 10.0f;
        fists->AttackDelay = 0.5f;
        // The one attack the fists know. Tests have to ask for PunchLeft1 and then let the
        // attack's 0.5 s pass, hence their runs of 0.6 s.
        fists->MeleeAnimations = {{MeleeAttackState::PunchLeft1, trigger, 0.5f}};
        auto* gun = Gun<RangedWeapon>(body, true, "Glock");
        gun->Damage = 12.0f;
        gun->IsFiniteAmmo = false;
        gun->AmmoCartridgeCapacity = 10;
        gun->AttackDelay = 0.1f;
        holderOnBody->WeaponSet.Slots[0].WeaponInstance = fists;
        holderOnBody->WeaponSet.Slots[1].WeaponInstance = gun;
        // The weapons start here, while still active. Both are hidden right after, so that
        // Initialization decides by itself which one is shown.
        Step();
        fists->gameObject()->SetActive(false);
        gun->gameObject()->SetActive(false);
        holderOnBody->Initialization();
        return holderOnBody;
    }
};

// The melee stat multiplies the fists' damage and leaves the gun's alone: 10 x 1.5 = 15, then 20 x
// 1.5 = 30 with the damage raised, and 12 for the gun. All six levels hold 1.5, so the result does
// not depend on the level that is saved.
TEST_F(WeaponControllerTest, HitsReachTheVictimsHealthWithThePlayersMeleeStat) {
    Player* body = ThePlayer();
    body->stats.upgradeValues = Game::Character::Stats::UpgradeList::FromJson(
        R"({"MeleeWeaponDamage": [1.5, 1.5, 1.5, 1.5, 1.5, 1.5]})");
    body->stats.Init();
    HitEntity* victim = Body("Gangster", Faction::Gang, Vector3(0, 0, 1.4f), 0.6f);
    // Without gravity the victim stays where it was put, inside the punch's box.
    victim->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    WeaponController* hands = Holder(body);
    ASSERT_EQ(hands->Owner, body);
    auto* fists = dynamic_cast<MeleeWeapon*>(hands->currentWeapon.get());
    ASSERT_NE(fists, nullptr) << "the fists in hand";
    EXPECT_FLOAT_EQ(hands->meleeWeaponDamageMultipler, 1.0f) << "before the first stats update";
    // The holder keeps its own copy of the multiplier, which stays at 1 until this call reads the
    // stats.
    hands->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(hands->meleeWeaponDamageMultipler, 1.5f);

    struct Case {
        const char* name;
        int slot;
        float newDamage; // 0: unchanged
        float dealt;
    };
    for (const Case& c :
         {Case{"fists x 1.5", 0, 0.0f, 15.0f}, Case{"a buffed fist", 0, 20.0f, 30.0f},
          Case{"a gun x 1", 1, 0.0f, 12.0f}}) {
        hands->ChooseSlot(c.slot);
        Weapon* weapon = hands->currentWeapon.get();
        // The raised damage stays on the fists for the rest of the test, so the order of the cases
        // matters.
        if (c.newDamage > 0.0f) {
            static_cast<MeleeWeapon*>(weapon)->SetDamage(c.newDamage);
        }
        // Read again for each case, because the victim is shared and its health keeps falling.
        const float before = victim->Health->Current;
        // The two kinds are fired differently: fists by the number of an attack animation, a gun
        // by recording a request and then carrying it out.
        if (dynamic_cast<MeleeWeapon*>(weapon) != nullptr) {
            hands->MeleeWeaponAttack(static_cast<int>(MeleeAttackState::PunchLeft1));
        } else {
            hands->Attack(victim);
            hands->AttackWithWeapon();
        }
        RunFor(0.6f);
        EXPECT_FLOAT_EQ(before - victim->Health->Current, c.dealt) << c.name;
    }

    // The set has slots 0 and 1, so these are the nearest indices outside it on either side. The
    // index stays at 1, where the last case left it.
    hands->ChooseSlot(-1);
    hands->ChooseSlot(2);
    EXPECT_EQ(hands->currentSlotIndex, 1) << "slots outside the set are refused";
    hands->ActivateFists();
    EXPECT_EQ(hands->currentWeapon.get(), fists);
    EXPECT_FALSE(hands->WeaponSet.Slots[1].WeaponInstance->gameObject()->activeSelf())
        << "the gun put away";
}

// 100 - 10 = 90. Had the multiplier of 3 been applied, 70 would be left.
TEST_F(WeaponControllerTest, AnNpcsHolderStrikesAtTheWeaponsOwnDamage) {
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3::zero);
    HitEntity* victim = Body("Cop", Faction::Police, Vector3(0, 0, 1), 0.6f);
    victim->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    WeaponController* hands = Holder(npc);
    hands->meleeWeaponDamageMultipler = 3.0f;
    hands->MeleeWeaponAttack(static_cast<int>(MeleeAttackState::PunchLeft1));
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(victim->Health->Current, 90.0f) << "the multiplier is the player's only";
}

// Two parts: the mapping from weapon type to slot type, then the slot searches, which differ in
// how they treat Universal and filled slots.
TEST_F(WeaponControllerTest, AWeaponGoesToTheSlotOfItsTypeAndUniversalTakesAny) {
    auto* weapon = Create("Gun")->AddComponent<RangedWeapon>();
    struct Case {
        int type; // a WeaponTypes value, 99 outside the enumeration
        WeaponSlotTypes slot;
    };
    for (const Case& c :
         {Case{-1, WeaponSlotTypes::None}, Case{0, WeaponSlotTypes::Melee},
          Case{1, WeaponSlotTypes::Additional}, Case{5, WeaponSlotTypes::Additional},
          Case{2, WeaponSlotTypes::Main}, Case{4, WeaponSlotTypes::Main},
          Case{3, WeaponSlotTypes::Heavy}, Case{99, WeaponSlotTypes::Universal}}) {
        // A value outside the enumeration falls through to Universal, so an unknown weapon is
        // limited to the universal slot.
        weapon->Type = static_cast<WeaponTypes>(c.type);
        EXPECT_EQ(WeaponController::GetTargetSlot(weapon), c.slot) << c.type;
    }

    WeaponController::Set set;
    set.Slots.resize(3);
    set.Slots[1].WeaponSlotType = WeaponSlotTypes::Melee;
    set.Slots[2].WeaponSlotType = WeaponSlotTypes::Universal;
    // No slot here is Heavy, so the search falls back on the universal slot at index 2, while the
    // exact search below finds nothing.
    EXPECT_EQ(set.FirstSlotOfType(WeaponSlotTypes::Heavy), 2) << "Universal accepts it";
    EXPECT_EQ(set.GetFirstSlotOfType(WeaponSlotTypes::Heavy), nullptr) << "exact types only";
    EXPECT_EQ(set.GetFirstSlotOfType(WeaponSlotTypes::Melee), &set.Slots[1]);
    // A prefab alone makes a slot count as taken, with no instance in it yet.
    set.Slots[2].WeaponPrefab = weapon;
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), -1)
        << "the universal slot is taken";
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Melee), 1);
    EXPECT_EQ(set.WeaponInSlot(2), weapon);
    // An index outside the set counts as empty and is not an error, so a caller must check the
    // range itself before writing to a slot.
    EXPECT_TRUE(set.SlotIsEmpty(-1));
    EXPECT_TRUE(set.SlotIsEmpty(3));
    EXPECT_FALSE(set.SlotIsEmpty(2));
}

// The player's set: fists, a pistol slot and a universal slot locked by a slot item, weapons
// taken from the pool by item.
class WeaponSlotsTest : public WeaponControllerTest {
protected:
    WeaponSlotsTest() {
        // A loadout left by an earlier test would otherwise be read back and fill the slots. The
        // destructor clears it again for the tests that follow.
        PlayerStoreProfile::ClearLoadout();
        {
            engine::World::ConstructionScope scope(world());
            Create("Pools")->AddComponent<PoolManager>();
            shop = Create("Shop")->AddComponent<ShopManager>();
        }
        world().RegisterTemplate("TestGlock", [](engine::GameObject& root) {
            auto* gun = root.AddComponent<RangedWeapon>();
            gun->Type = WeaponTypes::Pistol;
            gun->AmmoCartridgeCapacity = 5;
            engine::GameObject* tip = engine::GameObject::Create(RangedWeapon::MuzzleName);
            tip->transform()->SetParent(root.transform(), false);
            tip->transform()->SetLocalPosition(Vector3(0, 0, 0.8f));
        });
        glock.ID = 111;
        glock.Weapon = world().GetTemplate("TestGlock")->GetComponent<Weapon>();
        // Both items hand out the same weapon template and differ only in their ID, so a test can
        // tell which of them was equipped only by the ID.
        magnum.ID = 112;
        magnum.Weapon = glock.Weapon;
        slotItem.ID = 301;
        body = ThePlayer();
        hands = Holder(body);
        hands->WeaponSet.Slots.resize(3);
        // Drops the gun that Holder put there, so the tests begin with an empty pistol slot.
        hands->WeaponSet.Slots[1].WeaponInstance = nullptr;
        hands->WeaponSet.Slots[2].WeaponSlotType = WeaponSlotTypes::Universal;
        // Until this item is owned the universal slot counts as unavailable, even though it is
        // empty.
        hands->WeaponSet.Slots[2].BuyToUnlock = &slotItem;
        hand = Create("Hand");
        hand->transform()->SetParent(body->transform(), false);
        hands->WeaponSet.Slots[1].Placeholder = hand;
        // Added last, so the list holds only the changes a test makes itself.
        hands->SlotItemChanged.Add(
            [this](int slot, GameItemWeapon* item) { changes.emplace_back(slot, item); });
    }
    ~WeaponSlotsTest() override { PlayerStoreProfile::ClearLoadout(); }

    // The raw saved text, so the checks cover what is really stored and not the holder's view of
    // it.
    static std::string Saved() {
        return engine::PlayerPrefs::GetString(BaseProfile::PreferenceKey("Loadout"));
    }
    // Null both for an empty slot and for a weapon that is not a gun. The index is not checked, so
    // it has to lie inside the set.
    RangedWeapon* InSlot(int slot) const {
        return dynamic_cast<RangedWeapon*>(
            hands->WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance.get());
    }

    ShopManager* shop = nullptr;
    GameItemWeapon glock, magnum;
    GameItem slotItem;
    Player* body = nullptr;
    WeaponController* hands = nullptr;
    engine::GameObject* hand = nullptr;
    std::vector<std::pair<int, GameItemWeapon*>> changes;
};

// EquipWeapon answers with the ID of the item it replaced, 0 if the slot was empty, and -1 when it
// refuses. The third argument marks a temporary weapon, which is endless and leaves the saved
// loadout alone.
TEST_F(WeaponSlotsTest, EquippingFillsTheSlotFromThePoolAndSavesTheLoadout) {
    EXPECT_EQ(hands->EquipWeapon(&glock, 1, false), 0) << "nothing there before";
    RangedWeapon* first = InSlot(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), hand->transform());
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "not in hand until chosen";
    EXPECT_TRUE(first->IsFiniteAmmo);
    EXPECT_NE(Saved().find("\"WeaponSlot1\":111"), std::string::npos) << Saved();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(1, &glock));

    // In hand, then replaced by a weapon handed out for a while.
    hands->ChooseSlot(1);
    EXPECT_EQ(hands->currentWeapon.get(), first);
    // The slot being changed is the one in hand. Its gun goes back to the pool, so the holder has
    // to let go of it first and falls back on the fists.
    EXPECT_EQ(hands->EquipWeapon(&magnum, 1, true), 111) << "the previous item, to give back";
    EXPECT_EQ(hands->currentWeapon.get(), hands->WeaponSet.Slots[0].WeaponInstance.get())
        << "the slot in hand: the fists are taken first";
    RangedWeapon* handedOut = InSlot(1);
    ASSERT_NE(handedOut, nullptr);
    EXPECT_FALSE(handedOut->IsFiniteAmmo) << "a temporary weapon never runs out";
    // The save still names 111 although the slot now holds 112, so the player's own choice
    // outlives the temporary weapon.
    EXPECT_NE(Saved().find("\"WeaponSlot1\":111"), std::string::npos) << "not saved";
    EXPECT_FALSE(first->gameObject()->activeSelf());

    EXPECT_EQ(hands->EquipWeapon(&glock, 1, false), 112);
    ASSERT_NE(InSlot(1), nullptr);
    // Weapons are reused from the pool, and one may still be marked endless from its last use;
    // equipping has to set the flag both ways.
    EXPECT_TRUE(InSlot(1)->IsFiniteAmmo) << "equipped normally again: finite";

    hands->UnEquipWeapon(1);
    EXPECT_EQ(InSlot(1), nullptr);
    EXPECT_TRUE(hands->WeaponSlotIsEmpty(1));
    // An emptied slot is saved as 0, the same number that stands for no previous item.
    EXPECT_NE(Saved().find("\"WeaponSlot1\":0"), std::string::npos) << Saved();
    EXPECT_EQ(changes.back(), std::make_pair(1, static_cast<GameItemWeapon*>(nullptr)));
}

TEST_F(WeaponSlotsTest, ALockedSetOrASlotOutsideItChangesNothing) {
    ASSERT_EQ(hands->EquipWeapon(&glock, 1, false), 0);
    // The set has slots 0 to 2, so 3 is the first one past the end. Unequipping there has to pass
    // without effect, as the single recorded change confirms below.
    for (int slot : {-1, 3, 99}) {
        EXPECT_EQ(hands->EquipWeapon(&glock, slot, false), -1) << slot;
        hands->UnEquipWeapon(slot);
    }
    hands->LockWeponSet();
    EXPECT_EQ(hands->EquipWeapon(&magnum, 1, false), -1);
    hands->UnEquipWeapon(1);
    hands->ChooseSlot(1);
    // Still the fists: the gun was equipped into slot 1 but had not been chosen before the lock.
    EXPECT_EQ(hands->currentSlotIndex, 0) << "no slot change while locked";
    EXPECT_FALSE(hands->WeaponSlotIsEmpty(1));
    // Only the first equip was announced; refused calls must not notify listeners.
    EXPECT_EQ(changes.size(), 1u);
    hands->UnlockWeponSet();
    hands->ChooseSlot(1);
    EXPECT_EQ(hands->currentWeapon.get(), InSlot(1));
}

// Heavy fits only the universal slot in this set, so the search gives -1 while that slot is locked
// and 2 as soon as the shop records the item as owned.
TEST_F(WeaponSlotsTest, ALockedSlotTakesNoWeaponUntilItsItemIsBought) {
    EXPECT_FALSE(hands->WeaponSet.Slots[2].Available());
    EXPECT_EQ(hands->WeaponSet.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), -1);
    shop->SetBIValue(slotItem.ID, 1);
    EXPECT_TRUE(hands->WeaponSet.Slots[2].Available());
    EXPECT_EQ(hands->WeaponSet.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), 2);
}

// With the set locked by a quest, the fists switch only shows the weapon in hand again.
TEST_F(WeaponSlotsTest, TheFistsSwitchOfALockedSetRetakesTheWeaponWhenTheIconIsLost) {
    auto* icon = Create("Icon")->AddComponent<engine::ui::Image>();
    hands->WeaponImage = icon;
    ASSERT_EQ(hands->EquipWeapon(&glock, 1, false), 0);
    hands->ChooseSlot(1);
    RangedWeapon* gun = InSlot(1);
    // Given only after the gun was taken, so the icon on screen does not match it yet. That
    // mismatch is what makes the next switch take the gun again.
    gun->image = std::make_shared<engine::Sprite>();
    hands->LockWeponSet();
    hands->ActivateFists();
    EXPECT_EQ(hands->currentWeapon.get(), gun);
    EXPECT_EQ(icon->sprite(), gun->image) << "taken again for the HUD's icon";
    icon->SetSprite(gun->image);
    // Hidden by hand as a probe: taking the gun again would show it, so if it stays hidden the
    // call did nothing.
    gun->gameObject()->SetActive(false);
    hands->ActivateFists();
    EXPECT_FALSE(gun->gameObject()->activeSelf()) << "the icon matches: nothing done";
}

// The fire request is recorded, and the animation's hook fires it: one shot, one hit, the
// HUD's rounds counted down.
TEST_F(WeaponSlotsTest, ARecordedRequestFiresOnceAtTheHookAndTheHudCountsTheRounds) {
    auto* text = Create("AmmoText")->AddComponent<engine::ui::Text>();
    hands->AmmoText = text;
    // Switches to the fists with the text already connected, so that the text gets turned off.
    hands->ActivateFists();
    HitEntity* victim = Body("Gangster", Faction::Gang, Vector3(0, 0, 6), 1.0f);
    ASSERT_EQ(hands->EquipWeapon(&glock, 1, false), 0);
    Step();
    InSlot(1)->Damage = 12.0f;
    // Equipping made the gun finite, and it has no reserve. Endless ammo lets it fill its 5 rounds
    // when it is chosen.
    InSlot(1)->IsFiniteAmmo = false;

    // With no request recorded the hook reports an error and does nothing more.
    hands->AttackWithWeapon();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Unsupported attack method!"))
        << "nothing recorded yet";
    EXPECT_FALSE(text->enabled()) << "the fists show no rounds";

    hands->ChooseSlot(1);
    Step(); // the gun starts: its muzzle and delay
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text(), "5");
    hands->Attack(victim);
    EXPECT_FLOAT_EQ(victim->Health->Current, 100.0f) << "only recorded";
    hands->AttackWithWeapon();
    // One hit of 12 from 100 leaves 88, and the rounds go from 5 to 4.
    EXPECT_FLOAT_EQ(victim->Health->Current, 88.0f);
    EXPECT_EQ(text->text(), "4");
    // Called at the same instant as the shot before, so the cooldown blocks it and neither health
    // nor rounds may change.
    hands->AttackWithWeapon();
    EXPECT_FLOAT_EQ(victim->Health->Current, 88.0f) << "the gun is cooling down";

    hands->ActivateFists();
    EXPECT_FALSE(text->enabled());
}

// A player's shot kicks the camera by the gun's kick power; an NPC's never does.
TEST_F(WeaponSlotsTest, APlayersShotKicksTheCameraByTheGunsPower) {
    Game::Character::Effects::EffectManager* effects = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        effects = Create("Effects")->AddComponent<Game::Character::Effects::EffectManager>();
    }
    HitEntity* victim = Body("Gangster", Faction::Gang, Vector3(0, 0, 6), 1.0f);
    ASSERT_EQ(hands->EquipWeapon(&glock, 1, false), 0);
    // Set on the instance after equipping; the check on the kick angle expects exactly this
    // number.
    InSlot(1)->FireKickPower = 2.5f;
    InSlot(1)->IsFiniteAmmo = false;
    hands->ChooseSlot(1);
    Step();
    hands->Attack(victim);
    hands->AttackWithWeapon();
    auto* kick = effects->GetComponent<Game::Character::Effects::FireKick>();
    ASSERT_NE(kick, nullptr);
    EXPECT_FLOAT_EQ(kick->KickAngle, 2.5f);
    EXPECT_TRUE(kick->Playing);

    // Stopped first, so that a kick found playing afterwards could only come from the NPC's shot.
    kick->Stop();
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3(4, 0, 0));
    WeaponController* npcHands = Holder(npc);
    npcHands->ChooseSlot(1);
    Step();
    npcHands->Attack(victim);
    npcHands->AttackWithWeapon();
    EXPECT_FALSE(kick->Playing);
}

// The humanoid's weapon-type switch walks the plain list: two weapons at least, a gun only with
// rounds, the index wrapping both ways.
TEST_F(WeaponSlotsTest, ThePlainListSwitchesByArchetypeAndWraps) {
    Weapon* fists = hands->WeaponSet.Slots[0].WeaponInstance.get();
    auto* rifle = Gun<RangedWeapon>(body, true, "Rifle");
    rifle->IsFiniteAmmo = true;
    rifle->AmmoCartridgeCapacity = 3;
    // The rifle starts while active and is then hidden, as it would be when not in hand.
    Step();
    rifle->gameObject()->SetActive(false);
    hands->AddWeaponInList(fists);
    hands->AddWeaponInList(fists);
    EXPECT_EQ(hands->Weapons.size(), 1u) << "added once";
    // Switching by type needs another weapon to switch to, so it fails even though the fists are a
    // melee weapon.
    EXPECT_FALSE(hands->ActivateWeaponByType(WeaponArchetype::Melee)) << "one weapon only";
    hands->AddWeaponInList(rifle);
    // False steps left and true steps right. From index 0 in a list of two, left wraps round to 1,
    // and right from there wraps back to 0.
    hands->SwitchWeapon(false);
    EXPECT_EQ(hands->currentWeaponIndex, 1) << "left of the first: the last";
    EXPECT_EQ(hands->currentWeapon.get(), rifle);
    hands->SwitchWeapon(true);
    EXPECT_EQ(hands->currentWeapon.get(), fists) << "right of the last: the first";
    EXPECT_EQ(hands->GetWeapon("Rifle"), rifle);
    // A name that is not in the list gives the fists here, while an index outside the list gives
    // null; callers of the two overloads have to treat failure differently.
    EXPECT_EQ(hands->GetWeapon("Nothing"), fists);
    EXPECT_EQ(hands->GetWeapon(5), nullptr);

    // Both counts are emptied so that the gun has nothing at all to fire. Two rounds in the
    // cartridge are then enough, with the reserve still at 0.
    rifle->SetAmmoInCartridgeCount(0);
    rifle->AmmoOutOfCartridgeCount = 0;
    EXPECT_FALSE(hands->ActivateWeaponByType(WeaponArchetype::Ranged)) << "no rounds";
    rifle->SetAmmoInCartridgeCount(2);
    EXPECT_TRUE(hands->ActivateWeaponByType(WeaponArchetype::Ranged));
    EXPECT_EQ(hands->currentWeapon.get(), rifle);
    // The rifle is in hand when it is removed, so the holder has to pick another weapon rather
    // than keep one that is no longer listed.
    hands->RemoveWeaponFromList(rifle);
    EXPECT_EQ(hands->currentWeapon.get(), fists) << "back to the melee weapon first";
    EXPECT_EQ(hands->Weapons.size(), 1u);
}

// Leaving for the menu puts away the default body's weapon (its cartridge back in the reserve);
// other holders are left alone.
TEST_F(WeaponSlotsTest, LeavingForTheMenuPutsAwayOnlyTheDefaultBodysWeapon) {
    UIGame* game = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        game = Create("UI")->AddComponent<UIGame>();
    }
    players->DefaultWeaponController = hands;
    // Run a second time, now that the menu exists and this holder is set as the default one;
    // neither was true when the fixture first ran it.
    hands->Initialization();
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3(4, 0, 0));
    WeaponController* npcHands = Holder(npc);
    ASSERT_EQ(hands->EquipWeapon(&glock, 1, false), 0);
    hands->ChooseSlot(1);
    npcHands->ChooseSlot(1);
    Step();
    // An empty listener used as a probe: putting the gun away clears its events, so the list being
    // empty shows that it happened. The next line plants one on the NPC's gun, where it has to
    // survive.
    InSlot(1)->AmmoChangedEvent.Add([](Weapon*) {});
    npcHands->WeaponSet.Slots[1].WeaponInstance->PerformAttackEvent.Add([&](Weapon*) {});
    game->OnExitInMenu.Invoke();
    EXPECT_TRUE(InSlot(1)->AmmoChangedEvent.empty()) << "the gun's DeInit ran";
    EXPECT_FALSE(npcHands->WeaponSet.Slots[1].WeaponInstance->PerformAttackEvent.empty())
        << "the NPC's gun is still in hand";
}

} // namespace

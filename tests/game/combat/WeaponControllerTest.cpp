#include "game/weapons/WeaponController.h"

#include "game/characters/StatsManager.h"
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
        holderOnBody->WeaponSet.Slots.resize(2);
        holderOnBody->WeaponSet.Slots[1].WeaponSlotType = WeaponSlotTypes::Additional;
        auto* fists = Gun<MeleeWeapon>(body, false, "Fists");
        engine::GameObject* box = Create("Trigger");
        box->transform()->SetParent(fists->transform(), false);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetSize(Vector3(3, 3, 3));
        collider->SetIsTrigger(true);
        auto* trigger = box->AddComponent<MeleeDamageTrigger>();
        fists->Damage = 10.0f;
        fists->AttackDelay = 0.5f;
        fists->MeleeAnimations = {{MeleeAttackState::PunchLeft1, trigger, 0.5f}};
        auto* gun = Gun<RangedWeapon>(body, true, "Glock");
        gun->Damage = 12.0f;
        gun->IsFiniteAmmo = false;
        gun->AmmoCartridgeCapacity = 10;
        gun->AttackDelay = 0.1f;
        holderOnBody->WeaponSet.Slots[0].WeaponInstance = fists;
        holderOnBody->WeaponSet.Slots[1].WeaponInstance = gun;
        Step();
        fists->gameObject()->SetActive(false);
        gun->gameObject()->SetActive(false);
        holderOnBody->Initialization();
        return holderOnBody;
    }
};

TEST_F(WeaponControllerTest, HitsReachTheVictimsHealthWithThePlayersMeleeStat) {
    Player* body = ThePlayer();
    body->stats.upgradeValues = Game::Character::Stats::UpgradeList::FromJson(
        R"({"MeleeWeaponDamage": [1.5, 1.5, 1.5, 1.5, 1.5, 1.5]})");
    body->stats.Init();
    HitEntity* victim = Body("Gangster", Faction::Gang, Vector3(0, 0, 1.4f), 0.6f);
    victim->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    WeaponController* hands = Holder(body);
    ASSERT_EQ(hands->Owner, body);
    auto* fists = dynamic_cast<MeleeWeapon*>(hands->currentWeapon.get());
    ASSERT_NE(fists, nullptr) << "the fists in hand";
    EXPECT_FLOAT_EQ(hands->meleeWeaponDamageMultipler, 1.0f) << "before the first stats update";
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
        if (c.newDamage > 0.0f) {
            static_cast<MeleeWeapon*>(weapon)->SetDamage(c.newDamage);
        }
        const float before = victim->Health->Current;
        if (dynamic_cast<MeleeWeapon*>(weapon) != nullptr) {
            hands->MeleeWeaponAttack(static_cast<int>(MeleeAttackState::PunchLeft1));
        } else {
            hands->Attack(victim);
            hands->AttackWithWeapon();
        }
        RunFor(0.6f);
        EXPECT_FLOAT_EQ(before - victim->Health->Current, c.dealt) << c.name;
    }

    hands->ChooseSlot(-1);
    hands->ChooseSlot(2);
    EXPECT_EQ(hands->currentSlotIndex, 1) << "slots outside the set are refused";
    hands->ActivateFists();
    EXPECT_EQ(hands->currentWeapon.get(), fists);
    EXPECT_FALSE(hands->WeaponSet.Slots[1].WeaponInstance->gameObject()->activeSelf())
        << "the gun put away";
}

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
        weapon->Type = static_cast<WeaponTypes>(c.type);
        EXPECT_EQ(WeaponController::GetTargetSlot(weapon), c.slot) << c.type;
    }

    WeaponController::Set set;
    set.Slots.resize(3);
    set.Slots[1].WeaponSlotType = WeaponSlotTypes::Melee;
    set.Slots[2].WeaponSlotType = WeaponSlotTypes::Universal;
    EXPECT_EQ(set.FirstSlotOfType(WeaponSlotTypes::Heavy), 2) << "Universal accepts it";
    EXPECT_EQ(set.GetFirstSlotOfType(WeaponSlotTypes::Heavy), nullptr) << "exact types only";
    EXPECT_EQ(set.GetFirstSlotOfType(WeaponSlotTypes::Melee), &set.Slots[1]);
    set.Slots[2].WeaponPrefab = weapon;
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Heavy), -1)
        << "the universal slot is taken";
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Melee), 1);
    EXPECT_EQ(set.WeaponInSlot(2), weapon);
    EXPECT_TRUE(set.SlotIsEmpty(-1));
    EXPECT_TRUE(set.SlotIsEmpty(3));
    EXPECT_FALSE(set.SlotIsEmpty(2));
}

} // namespace

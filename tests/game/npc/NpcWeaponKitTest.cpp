// The combat NPC's weapon kit and holder: the attack record, the weapon choice, the pooled kit
// on the hands, and the animator hooks that strike and shoot through the running brain.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/NPCMeleeHitAssistant.h"
#include "game/npc/NPCShootingAssistant.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/SmartHumanoidWeaponController.h"
#include "game/npc/WeaponForSmartHumanoidNPC.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "tests/game/combat/WeaponRig.h"

#include <vector>

namespace {

using namespace weapon_rig;
using engine::GameObject;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::RangedAttackState;
using Type = BaseNPC::NPCControllerType;

// Adds nothing to the base controller. It fills the Simple slot beside the smart brain, so the NPC
// has a second entry in its controller list.
class QuietBrain : public BaseControllerNPC {};

// A pistol that counts the attacks asked of it (its cooldown decides what leaves).
class CountingPistol : public RangedWeapon {
public:
    void Attack(HitEntity* owner, HitEntity* victim) override {
        // Counted before the base call, so a request that the cooldown turns down still shows up.
        // Whether a round really left is checked apart from this, through the ammunition and the
        // victim's health.
        ++asked;
        lastVictim = victim;
        RangedWeapon::Attack(owner, victim);
    }
    int asked = 0;
    HitEntity* lastVictim = nullptr;
};

// Two looping clips of one second. Shoot is the default state and plays at the speed in
// ShootSpeed, so a value of 2 makes a pass last half a second. Strike leads to Punch from any
// state but not from Punch itself, and no transition leads out of Punch, so once a strike has
// begun the shooting hook gets no more updates.
constexpr const char* kNpcAnimator = R"json({
  "name": "Fighter",
  "parameters": [{"name": "ShootSpeed", "type": "Float", "default": 1},
                 {"name": "Melee", "type": "Int", "default": 0},
                 {"name": "Strike", "type": "Trigger"}],
  "clips": [{"name": "Shoot", "length": 1, "loop": true},
            {"name": "Punch", "length": 1, "loop": true}],
  "layers": [{"name": "Base Layer", "stateMachine": {"defaultState": "Shoot",
    "states": [{"name": "Shoot", "motion": "Shoot", "speedParameter": "ShootSpeed",
                "behaviours": [{"type": "NPCShootingAssistant"}]},
               {"name": "Punch", "motion": "Punch",
                "behaviours": [{"type": "NPCMeleeHitAssistant"}]}],
    "anyStateTransitions": [{"to": "Punch", "canTransitionToSelf": false, "duration": 0,
                             "conditions": [{"parameter": "Strike", "mode": "If"}]}]}}]
})json";

// Builds the three parts the tests combine: a kit template, an NPC with hand bones, and a holder.
// A holder's Init takes the kit named in the NPC's links and hangs it on that NPC's hands; DeInit
// takes it back.
class NpcWeaponKitTest : public WeaponRig {
protected:
    NpcWeaponKitTest() {
        RegistryRules::Install();
        // The names must match the "type" strings in kNpcAnimator, and the registration must come
        // before that text is loaded, as the loader knows the behaviours just by name.
        engine::StateMachineBehaviour::RegisterType<NPCMeleeHitAssistant>("NPCMeleeHitAssistant");
        engine::StateMachineBehaviour::RegisterType<NPCShootingAssistant>("NPCShootingAssistant");
        engine::World::ConstructionScope scope(world());
        // Created before any holder is initialised, because the kits are taken from the pool.
        pools = Create("Pools")->AddComponent<PoolManager>();
    }
    // Pairs with the Install in the constructor, so the rules do not stay in force for tests of
    // other fixtures.
    ~NpcWeaponKitTest() override { RegistryRules::Uninstall(); }

    // A kit template: a right and a left placeholder, the weapons under the right one.
    struct KitSpec {
        bool pistol = false;
        // Rounds outside the cartridge. Tests pass 0 to get a gun that counts as dry.
        int pistolReserve = 30;
        bool knife = false;
        bool fists = false;
    };
    WeaponForSmartHumanoidNPC* Kit(const KitSpec& spec, const char* name = "Kit") {
        GameObject* root = Create(name);
        auto* kit = root->AddComponent<WeaponForSmartHumanoidNPC>();
        GameObject* right = Create("RightHandPlaceholder");
        right->transform()->SetParent(root->transform(), false);
        // An offset other than zero, so the reuse test can tell whether the placeholder keeps its
        // local position when it is hung on a hand.
        right->transform()->SetLocalPosition(Vector3(0.1f, 0.0f, 0.0f));
        GameObject* left = Create("LeftHandPlaceholder");
        left->transform()->SetParent(root->transform(), false);
        kit->RightHandWeaponPlaceholder = right;
        kit->LeftHandWeaponPlaceholder = left;
        const auto under = [&](GameObject* object) {
            object->transform()->SetParent(right->transform(), false);
        };
        if (spec.pistol) {
            auto* pistol = Gun<CountingPistol>(nullptr, true, "Pistol");
            pistol->RangedWeaponType = ::RangedWeaponType::Pistol;
            pistol->AmmoCartridgeCapacity = 10;
            pistol->AmmoOutOfCartridgeCount = spec.pistolReserve;
            // Half a second between shots. The shooting hook is expected to turn this into a
            // ShootSpeed of 2 for the one-second clip.
            pistol->AttackDelay = 0.5f;
            pistol->Damage = 5.0f;
            under(pistol->gameObject());
        }
        // Knife and fists share one blade object, so a kit has at most one melee weapon; if both
        // flags are set, the knife wins.
        if (spec.knife || spec.fists) {
            auto* blade = Gun<MeleeWeapon>(nullptr, false, spec.knife ? "Knife" : "Fists");
            blade->MeleeType = spec.knife ? MeleeWeapon::MeleeWeaponType::Knife
                                          : MeleeWeapon::MeleeWeaponType::Hand;
            blade->AttackDelay = 0.5f;
            // With a single entry in the list, the attack state chosen for a stab can be no other
            // than StabRight1, which lets the tests compare it exactly.
            blade->MeleeAnimations = {{MeleeAttackState::StabRight1, nullptr, 0.5f}};
            under(blade->gameObject());
        }
        // Switched off once everything hangs in place. The kit stays an inactive template, and the
        // holder works on a pooled copy of it.
        root->SetActive(false);
        return kit;
    }

    // A gang NPC with hand bones and the kit, not pooled (the holder is started by hand).
    HumanoidNPC* Npc(WeaponForSmartHumanoidNPC* kit, const Vector3& at = Vector3::zero) {
        GameObject* root = Create("Gangster");
        root->transform()->SetPosition(at);
        auto* npc = root->AddComponent<HumanoidNPC>();
        auto* status = root->AddComponent<BaseStatusNPC>();
        status->Faction = Faction::Gang;
        npc->StatusNpc = status;
        auto* links = root->AddComponent<SpecificNPCLinks>();
        // The bones are children of the NPC's root, so a pooled copy of the NPC comes with bones
        // of its own and its weapons do not end up on the template's hands.
        links->RightHand = Create("hand.R");
        links->RightHand->transform()->SetParent(root->transform(), false);
        links->LeftHand = Create("hand.L");
        links->LeftHand->transform()->SetParent(root->transform(), false);
        // This is the template, not the kit in use; a holder that took a copy reports it through
        // CurrentInitedWeapons.
        links->UsingWeapons = kit;
        npc->SpecificNpcLinks = links;
        return npc;
    }

    // A bare holder: until Init is called it has no owner, no kit and nothing in hand.
    SmartHumanoidWeaponController* Holder(const char* name = "Holder") {
        return Create(name)->AddComponent<SmartHumanoidWeaponController>();
    }

    // Finds a weapon in the holder's list by object name, passing over empty entries. The result
    // is null when there is no match, so a caller that dereferences it relies on the weapon being
    // listed.
    static Weapon* Named(SmartHumanoidWeaponController* holder, const std::string& name) {
        for (const engine::Ptr<Weapon>& weapon : holder->Weapons) {
            if (weapon && weapon->gameObject()->name() == name) {
                return weapon.get();
            }
        }
        return nullptr;
    }

    PoolManager* pools = nullptr;
};

TEST_F(NpcWeaponKitTest, TheAttackRecordIsResetEachFrameAndFilledForTheWeaponInHand) {
    HumanoidNPC* npc = Npc(Kit({.pistol = true, .knife = true}));
    SmartHumanoidWeaponController* holder = Holder();
    holder->Init(npc);
    Step();
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(pistol, nullptr) << "a gun first";
    EXPECT_EQ(holder->ControllerOwner(), npc->StatusNpc.get());

    // The result is a reference to a record that the next call overwrites. The checks on `quiet`
    // therefore have to stand before the next UpdateAttackState, or they would read the values of
    // the later call.
    const auto& quiet = holder->UpdateAttackState(false);
    EXPECT_EQ(quiet.MeleeAttackState, MeleeAttackState::None);
    EXPECT_EQ(quiet.RangedAttackState, RangedAttackState::None);
    EXPECT_EQ(quiet.RangedWeaponType, ::RangedWeaponType::Pistol) << "the gun's type even idle";
    EXPECT_EQ(quiet.MeleeWeaponType, MeleeWeapon::MeleeWeaponType::Hand);
    EXPECT_FALSE(quiet.Aim);
    EXPECT_FALSE(quiet.CanAttack);

    const auto& shooting = holder->UpdateAttackState(true);
    EXPECT_EQ(&shooting, &quiet) << "the same record every frame";
    EXPECT_EQ(shooting.RangedAttackState, RangedAttackState::Shoot);
    EXPECT_TRUE(shooting.Aim);
    EXPECT_TRUE(shooting.CanAttack);
    EXPECT_EQ(shooting.MeleeAttackState, MeleeAttackState::None);

    // The switch works because the knife is in the kit; a kit without a melee weapon refuses it,
    // as the next test shows.
    ASSERT_TRUE(holder->ActivateWeaponByType(WeaponArchetype::Melee));
    auto* knife = dynamic_cast<MeleeWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(knife, nullptr);
    const auto& idleKnife = holder->UpdateAttackState(false);
    EXPECT_EQ(idleKnife.RangedWeaponType, ::RangedWeaponType::None);
    EXPECT_EQ(idleKnife.MeleeWeaponType, MeleeWeapon::MeleeWeaponType::Hand)
        << "the melee type only with an attack asked";
    EXPECT_EQ(idleKnife.MeleeAttackState, MeleeAttackState::None);

    const auto& stab = holder->UpdateAttackState(true);
    EXPECT_EQ(stab.MeleeWeaponType, MeleeWeapon::MeleeWeaponType::Knife);
    EXPECT_EQ(stab.MeleeAttackState, MeleeAttackState::StabRight1);
    EXPECT_TRUE(stab.CanAttack);
    EXPECT_FALSE(stab.Aim);

    // Setting the last attack to the current time starts the knife's half-second delay by hand. An
    // attack asked during it gives Idle, not None: the melee stance is kept but no blow may fall.
    knife->lastAttackTime = engine::Time::time();
    const auto& cooling = holder->UpdateAttackState(true);
    EXPECT_EQ(cooling.MeleeAttackState, MeleeAttackState::Idle);
    EXPECT_FALSE(cooling.CanAttack);
}

TEST_F(NpcWeaponKitTest, ASingleWeaponIsUsedWhateverItIsAndAPairSkipsADryGun) {
    // `first` is the name expected twice: for the weapon in hand after Init, and again after a
    // switch to the other archetype has been refused.
    struct Case {
        const char* name;
        KitSpec kit;
        const char* first;
    };
    for (const Case& c : {Case{"a lone knife", {.knife = true}, "Knife"},
                          Case{"a lone dry pistol", {.pistol = true, .pistolReserve = 0}, "Pistol"},
                          Case{"fists", {.fists = true}, "Fists"}}) {
        HumanoidNPC* npc = Npc(Kit(c.kit, c.name));
        SmartHumanoidWeaponController* holder = Holder();
        holder->Init(npc);
        ASSERT_NE(holder->CurrentWeapon(), nullptr) << c.name;
        EXPECT_EQ(holder->CurrentWeapon()->gameObject()->name(), c.first) << c.name;
        EXPECT_TRUE(holder->CurrentWeapon()->gameObject()->activeSelf()) << c.name;
        // Picks the archetype the kit does not have. The refused switch must also leave the
        // present weapon in hand, not put it away first.
        const WeaponArchetype other = holder->CurrentArchetype() == WeaponArchetype::Ranged
                                          ? WeaponArchetype::Melee
                                          : WeaponArchetype::Ranged;
        EXPECT_FALSE(holder->ActivateWeaponByType(other)) << c.name;
        EXPECT_EQ(holder->CurrentWeapon()->gameObject()->name(), c.first) << c.name;
        // Gives the kit back before the next case builds its own NPC and holder.
        holder->DeInit();
    }

    HumanoidNPC* npc = Npc(Kit({.pistol = true, .pistolReserve = 0, .knife = true}, "DryPair"));
    SmartHumanoidWeaponController* holder = Holder();
    holder->Init(npc);
    ASSERT_NE(holder->CurrentWeapon(), nullptr);
    EXPECT_EQ(holder->CurrentWeapon()->gameObject()->name(), "Knife")
        << "a gun with no round is skipped for Ranged at the start";
    // The dry pistol is still in Weapons, as Named finds it below, but it does not count as a
    // ranged weapon to switch to. A lone dry pistol is taken all the same, because there is
    // nothing else to hold.
    EXPECT_FALSE(holder->HaveWeaponWithArchetype(WeaponArchetype::Ranged));
    EXPECT_TRUE(holder->HaveWeaponWithArchetype(WeaponArchetype::Melee));
    EXPECT_FALSE(holder->ActivateWeaponByType(WeaponArchetype::Ranged));
    EXPECT_FALSE(Named(holder, "Pistol")->gameObject()->activeSelf()) << "put away";
    EXPECT_TRUE(holder->CheckCurrentWeaponAmmoExist()) << "a knife counts as loaded";
}

TEST_F(NpcWeaponKitTest, AReusedKitHangsOnTheNewHandsWithTheFirstRecordedReserve) {
    WeaponForSmartHumanoidNPC* kitTemplate = Kit({.pistol = true, .pistolReserve = 30});
    // A pool of one copy makes the second Init take the very kit the first one gave back. With a
    // spare copy, a kit returned in a bad state could go unnoticed.
    pools->InitPoolingPrefab(kitTemplate->gameObject(), 1);
    HumanoidNPC* first = Npc(kitTemplate, Vector3(0, 0, 0));
    HumanoidNPC* second = Npc(kitTemplate, Vector3(5, 0, 0));
    SmartHumanoidWeaponController* holder = Holder();

    holder->Init(first);
    WeaponForSmartHumanoidNPC* kit = holder->CurrentInitedWeapons();
    ASSERT_NE(kit, nullptr);
    EXPECT_NE(kit, kitTemplate) << "a pooled copy";
    // While in use the kit is split up: its root hangs under the holder, but its two placeholders
    // hang on the NPC's hands. DeInit has to bring them back under the root before the kit is
    // handed to the pool, or they would stay with the old NPC.
    EXPECT_EQ(kit->transform()->parent(), holder->transform());
    EXPECT_EQ(kit->CurrentWeaponController(), holder);
    EXPECT_EQ(kit->RightHandWeaponPlaceholder->transform()->parent(),
              first->SpecificNpcLinks->RightHand->transform());
    EXPECT_EQ(kit->LeftHandWeaponPlaceholder->transform()->parent(),
              first->SpecificNpcLinks->LeftHand->transform());
    EXPECT_EQ(kit->RightHandWeaponPlaceholder->transform()->localPosition(),
              Vector3(0.1f, 0.0f, 0.0f))
        << "the local pose kept";
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    // Leaves 3 rounds in reserve and 2 in the cartridge. Without a reset the next owner would
    // start with these few and not with the 30 of the template.
    pistol->AmmoOutOfCartridgeCount = 3;
    pistol->SetAmmoInCartridgeCount(2);

    holder->DeInit();
    EXPECT_TRUE(holder->Weapons.empty());
    EXPECT_EQ(holder->CurrentWeapon(), nullptr);
    EXPECT_EQ(kit->RightHandWeaponPlaceholder->transform()->parent(), kit->transform());
    // The copy has to be free at this point, or the second Init could not get it from a pool of
    // one.
    EXPECT_FALSE(pools->IsInUse(kit->gameObject()));

    holder->Init(second);
    ASSERT_EQ(holder->CurrentInitedWeapons(), kit) << "the one copy of the pool again";
    EXPECT_EQ(kit->RightHandWeaponPlaceholder->transform()->parent(),
              second->SpecificNpcLinks->RightHand->transform());
    ASSERT_EQ(holder->Weapons.size(), 1u) << "listed once, not appended again";
    EXPECT_EQ(pistol->AmmoCount(), 30)
        << "the reserve back to its first value (the cartridge went into it when put away)";
}

// The whole chain: the NPC runs its combat brain, whose holder took the kit; the animator's
// hooks find that holder and shoot and strike at the animation's moment.
TEST_F(NpcWeaponKitTest, TheHooksShootOncePerLoopAndStrikeOnceThroughTheRunningBrain) {
    auto* quiet = Create("Brain/Quiet")->AddComponent<QuietBrain>();
    GameObject* smartObject = Create("Brain/Smart");
    auto* smart = smartObject->AddComponent<SmartHumanoidController>();
    // Brain and holder sit on the same object, so a copy of the brain brings its own holder, with
    // the link pointing inside the copy.
    smart->WeaponController = smartObject->AddComponent<SmartHumanoidWeaponController>();
    smartObject->SetActive(false);

    WeaponForSmartHumanoidNPC* kitTemplate = Kit({.pistol = true, .pistolReserve = 100});
    HumanoidNPC* npcTemplate = Npc(kitTemplate);
    // ChangeController picks from this list by type. The brain the NPC then runs is a copy, which
    // is why its holder is compared with the one on the template further down.
    npcTemplate->Controllers = {{Type::Simple, quiet}, {Type::Smart, smart}};
    // Off before it goes to the pool, so the template itself takes no part in the scene and the
    // NPC fetched from the pool is the one that fights.
    npcTemplate->gameObject()->SetActive(false);
    HumanoidNPC* npc = pools->GetFromPool(npcTemplate, Vector3::zero, engine::Quaternion::identity);
    // Six units straight ahead of the NPC, which stands at the origin, and of a different faction.
    HitEntity* victim = Body("Robot", Faction::Player, Vector3(0, 1, 6));

    auto* brain = dynamic_cast<SmartHumanoidController*>(npc->ChangeController(Type::Smart));
    ASSERT_NE(brain, nullptr);
    SmartHumanoidWeaponController* holder = brain->WeaponController.get();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder, smart->WeaponController.get()) << "the copy's own holder";
    auto* pistol = dynamic_cast<CountingPistol*>(holder->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    // Two steps up: the pistol's parent is the right placeholder, and the placeholder's parent is
    // the hand bone.
    EXPECT_EQ(pistol->transform()->parent()->parent(),
              npc->SpecificNpcLinks->RightHand->transform())
        << "the copy's own hand";
    // The victim is handed to the holder here, before the animator exists; the shots the hook asks
    // for later still carry it, as lastVictim shows. Health is read after this call, so the drop
    // checked below comes from those later shots.
    holder->Attack(victim);
    const float health = victim->Health->Current;

    // Added after ChangeController, so the holder is already in place when the default state is
    // entered and the hook looks for it.
    auto* animator = npc->gameObject()->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(
        engine::AnimatorControllerLoader::FromJson(kNpcAnimator));
    // At speed 2 the one-second clip takes 0.5 s, and 1.95 / 0.5 = 3.9: the fourth pass is nearly
    // over and a fifth has not begun. A run of 2 s or more could let a fifth shot in.
    RunFor(1.95f); // about four passes of the half-second loop
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), 2.0f);
    EXPECT_EQ(pistol->asked, 4) << "one shot a loop";
    EXPECT_EQ(pistol->lastVictim, victim);
    EXPECT_LT(pistol->AmmoCount(), 100) << "shots left";
    EXPECT_LT(victim->Health->Current, health) << "the hits reach the victim's health";

    // With the knife-less kit the strike does nothing; give the holder a knife of its own.
    auto* knife = Gun<MeleeWeapon>(nullptr, false, "Knife");
    knife->transform()->SetParent(npc->transform(), false);
    knife->AttackDelay = 0.5f;
    knife->MeleeAnimations = {{MeleeAttackState::StabRight1, nullptr, 0.5f}};
    Step();
    // The knife is not part of the kit; ChangeWeapon takes it directly and puts the pistol away.
    holder->ChangeWeapon(knife);
    int strikes = 0;
    knife->PerformAttackEvent.Add([&strikes](Weapon*) { ++strikes; });
    // Set before the trigger, so the value is there when Punch is entered.
    animator->SetInteger("Melee", static_cast<int>(MeleeAttackState::StabRight1));
    animator->SetTrigger("Strike");
    Step();
    // Cleared one frame after entry. A hook that read the parameter only at the moment of the blow
    // would find 0 and not strike, so it has to keep the value it read on entering.
    animator->SetInteger("Melee", 0);
    // Longer than one pass of the one-second clip. The clip loops, but the strike belongs to the
    // entry into the state and must not come again with the second pass.
    RunFor(1.5f);
    EXPECT_EQ(strikes, 1) << "once per entry, with the value read on entry";
    EXPECT_EQ(pistol->asked, 4) << "the pistol put away";

    // Nothing here calls DeInit: returning the NPC to the pool has to make its brain's holder let
    // go of the weapon and empty its list.
    pools->ReturnToPool(npc);
    EXPECT_EQ(holder->CurrentWeapon(), nullptr);
    EXPECT_TRUE(holder->Weapons.empty());
}

// An animator state can run on an object that has no holder, or whose holder is empty. The hooks
// are called by hand here to cover both.
TEST_F(NpcWeaponKitTest, HooksWithoutAHolderOrAWeaponDoNothing) {
    NPCShootingAssistant shooting;
    NPCMeleeHitAssistant melee;
    GameObject* lone = Create("Lone");
    auto* animator = lone->AddComponent<engine::Animator>();
    shooting.OnStateEnter(animator, {}, 0);
    shooting.OnStateUpdate(animator, {}, 0);
    melee.OnStateEnter(animator, {}, 0);
    melee.OnStateUpdate(animator, {}, 0);
    // The search on entry found nothing and left the link empty, and the update that followed had
    // to cope with that.
    EXPECT_FALSE(shooting.weaponController);

    // A holder with nothing in hand: no shot speed is read.
    SmartHumanoidWeaponController* holder = Holder();
    // Set by hand to get past the search: the link is now valid but leads to a holder that was
    // never initialised.
    shooting.weaponController = holder;
    animator->SetFloat("ShootSpeed", 1.0f);
    shooting.OnStateEnter(animator, {}, 0);
    shooting.OnStateUpdate(animator, {}, 0);
    // These five calls have no result to compare; the test is that they return normally with no
    // weapon in hand.
    holder->InvokedAttack();
    holder->MeleeWeaponAttack(20);
    holder->HideWeapon();
    holder->ShowWeapon();
    holder->CheckReloadOnWakeUp();
    // Even with an attack asked for, an empty hand leaves the ranged state at None.
    EXPECT_EQ(holder->UpdateAttackState(true).RangedAttackState, RangedAttackState::None);
}

} // namespace

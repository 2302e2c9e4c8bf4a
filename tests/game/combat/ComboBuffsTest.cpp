// The combo controllers and their buffs: triggers, stacks, durations, finishers, the one-off
// rewards, and what stops them.

#include "game/combat/WeaponComboController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/LevelManager.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/combat/CombosPlaceholder.h"
#include "game/combat/DamageBurstCombo.h"
#include "game/combat/DefenceBurstCombo.h"
#include "game/combat/EnrageCombo.h"
#include "game/combat/ExperienceBurstCombo.h"
#include "game/combat/HPRegenCombo.h"
#include "game/combat/ImuneToFallCombo.h"
#include "game/combat/SpeedBurstCombo.h"
#include "game/core/BaseProfile.h"
#include "tests/game/combat/ComboRig.h"

#include <vector>

namespace {

using namespace combo_rig;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::DamageType;
using Trigger = SpecialWeaponComboController::ComboEffectTrigger;

// Tests add effects to an object with a controller, list them in the triggers, then hold a weapon
// and step once before the first kill, so that the controller can find its weapon.
class ComboBuffsTest : public ComboRig {
protected:
    // The test framework builds a new fixture for each test, so this runs ahead of every one of
    // them.
    ComboBuffsTest() { BaseProfile::ClearResetStages(); }

    // A controller on the object (weapon-bound when it carries a weapon), with the triggers
    // (multiplier, effects) filled in once the effects exist.
    SpecialWeaponComboController* Controller(GameObject* object, bool weaponDependent) {
        auto* controller = object->AddComponent<SpecialWeaponComboController>();
        controller->WeaponDependent = weaponDependent;
        return controller;
    }
    // The stack cap of 1 means repeated kills renew the effect without making it stronger. A
    // duration of 0 leaves it running until something stops it.
    template <class T> T* Effect(GameObject* object, float duration, int maxStacks = 1) {
        auto* effect = object->AddComponent<T>();
        effect->EffectDuration = duration;
        effect->MaxStacks = maxStacks;
        return effect;
    }
    // Kills with the weapon in hand, `seconds` apart.
    void Kills(int count, float seconds = 0.5f) {
        // The wait follows the last kill too, so Kills(2) returns 0.5 s after the second one.
        for (int i = 0; i < count; ++i) {
            Kill();
            RunFor(seconds);
        }
    }
};

TEST_F(ComboBuffsTest, DamageStacksUpToItsCapAndComesBackWhenTheBuffEnds) {
    // A window of 90 s keeps the combo alive through the long waits, so what ends here is the buff
    // and not the combo.
    ComboManager* manager = Manager(90.0f);
    SpecialWeaponComboController* controller = Controller(glock->gameObject(), true);
    auto* damage = Effect<DamageBurstCombo>(glock->gameObject(), 8.0f, 3);
    // The number is the lowest multiplier that starts the effects, and higher ones start them
    // again: with 1, each of the four kills below does.
    controller->comboEffectTriggers = {Trigger{1, {damage}}};
    Hold(glock);
    Step();
    ASSERT_EQ(controller->LinkedWeapon.get(), glock) << "the weapon on its own object";
    ASSERT_FLOAT_EQ(damage->originalDamage, 12.0f);

    std::vector<float> seen;
    // Each stack adds a tenth of the original 12 and does not compound: 12 + 2 x 1.2 = 14.4, where
    // compounding would give 14.52. The fourth kill adds no stack but still renews the 8 s.
    for (int i = 0; i < 4; ++i) {
        Kill();
        seen.push_back(glock->Damage);
        RunFor(1.0f);
    }
    EXPECT_NEAR(seen[0], 13.2f, 1e-4f); // 12 x 1.1
    EXPECT_NEAR(seen[1], 14.4f, 1e-4f);
    EXPECT_NEAR(seen[2], 15.6f, 1e-4f);
    EXPECT_NEAR(seen[3], 15.6f, 1e-4f) << "MaxStacks 3";
    EXPECT_EQ(damage->currStacks, 3);
    // The meter shows the combo's multiplier, which goes on to 4 while the stacks stay at 3.
    EXPECT_EQ(manager->ComboMeterText->text(), "使用Glock X4 连击");

    // The loop already ran 1 s past the last kill, so this is 7.8 s after it and the next wait
    // makes it 8.2 s, one on each side of the 8 s end.
    RunFor(6.8f);
    EXPECT_TRUE(damage->IsActive()) << "8 s from the last start";
    RunFor(0.4f);
    EXPECT_FALSE(damage->IsActive());
    // The value must be exactly the original again, not 15.6 with tenths taken off.
    EXPECT_FLOAT_EQ(glock->Damage, 12.0f);

    Hold(bat);
    Kill();
    EXPECT_FLOAT_EQ(glock->Damage, 12.0f) << "another weapon's combo";
    EXPECT_FALSE(manager->ComboPanel->gameObject()->activeSelf())
        << "a weapon-bound controller turns the meter off for other weapons";
}

TEST_F(ComboBuffsTest, MultiplierAsStackCountSetsTheStacksUpToTheCap) {
    Manager(90.0f);
    SpecialWeaponComboController* controller = Controller(glock->gameObject(), true);
    auto* damage = Effect<DamageBurstCombo>(glock->gameObject(), 8.0f, 3);
    // The stack count is taken from the multiplier instead of growing by one at each start. The
    // first start comes at X2 and gives two stacks at once, 12 + 2.4 = 14.4, where plain counting
    // would give 13.2.
    damage->MultAsStackCount = true;
    controller->comboEffectTriggers = {Trigger{2, {damage}}};
    Hold(glock);
    Step();
    Kills(2);
    EXPECT_EQ(damage->currStacks, 2) << "X2";
    EXPECT_NEAR(glock->Damage, 14.4f, 1e-4f);
    // X3 reaches the cap, and X4 and X5 would ask for more but stay at 3 stacks.
    Kills(3);
    EXPECT_EQ(damage->currStacks, 3) << "X5, at the cap";
    EXPECT_NEAR(glock->Damage, 15.6f, 1e-4f) << "applied at the cap too";
}

TEST_F(ComboBuffsTest, AFinisherEndsTheOthersBlocksThenTheWeaponComboRestarts) {
    ComboManager* manager = Manager(90.0f);
    SpecialWeaponComboController* controller = Controller(bat->gameObject(), true);
    // Its 30 s outlast the whole test, so when it ends early the finisher must have ended it.
    auto* damage = Effect<DamageBurstCombo>(bat->gameObject(), 30.0f, 5);
    auto* enrage = Effect<EnrageCombo>(bat->gameObject(), 10.0f);
    enrage->IsFinisher = true;
    // At X3 both triggers are met, and the finisher wins: the damage buff stops and the controller
    // takes no more combos while the finisher runs.
    controller->comboEffectTriggers = {Trigger{1, {damage}}, Trigger{3, {enrage}}};
    Hold(bat);
    Step();

    Kills(2);
    // The bat's own damage is 20, and two stacks add 2 x 2.
    EXPECT_NEAR(bat->Damage, 24.0f, 1e-4f) << "two stacks";
    Kill();
    EXPECT_FALSE(damage->IsActive()) << "the finisher stopped it";
    // Back at 20 although the finisher is running, so that effect leaves this weapon's damage
    // alone.
    EXPECT_FLOAT_EQ(bat->Damage, 20.0f);
    EXPECT_TRUE(enrage->IsActive());
    EXPECT_FALSE(controller->comboAllowed);

    RunFor(1.0f);
    // This kill comes 1 s into the finisher's 10 s. The block is in the controller, so the manager
    // still raises the weapon combo to 4.
    Kill();
    EXPECT_FALSE(damage->IsActive()) << "blocked for the finisher's 10 s";
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 4) << "the manager still counts";

    // 10.2 s after the finisher's start. Its end lifts the block and sets the weapon combo to 0,
    // so the next kill counts as 1 and can start the damage buff again, while the overall combo
    // moves from 4 to 5.
    RunFor(9.2f);
    EXPECT_TRUE(controller->comboAllowed);
    EXPECT_FALSE(enrage->IsActive());
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 0) << "the weapon combo reset";
    Kill();
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 5) << "the overall one goes on";
    EXPECT_TRUE(damage->IsActive());
}

TEST_F(ComboBuffsTest, AStackableDurationAddsUpAPlainOneRestarts) {
    Manager(90.0f);
    GameObject* holder = Create("Overall");
    // Not bound to a weapon, so its object needs none and the overall combo drives it.
    SpecialWeaponComboController* controller = Controller(holder, false);
    auto* stacking = Effect<EnrageCombo>(holder, 5.0f);
    stacking->StackableDuration = true;
    auto* plain = Effect<EnrageCombo>(holder, 5.0f);
    // Both effects share one trigger and so get the same starts. Only the stacking flag tells them
    // apart.
    controller->comboEffectTriggers = {Trigger{1, {stacking, plain}}};
    Hold(glock);
    Step();
    const float first = engine::Time::time();
    Kill();
    RunFor(1.0f);
    Kill();
    EXPECT_NEAR(stacking->timeToStop - first, 10.0f, 1e-3f) << "two starts: 10 s";
    EXPECT_NEAR(plain->timeToStop - first, 6.0f, 0.05f) << "5 s from the second start";
    // This is 6.2 s after the first kill, past the plain end at 6 s and before the stacked one at
    // 10 s. The next wait reaches 10.2 s.
    RunFor(5.2f);
    EXPECT_TRUE(stacking->IsActive());
    EXPECT_FALSE(plain->IsActive());
    RunFor(4.0f);
    EXPECT_FALSE(stacking->IsActive());
}

TEST_F(ComboBuffsTest, ExperienceAndHealAreOneOffSharesOfTheKill) {
    {
        // Both managers exist before the controller and its effects are added, so the experience
        // has somewhere to go.
        engine::World::ConstructionScope scope(world());
        Create("Info")->AddComponent<PlayerInfoManager>();
        Create("Levels")->AddComponent<LevelManager>();
    }
    Manager(90.0f);
    GameObject* holder = Create("Overall");
    SpecialWeaponComboController* controller = Controller(holder, false);
    // No duration is set: both rewards are paid at the start, and the heal is no longer active
    // right after the kill.
    auto* experience = holder->AddComponent<ExperienceBurstCombo>();
    auto* heal = holder->AddComponent<HPRegenCombo>();
    controller->comboEffectTriggers = {Trigger{5, {experience, heal}}};
    Hold(glock);
    player->Health->Setup(40.0f, 100.0f);

    struct Case {
        int multiplier;
        float victimExperience;
        int experience; // min(0.05 x multiplier, 1) x victim's, truncated
    };
    // For example, 3 x 0.05 = 0.15 of 50 is 7.5, which becomes 7. At 30 the share would be 1.5 but
    // is held at 1, so the victim's full 90 is paid.
    for (const Case& c : {Case{5, 100.0f, 25}, Case{1, 100.0f, 5}, Case{20, 100.0f, 100},
                          Case{30, 90.0f, 90}, Case{3, 50.0f, 7}}) {
        EXPECT_EQ(experience->ExperienceFor(c.multiplier, c.victimExperience), c.experience)
            << c.multiplier << " x " << c.victimExperience;
    }

    Step();
    Kills(4);
    // Only the difference is compared, so whatever the first four kills brought does not matter.
    const int before = PlayerInfoManager::Instance()->GetInfoValue(PlayerInfoType::Experience);
    EXPECT_FLOAT_EQ(player->Health->Current, 40.0f) << "below X5";
    Kill();
    EXPECT_EQ(PlayerInfoManager::Instance()->GetInfoValue(PlayerInfoType::Experience) - before, 25);
    EXPECT_FLOAT_EQ(player->Health->Current, 65.0f) << "X5 heals 25 % of 100";
    Kill();
    EXPECT_FLOAT_EQ(player->Health->Current, 95.0f) << "X6: 30 %";
    // X7 would heal 35 and take 95 to 130, so the limit of 100 applies.
    Kill();
    EXPECT_FLOAT_EQ(player->Health->Current, 100.0f) << "never above the maximum";
    EXPECT_FALSE(heal->IsActive());
}

TEST_F(ComboBuffsTest, DefenceSpeedAndProtectionsComeBackAsTheyWere) {
    GameObject* legs = Create("Legs");
    // The object stays inactive until the controller has been added and disabled, so the component
    // never runs and merely holds the speeds that the buff changes.
    legs->SetActive(false);
    legs->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* animation = legs->AddComponent<AnimationController>();
    animation->SetEnabled(false);
    legs->SetActive(true);
    players->AnimationController = animation;
    animation->SetSpeedMults({1.0f, 2.0f});
    animation->SetAirSpeed(6.0f);
    animation->ClimbingSpeed = 1.5f;
    player->Defence.SetValue(DamageType::Bullet, 0.1f);
    // Together with the buff's own protection this makes two holders of one flag. The checks at
    // the end show that each must let go before it turns off.
    player->SetRDCollInvul(true); // another holder's protection, on before the buff starts

    Manager(90.0f);
    GameObject* holder = Create("Overall");
    SpecialWeaponComboController* controller = Controller(holder, false);
    auto* defence = Effect<DefenceBurstCombo>(holder, 10.0f, 3);
    defence->DefencePerStack.SetValue(DamageType::Bullet, 0.05f);
    defence->DefencePerStack.SetValue(DamageType::Explosion, 0.05f);
    auto* speed = Effect<SpeedBurstCombo>(holder, 6.0f);
    auto* immune = Effect<ImuneToFallCombo>(holder, 10.0f);
    immune->CollisionInvul = true;
    immune->ExplosionInvul = true;
    controller->comboEffectTriggers = {Trigger{1, {defence, speed, immune}}};
    Hold(glock);
    Step();

    // Three kills within 0.3 s, well inside each duration. Defence gains three stacks, 0.1 + 3 x
    // 0.05 = 0.25 for bullets, while the speeds rise by a single tenth because that buff is capped
    // at one stack.
    Kills(3, 0.1f);
    EXPECT_NEAR(player->Defence.GetValue(DamageType::Bullet), 0.25f, 1e-5f);
    EXPECT_NEAR(player->Defence.GetValue(DamageType::Explosion), 0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(player->Defence.MaxLimit, 1.0f) << "the player's limits kept";
    EXPECT_NEAR(animation->SpeedMults().x, 1.1f, 1e-5f);
    EXPECT_NEAR(animation->SpeedMults().y, 2.2f, 1e-5f);
    EXPECT_NEAR(animation->AirSpeed(), 6.6f, 1e-5f);
    EXPECT_NEAR(animation->ClimbingSpeed, 1.65f, 1e-5f);
    EXPECT_TRUE(player->RDExpInvul());

    // No time passes after the event, so the buffs must undo their changes inside the call itself.
    player->PlayerGetInOutVehicleEvent.Invoke(true);
    EXPECT_FALSE(defence->IsActive()) << "getting into a vehicle stops every buff";
    EXPECT_FALSE(speed->IsActive());
    EXPECT_NEAR(player->Defence.GetValue(DamageType::Bullet), 0.1f, 1e-5f);
    EXPECT_NEAR(player->Defence.GetValue(DamageType::Explosion), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(animation->SpeedMults().y, 2.0f);
    EXPECT_FLOAT_EQ(animation->AirSpeed(), 6.0f);
    // Nobody else asked for explosion protection, so it ends with the buff.
    EXPECT_FALSE(player->RDExpInvul());
    EXPECT_TRUE(player->RDCollInvul()) << "the other holder's protection stays";
    // The buff was started three times but must have been released in full, so this one call is
    // enough to clear the flag.
    player->SetRDCollInvul(false);
    EXPECT_FALSE(player->RDCollInvul()) << "and nothing of the buff's is left over";

    // Leaving all buffs stopped does not block new ones: the next kill starts them again, which
    // gives the death event something to stop.
    Kill();
    EXPECT_TRUE(immune->IsActive());
    deaths->PlayerDiedEvent.Invoke(engine::Time::time());
    EXPECT_FALSE(immune->IsActive()) << "death stops them too";
}

TEST_F(ComboBuffsTest, EveryControllerHearsTheVehicleAndThePlaceholderMovesUnderTheManager) {
    ComboManager* manager = Manager(90.0f);
    GameObject* placeholder = Create("CombosPlaceholder");
    placeholder->AddComponent<CombosPlaceholder>();
    SpecialWeaponComboController* overall = Controller(placeholder, false);
    // With no duration, the buffs can outlast the 20 s wait below, and only the vehicle event ends
    // them.
    auto* overallBuff = Effect<EnrageCombo>(placeholder, 0.0f);
    overall->comboEffectTriggers = {Trigger{1, {overallBuff}}};
    SpecialWeaponComboController* bound = Controller(glock->gameObject(), true);
    auto* boundBuff = Effect<EnrageCombo>(glock->gameObject(), 0.0f);
    bound->comboEffectTriggers = {Trigger{1, {boundBuff}}};
    Hold(glock);
    Step();
    // The first step has moved the placeholder below the manager, and its controller must go on
    // working from there.
    EXPECT_EQ(placeholder->transform()->parent(), manager->transform());

    Kill();
    RunFor(20.0f);
    EXPECT_TRUE(overallBuff->IsActive()) << "duration 0: until stopped";
    EXPECT_TRUE(boundBuff->IsActive());
    // The event carries false here and true in the test before, and the buffs stop on either
    // value.
    player->PlayerGetInOutVehicleEvent.Invoke(false);
    EXPECT_FALSE(overallBuff->IsActive());
    EXPECT_FALSE(boundBuff->IsActive());

    // Its object has no weapon to link to, so after its first step the controller refuses combos
    // altogether.
    auto* unarmed = Controller(Create("NoWeapon"), true);
    Step();
    EXPECT_FALSE(unarmed->comboAllowed) << "a weapon-bound controller without a weapon";
}

} // namespace

/*
 * Drives the power shield and the super kick in a small scene stepped in 0.02 s frames. The shield
 * tests wear the shield down through OnHit and follow the static share of health that passes from
 * one shield to the next. The kick tests place a target in front of a player whose own update is
 * kept out, call the kick's methods by hand and read what became of the target. Both features keep
 * static state, so each fixture resets it before and after a test. Pushes and delays show only
 * once the scene has been stepped.
 */
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/CombatBrainRules.h"
#include "game/characters/AnimationController.h"
#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/Human.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PowerShield.h"
#include "game/characters/StatBar.h"
#include "game/characters/SuperKick.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/vehicles/DrivableCar.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::SuperKick;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Human;
using Game::Character::CharacterController::Player;

// ---- power shield ----

class PowerShieldTest : public testing_support::SceneFixture {
protected:
    // OnBuy puts the static share of health back to full, which is why the first shield of a test
    // starts at its maximum. Layer 13 gets its name here because the shield is expected to end up
    // on that layer.
    PowerShieldTest() : SceneFixture(Frames(0.02f)) {
        engine::LayerMask::SetLayerName(13, "Character");
        PowerShield::OnBuy();
    }
    // The share is static and outlives the scene, so a shield worn down here would otherwise
    // weaken those of later tests.
    ~PowerShieldTest() override { PowerShield::OnBuy(); }

    // Builds the shield on an inactive object, so that the collider, the renderer, the parent and
    // the maximum health are in place before activation starts it. The step afterwards lets the
    // start-up finish before a test reads the health.
    PowerShield* Shield(float max, GameObject* parent = nullptr) {
        GameObject* object = Create("PowerShield");
        object->SetActive(false);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform(), false);
        }
        object->AddComponent<engine::SphereCollider>();
        object->AddComponent<engine::MeshRenderer>();
        auto* shield = object->AddComponent<PowerShield>();
        shield->Health->Max = max;
        shield->powerShieldIsActive = true;
        object->SetActive(true);
        Step();
        return shield;
    }

    static void Hit(PowerShield& shield, float damage) {
        shield.OnHit(DamageType::Bullet, nullptr, damage, Vector3::zero, Vector3::forward, 0.0f);
    }
};

TEST_F(PowerShieldTest, TheShareLeftCarriesToTheNextShield) {
    PowerShield* first = Shield(100.0f);
    EXPECT_FLOAT_EQ(first->Health->Current, 100.0f);
    // 60 of 100 leaves a share of 0.4, and the next shield starts with that share of its own
    // maximum: 0.4 x 200 = 80.
    Hit(*first, 60.0f);
    EXPECT_FLOAT_EQ(PowerShield::currentProportionOfHealth, 0.4f);
    PowerShield* second = Shield(200.0f);
    EXPECT_FLOAT_EQ(second->Health->Current, 80.0f);
}

TEST_F(PowerShieldTest, AShieldWithoutHealthKeepsAShareOfNothingRatherThanNaN) {
    // With a maximum of 0 the share would be 0 / 0, which is NaN in floating point and would
    // spread to the next shield's health.
    PowerShield* shield = Shield(0.0f);
    Hit(*shield, 10.0f);
    EXPECT_FALSE(std::isnan(PowerShield::currentProportionOfHealth));
    EXPECT_EQ(PowerShield::currentProportionOfHealth, 0.0f);
}

TEST_F(PowerShieldTest, AUsedUpPlayersShieldSwitchesOffAndLeavesTheEquipment) {
    auto* shop = Create("Shop")->AddComponent<ShopManager>();
    // What equipping is asked: the shield item, to come off.
    struct Recorder : ItemHooks {
        // The method is const, so it writes through a pointer to the test's vector. A null item is
        // noted as ID 0, which keeps it apart from the shield's 42.
        void Equip(GameItem* item, bool equipOnly) const override {
            calls->emplace_back(item != nullptr ? item->ID : 0, equipOnly);
        }
        std::vector<std::pair<int, bool>>* calls = nullptr;
    };
    std::vector<std::pair<int, bool>> calls;
    auto recorder = std::make_unique<Recorder>();
    recorder->calls = &calls;
    // Install takes the recorder over, so the test reads the calls from its own vector and not
    // from the recorder.
    ItemHooks::Install(std::move(recorder));
    auto* items = Create("ItemsManager")->AddComponent<ItemsManager>();
    auto* item = items->gameObject()->AddComponent<GameItem>();
    item->ID = 42;
    items->AddItem(item);
    // The item counts as bought from here on, so the check at the end shows that using up the
    // shield took it away.
    shop->SetBIValue(42, 1);
    PowerShield::ID = 42;
    GameObject* owner = Create("Player");
    // A disabled Player is enough for the shield to see whose it is, and its own update stays out
    // of the test.
    owner->AddComponent<Player>()->SetEnabled(false);
    PowerShield* shield = Shield(100.0f, owner);
    ASSERT_TRUE(shield->isPlayer);
    EXPECT_TRUE(shield->GetComponent<engine::SphereCollider>()->enabled());
    EXPECT_EQ(shield->gameObject()->layer(), 13);
    // 150 is more than the 100 the shield has. The share must stop at 0 and not go to -0.5, and
    // the shield switches off its collider and renderer without being marked dead.
    Hit(*shield, 150.0f);
    EXPECT_FALSE(shield->powerShieldIsActive);
    EXPECT_FALSE(shield->GetComponent<engine::SphereCollider>()->enabled());
    EXPECT_FALSE(shield->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(shield->Dead);
    EXPECT_EQ(PowerShield::currentProportionOfHealth, 0.0f);
    // The recorder points to a local vector, so it is removed before that vector goes out of
    // scope.
    ItemHooks::Install(nullptr);
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{42, false}}));
    EXPECT_FALSE(shop->IsBought(42));
}

TEST_F(PowerShieldTest, AResizeRunsToItsEndAndStops) {
    PowerShield* shield = Shield(100.0f);
    shield->SetPosAndSCaleForRobot(Vector3(0, 1, 0), Vector3::one);
    shield->SetPosAndSCaleForVehicle(Vector3(0, 0.5f, 0), Vector3(3, 2, 4));
    // A full resize is given 3.84 s. After 3 s an even course stands at 3 / 3.84 = 0.78, hence the
    // bound of 0.7; after 4 s it must be over.
    shield->Transformation(true, 3.84f);
    RunFor(3.0f);
    EXPECT_TRUE(shield->lerpInProgress);
    EXPECT_GT(shield->shieldCondition, 0.7f);
    RunFor(1.0f);
    EXPECT_FALSE(shield->lerpInProgress);
    EXPECT_EQ(shield->shieldCondition, 1.0f);
    // The comparison is exact: the resize has to end on the vehicle's scale itself, not merely
    // come close to it.
    EXPECT_EQ(shield->transform()->localScale(), Vector3(3, 2, 4));
    // A resize starts from where the condition stands. From 0.3 an even course back to 0 needs 0.3
    // x 3.84 = 1.15 s, so 1.5 s is enough although a full one would take longer.
    shield->shieldCondition = 0.3f;
    shield->Transformation(false, 3.84f);
    RunFor(1.5f);
    EXPECT_FALSE(shield->lerpInProgress);
    EXPECT_EQ(shield->shieldCondition, 0.0f);
    EXPECT_EQ(shield->transform()->localPosition(), Vector3(0, 1, 0));
}

// ---- super kick ----

// A human that records how it was swapped for a ragdoll.
class RecordingHuman : public Human {
public:
    // Takes the place of the real swap and notes how it was asked for. The kick learns of the new
    // body through the reference parameter, so what is written there decides whether it has
    // anything to push.
    void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll,
                          bool /*isDrowning*/) override {
        // A blow that kills swaps the body again for its death.
        if (++swaps == 1) {
            // The first swap is the kick's own. Taking the value from a later one would hide what
            // the kick had asked for.
            couldWakeUp = canWakeUp;
        }
        // With no ragdoll handed back the push never comes, and so the kick state stays set in the
        // tests that use this class.
        initRagdoll = nullptr;
    }
    int swaps = 0;
    bool couldWakeUp = false;
};

// A player with the kick on a child object, ready for calls by hand. Tests set the target and the
// conditions directly, without going through the kick's trigger.
class SuperKickTest : public testing_support::SceneFixture {
protected:
    SuperKickTest() : SceneFixture(Frames(0.02f)) {
        SuperKick::isInKickState = false;
        GameObject* object = Create("Player");
        // The player's object stays inactive until the controller, the player and the child with
        // the kick all exist, so that their start-up can find one another.
        object->SetActive(false);
        body = object->AddComponent<engine::Rigidbody>();
        // There is no ground in this scene; a kinematic body keeps the player from falling away
        // from its target.
        body->SetIsKinematic(true);
        controller = object->AddComponent<AnimationController>();
        player = object->AddComponent<Player>();
        player->SetEnabled(false);
        GameObject* kickObject = Create("SuperKick");
        kickObject->transform()->SetParent(object->transform(), false);
        kick = kickObject->AddComponent<SuperKick>();
        object->SetActive(true);
        Step();
    }
    // The kick state is static, and several tests end with it still set.
    ~SuperKickTest() override { SuperKick::isInKickState = false; }

public:
    // Something in front, within reach, taken as the target.
    GameObject* Target(const char* name, float z = 2.0f) {
        GameObject* target = Create(name);
        target->transform()->SetPosition(Vector3(0, 0, z));
        kick->lastTarget = target;
        kick->isAbleToKick = true;
        return target;
    }

    // Public: the table of spoilt conditions reaches them through a reference.
    engine::Rigidbody* body = nullptr;
    AnimationController* controller = nullptr;
    Player* player = nullptr;
    SuperKick* kick = nullptr;
};

TEST_F(SuperKickTest, TheButtonShowsOnlyWithEveryConditionMet) {
    GameObject* button = Create("KickButton");
    kick->SuperKickButton = button;
    Target("Crate");
    // The player is enabled while the kick's methods are called by hand and disabled again at the
    // end. No frame runs in between.
    player->SetEnabled(true);
    player->stats.stamina.Current = 100.0f;
    // A timer below zero means that the pause since the last kick is over; the "kicked lately"
    // case sets it to 2.
    kick->kickTimer = -1.0f;
    // The trigger gives reach and the steps measure it, the ground and the stamina.
    kick->FixedUpdate();
    kick->Update();
    EXPECT_TRUE(kick->KickConditions());
    EXPECT_TRUE(button->activeSelf());
    struct Case {
        const char* what;
        void (*spoil)(SuperKickTest&);
    };
    // Each case spoils one condition while the others hold. The lambdas capture nothing, so they
    // convert to plain function pointers and reach the fixture through their parameter.
    const Case cases[] = {
        {"low stamina", [](SuperKickTest& t) { t.player->stats.stamina.Current = 40.0f; }},
        {"in the air", [](SuperKickTest& t) { t.controller->AnimOnGround = false; }},
        {"swimming", [](SuperKickTest& t) { t.player->IsSwiming = true; }},
        {"kicked lately", [](SuperKickTest& t) { t.kick->kickTimer = 2.0f; }},
        {"walking to a car", [](SuperKickTest& t) { t.player->MoveToCar = true; }},
        {"out of reach",
         [](SuperKickTest& t) { t.kick->lastTarget->transform()->SetPosition(Vector3(0, 0, 6)); }},
    };
    for (const Case& c : cases) {
        c.spoil(*this);
        kick->FixedUpdate();
        // The stamina is measured after the button is set: the button follows a frame later.
        kick->Update();
        kick->Update();
        EXPECT_FALSE(kick->KickConditions()) << c.what;
        EXPECT_FALSE(button->activeSelf()) << c.what;
        // Everything a case may have spoilt is restored, so that the next one fails for its own
        // reason alone.
        player->stats.stamina.Current = 100.0f;
        controller->AnimOnGround = true;
        player->IsSwiming = false;
        kick->kickTimer = -1.0f;
        player->MoveToCar = false;
        // The kick can drop a target that is out of reach, and any case that follows needs one
        // again.
        if (!kick->lastTarget) {
            Target("Crate");
        }
    }
    player->SetEnabled(false);
}

TEST_F(SuperKickTest, AHumanThatSurvivesGetsUpAndOneThatDoesNotDiesByTheKick) {
    struct Case {
        float health;
        bool dies;
    };
    // The kick takes 100 health. From 150 the human keeps 50 and may get up again; from exactly
    // 100 it reaches 0 and dies, which brings the second swap.
    for (const Case c : {Case{150.0f, false}, Case{100.0f, true}}) {
        GameObject* target = Target("Human");
        auto* human = target->AddComponent<RecordingHuman>();
        human->Health->Max = c.health;
        human->Health->Current = c.health;
        SuperKick::isInKickState = true;
        kick->Kick();
        EXPECT_EQ(human->swaps, c.dies ? 2 : 1) << c.health;
        EXPECT_EQ(human->couldWakeUp, !c.dies) << c.health;
        EXPECT_EQ(human->Dead, c.dies) << c.health;
        EXPECT_EQ(human->KilledByAbillity == WeaponNameList::SuperKick, c.dies) << c.health;
        EXPECT_FLOAT_EQ(human->Health->Current, c.dies ? 0.0f : 50.0f) << c.health;
        EXPECT_TRUE(SuperKick::isInKickState) << "the stand-in lays no ragdoll to push";
        // Clears the target so that the next round starts from its own human.
        kick->lastTarget = nullptr;
    }
}

TEST_F(SuperKickTest, AKickedCarIsPushedByItsMassWithTheBrakesOff) {
    GameObject* car = Create("Car");
    car->transform()->SetPosition(Vector3(0, 0.5f, 3));
    car->AddComponent<DrivableCar>();
    auto* carBody = car->AddComponent<engine::Rigidbody>();
    carBody->SetMass(1200.0f);
    // Without gravity the vertical speed after the step comes from the kick alone.
    carBody->SetUseGravity(false);
    GameObject* shell = Create("Shell");
    shell->transform()->SetParent(car->transform(), false);
    shell->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 1, 4));
    GameObject* wheelObject = Create("Wheel");
    wheelObject->transform()->SetParent(car->transform(), false);
    auto* wheel = wheelObject->AddComponent<engine::WheelCollider>();
    wheel->SetBrakeTorque(10.0f);
    // The target is the child that carries the collider, while the body and the vehicle sit on the
    // root. The kick has to climb from one to the other.
    kick->lastTarget = shell;
    kick->isAbleToKick = true;
    SuperKick::isInKickState = true;
    // A transformer's car is no vehicle to kick.
    car->AddComponent<CarTransformer>();
    kick->Kick();
    EXPECT_EQ(wheel->brakeTorque(), 10.0f);
    // The component must be gone before the next line kicks again in the same frame; a plain
    // Destroy would take effect later.
    engine::Object::DestroyImmediate(car->GetComponent<CarTransformer>());
    kick->Kick();
    EXPECT_EQ(wheel->brakeTorque(), 0.0f);
    EXPECT_FALSE(SuperKick::isInKickState);
    Step();
    // (forward x 700 + up x 250) x mass x 2, as a force over one step.
    const Vector3 expected = Vector3(0, 250, 700) * 2.0f * 0.02f;
    // The mass cancels out, so 1200 kg plays no part in the result: 700 x 2 x 0.02 = 28 m/s
    // forward and 250 x 2 x 0.02 = 10 m/s up.
    EXPECT_NEAR(carBody->velocity().z, expected.z, 0.05f);
    EXPECT_NEAR(carBody->velocity().y, expected.y, 0.05f);
}

TEST_F(SuperKickTest, ALooseObjectIsMadeDynamicAndAnUnknownTargetEndsTheKick) {
    GameObject* crate = Target("Crate");
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<PseudoDynamicObject>();
    kick->Kick();
    auto* crateBody = crate->GetComponent<engine::Rigidbody>();
    // The crate was built without a Rigidbody. The kick has to give it one before it can push it.
    ASSERT_NE(crateBody, nullptr);
    Step();
    EXPECT_GT(crateBody->velocity().z, 1.0f);

    // A target of no known kind is not pushed, and the kick does not stay under way.
    Target("Post");
    SuperKick::isInKickState = true;
    kick->Kick();
    EXPECT_FALSE(SuperKick::isInKickState);
    // A missing target is treated like an unknown one: the kick returns without a push and clears
    // its state.
    kick->lastTarget = nullptr;
    SuperKick::isInKickState = true;
    kick->Kick();
    EXPECT_FALSE(SuperKick::isInKickState);

    // A body under a root that is no vehicle is neither pushed nor ends the kick; the kick
    // is over once the target leaves the reach.
    GameObject* cart = Create("Cart");
    cart->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    GameObject* handle = Target("Handle");
    handle->transform()->SetParent(cart->transform(), false);
    auto* handleCollider = handle->AddComponent<engine::BoxCollider>();
    SuperKick::isInKickState = true;
    kick->Kick();
    EXPECT_TRUE(SuperKick::isInKickState) << "no push, no abort";
    // The trigger's exit is called by hand with the target's own collider, which is what releases
    // the kick state here.
    kick->OnTriggerExit(handleCollider);
    EXPECT_FALSE(SuperKick::isInKickState);
}

TEST_F(SuperKickTest, ThePressStartsTheBlowHalfASecondLater) {
    player->SetEnabled(true);
    player->stats.stamina.Current = 100.0f;
    GameObject* target = Target("Human");
    auto* human = target->AddComponent<RecordingHuman>();
    human->Health->Max = 150.0f;
    human->Health->Current = 150.0f;
    kick->kickTimer = -1.0f;
    kick->FixedUpdate();
    ASSERT_TRUE(kick->KickConditions());
    auto button = std::make_shared<engine::CrossPlatformInputManager::VirtualButton>(
        SuperKick::SuperKickAxisName);
    engine::CrossPlatformInputManager::RegisterVirtualButton(button);
    // The press only counts for the kick once the commit has run, so the two calls and the Update
    // below must keep this order.
    button->Pressed();
    // The frame's commit turns the press into this frame's edge.
    button->Commit();
    kick->Update();
    // From here on whole frames run, and the player's own update must not take part in them.
    player->SetEnabled(false);
    EXPECT_TRUE(SuperKick::isInKickState);
    // The press itself pays for the kick: 50 of 100 stamina goes and the 3 s pause starts, though
    // the blow has not landed and the human has not been swapped yet.
    EXPECT_FLOAT_EQ(kick->kickTimer, 3.0f);
    EXPECT_FLOAT_EQ(player->stats.stamina.Current, 50.0f);
    EXPECT_EQ(human->swaps, 0);
    // 28 frames of 0.02 s, just past the half second between the press and the blow.
    RunFor(0.56f);
    EXPECT_EQ(human->swaps, 1);
    EXPECT_TRUE(SuperKick::isInKickState) << "the stand-in lays no ragdoll to push";
    // The button list is static, so a button left there would still be registered in later tests.
    engine::CrossPlatformInputManager::UnRegisterVirtualButton(SuperKick::SuperKickAxisName);
}

TEST_F(SuperKickTest, AKickedBodyPartTurnsItsPedestrianOnTheKicker) {
    CombatBrainRules::Install();
    // A killed NPC goes back to its pool.
    Create("Pools")->AddComponent<PoolManager>();
    GameObject* npcObject = Create("Pedestrian");
    auto* root = npcObject->AddComponent<BaseNPC>();
    // Gives the NPC a brain to switch to. The kick must make it the current controller, place it
    // under the NPC and turn it on the player.
    root->Controllers = {{BaseNPC::NPCControllerType::Smart,
                          Create("Brain/Smart")->AddComponent<SmartHumanoidController>()}};
    auto* npc = npcObject->AddComponent<HumanoidStatusNPC>();
    npc->BaseNPC = root;
    // An NPC that may not become a ragdoll dies without a body to push, so the kick state is not
    // released.
    npc->Ragdollable = false;
    npc->Health->Max = 100.0f;
    npc->Health->Current = 100.0f;
    GameObject* leg = Target("Leg");
    // The leg is no child of the NPC; the damage reaches it through RerouteEntity alone. Its 100
    // health is just what the kick takes.
    leg->AddComponent<BodyPartDamageReciever>()->RerouteEntity = npc;
    SuperKick::isInKickState = true;
    kick->Kick();
    auto* smart = dynamic_cast<SmartHumanoidController*>(root->CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->transform()->parent(), npcObject->transform());
    EXPECT_TRUE(smart->HasTarget(player));
    EXPECT_TRUE(smart->BackToDummyLogicArmed());
    EXPECT_TRUE(npc->Dead);
    // A kick through a body part is noted as Ability, whereas the human kicked directly above is
    // noted as SuperKick.
    EXPECT_EQ(npc->KilledByAbillity, WeaponNameList::Ability);
    EXPECT_TRUE(SuperKick::isInKickState) << "an NPC that cannot fall is not pushed";
}

} // namespace

/*
 * Checks the player's animator graph and the player as the "Game" scene sets it up. The animator
 * tests read the graph from its resource without loading a scene: they look up parameters and
 * states, weigh the blend tree and play the graph on bare bodies. The others load the scene,
 * compare components, layers, masks and references with what the game code relies on, let the
 * robot stand for a while, and probe the surroundings with rays. They share one fixture, which
 * registers the content before a test body runs.
 */
#include "content/Content.h"
#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/PlayerBody.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/BlendTree.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/characters/AnimationController.h"
#include "game/characters/ClimbingSensors.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInitializer.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PowerShield.h"
#include "game/characters/Rope.h"
#include "game/characters/ShootingAssistant.h"
#include "game/characters/StatBar.h"
#include "game/characters/SuperKick.h"
#include "game/characters/SurfaceSensor.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/core/BaseProfile.h"
#include "game/core/PointSoundManager.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimatorControllerParameterType;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;

// Preferences and reset stages are cleared on both sides of a test, so what one test stores cannot
// shape the scene that the next one loads.
class PlayerContentTest : public testing_support::SceneFixture {
protected:
    PlayerContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~PlayerContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The graph is read from its text on each call, so a test works on the result of its own load.
    // Null comes back when the resource is missing; the callers assert on it before use.
    static std::shared_ptr<engine::AnimatorController> LoadPlayerAnimator() {
        const engine::TextAsset* asset = engine::Resources::LoadText("Animators/Player");
        return asset != nullptr ? engine::AnimatorControllerLoader::FromJson(asset->text) : nullptr;
    }

    // One frame is stepped between the load and the lookup, so that the scene's start-up has run
    // when the parts are inspected. The result can be null and belongs to the world; callers
    // assert on it and do not delete it.
    engine::GameObject* LoadGameAndFindPlayer() {
        world().LoadScene("Game");
        Step();
        return engine::GameObject::Find(content::scenes::PlayerObject);
    }
};

// Answers 0 for every parameter. BlendSpeed hands the blend position over directly, so the tree
// needs a source only for what it might ask besides.
class NoParameters : public engine::ParameterSource {
public:
    [[nodiscard]] float FloatParameter(int) const override { return 0.0f; }
};

// The forward root-motion speed of a blend tree of clips at (x, y).
float BlendSpeed(const engine::BlendTree& tree, float x, float y) {
    // The weights come in the order of the children, which is why one index serves both below.
    const std::vector<float> weights = tree.Weights(x, y, NoParameters());
    float speed = 0.0f;
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        const auto* clip =
            dynamic_cast<const engine::AnimationClip*>(tree.children[i].motion.get());
        // A child that is not a clip, such as a nested tree, adds nothing, so the sum is complete
        // only for a flat tree of clips.
        if (clip != nullptr) {
            // A weighted sum along z: clips of 1.5 and 4.0 at half weight each give 2.75.
            speed += weights[i] * clip->rootMotion().velocity.z;
        }
    }
    return speed;
}

TEST_F(PlayerContentTest, AnimatorHoldsEveryParameterTheCodeWritesWithItsKind) {
    const auto controller = LoadPlayerAnimator();
    ASSERT_NE(controller, nullptr);
    using Kind = AnimatorControllerParameterType;
    // The kind is compared as well as the name, since code writes a parameter through the setter
    // of one kind, SetBool or SetTrigger for instance.
    const struct {
        const char* name;
        Kind kind;
    } expected[] = {
        // Locomotion.
        {"Forward", Kind::Float},
        {"Turn", Kind::Float},
        {"Crouch", Kind::Bool},
        {"OnGround", Kind::Bool},
        {"Jump", Kind::Float},
        {"JumpLeg", Kind::Float},
        {"Strafe", Kind::Bool},
        {"StrafeDir", Kind::Float},
        {"Sprint", Kind::Bool},
        {"Reset", Kind::Trigger},
        {"Die", Kind::Trigger},
        {"IsMoving", Kind::Bool},
        {"IsOnWater", Kind::Bool},
        {"IsFlying", Kind::Bool},
        {"UseSuperheroLandings", Kind::Bool},
        {"GroundedSpeedMultiplier", Kind::Float},
        // Attacks and the weapons' hooks.
        {"DoMelee", Kind::Bool},
        {"DoSmash", Kind::Bool},
        {"Melee", Kind::Int},
        {"MeleeWeaponType", Kind::Int},
        {"MeleeWeaponAttackSpeed", Kind::Float},
        {"RangedWeaponType", Kind::Int},
        {"RangedWeaponShoot", Kind::Bool},
        {"RangedWeaponRecharge", Kind::Bool},
        {"ShootSpeed", Kind::Float},
        {"DoAbility", Kind::Trigger},
        // Rope, climbing and gliding.
        {"NearWall", Kind::Bool},
        {"Gliding", Kind::Bool},
        {"Flying", Kind::Bool},
        {"ShootRopeFly", Kind::Trigger},
        {"ShootRopeDrag", Kind::Trigger},
        {"RopeFail", Kind::Trigger},
        // Vehicle entry and exit.
        {"GetIn", Kind::Trigger},
        {"GetOut", Kind::Trigger},
        {"StartInCar", Kind::Trigger},
        {"JumpOut", Kind::Bool},
        {"ForceGet", Kind::Bool},
        {"DeadInCar", Kind::Bool},
        {"CharacterLeftFromVehicle", Kind::Bool},
        {"VehicleType", Kind::Int},
    };
    for (const auto& [name, kind] : expected) {
        const auto* parameter = controller->FindParameter(engine::Animator::StringToHash(name));
        // A missing name ends the test here, because the next line reads through the pointer; the
        // streamed name tells which row failed.
        ASSERT_NE(parameter, nullptr) << name;
        EXPECT_EQ(parameter->type, kind) << name;
    }
    // Speed multipliers start neutral; the body stands on the ground until told otherwise.
    EXPECT_FLOAT_EQ(
        controller->FindParameter(engine::Animator::StringToHash("ShootSpeed"))->defaultFloat,
        1.0f);
    EXPECT_TRUE(controller->FindParameter(engine::Animator::StringToHash("OnGround"))->defaultBool);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerContentTest, AnimatorHasTheStatesTheCodeAsksForAndTheShootingHook) {
    const auto controller = LoadPlayerAnimator();
    ASSERT_NE(controller, nullptr);
    // Layer 0 carries the movement of the whole body and layer 1 the attacks. Both are indexed
    // below, so their presence is settled first.
    ASSERT_GE(controller->layers().size(), 2u);
    const engine::AnimatorControllerLayer& base = controller->layers()[0];
    EXPECT_TRUE(base.iKPass);
    ASSERT_NE(base.stateMachine->defaultState(), nullptr);
    EXPECT_EQ(base.stateMachine->defaultState()->name(), "Grounded");
    for (const char* name :
         {"Grounded",  "Crouch",    "Strafe",         "Airborne",     "Swim",      "Fly",
          "FlySprint", "WallClimb", "Glide",          "RopeFly",      "RopeDrag",  "Fail",
          "Death",     "GetInCar",  "GetInMotorbike", "GetInVehicle", "GetOutCar", "GetOutVehicle",
          "JumpOut",   "Seated",    "DeadInCar"}) {
        EXPECT_NE(base.stateMachine->FindState(name), nullptr) << name;
    }
    const engine::AnimatorStateMachine& upper = *controller->layers()[1].stateMachine;
    const engine::AnimatorState* shoot = upper.FindState("Shoot");
    ASSERT_NE(shoot, nullptr);
    // Exactly one behaviour is expected, which lets the next line look at index 0 alone and also
    // rules out a hook attached twice.
    ASSERT_EQ(shoot->behaviours.size(), 1u);
    EXPECT_NE(dynamic_cast<ShootingAssistant*>(shoot->behaviours[0].get()), nullptr);
    // The parameter scales the state's speed: at its default of 1 the clip plays at its own pace,
    // at 2 it would take half the time.
    EXPECT_EQ(shoot->speedParameter, "ShootSpeed");
    // Melee states by the attack state's number.
    for (const char* name : {"PunchLeft1", "StabRight1", "HighKick360Right1", "GroundSmash"}) {
        EXPECT_NE(upper.FindState(name), nullptr) << name;
    }
}

// "Forward" is 0.8 x the stick unless sprinting: the full stick runs, sprint takes it to 1.
TEST_F(PlayerContentTest, GroundedBlendWalksRunsAndSprintsByForward) {
    const auto controller = LoadPlayerAnimator();
    ASSERT_NE(controller, nullptr);
    const engine::AnimatorState* grounded =
        controller->layers()[0].stateMachine->FindState("Grounded");
    ASSERT_NE(grounded, nullptr);
    const auto* tree = dynamic_cast<const engine::BlendTree*>(grounded->motion.get());
    ASSERT_NE(tree, nullptr);
    // Turn is the first axis and Forward the second, which fixes the order of the (x, y) given to
    // BlendSpeed below.
    EXPECT_EQ(tree->blendParameter, "Turn");
    EXPECT_EQ(tree->blendParameterY, "Forward");
    const struct {
        float forward;
        float speed;
    } cases[] = {{0.0f, 0.0f}, {0.4f, 1.5f}, {0.8f, 4.0f}, {1.0f, 7.0f}};
    // Turn stays at 0, so only the straight line ahead is sampled. Half the stick is 0.5 x 0.8 =
    // 0.4 and has to give 1.5; the full stick is 0.8 and gives 4.0; sprint at 1.0 gives 7.0.
    for (const auto& c : cases) {
        EXPECT_NEAR(BlendSpeed(*tree, 0.0f, c.forward), c.speed, 1e-4f) << c.forward;
    }
    // Between running and sprinting the speed has to lie strictly in between. At 0.9, halfway from
    // 0.8 to 1.0, a linear blend would give 5.5; the exact value is left open.
    EXPECT_GT(BlendSpeed(*tree, 0.0f, 0.9f), 4.0f);
    EXPECT_LT(BlendSpeed(*tree, 0.0f, 0.9f), 7.0f);
}

// The graph follows the parameters as the controller writes them. Each case starts from a
// body standing in "Grounded", sets its parameters, and plays up to 1 s.
TEST_F(PlayerContentTest, GraphFollowsTheParametersTheControllerWrites) {
    const auto controller = LoadPlayerAnimator();
    ASSERT_NE(controller, nullptr);
    struct Setting {
        const char* name;
        int value; // bools and ints; a trigger is set when value is 1
    };
    // The settings of a row are written in order with no frame between them, so the graph sees
    // them together: VehicleType already has its value when GetIn is evaluated. The layer says
    // where the state is looked for, since movement and attacks run side by side.
    const struct {
        std::vector<Setting> settings;
        int layer;
        const char* state;
    } cases[] = {
        {{{"OnGround", 0}}, 0, "Airborne"},
        {{{"Crouch", 1}}, 0, "Crouch"},
        {{{"Strafe", 1}}, 0, "Strafe"},
        {{{"IsOnWater", 1}}, 0, "Swim"},
        {{{"IsFlying", 1}}, 0, "Fly"},
        {{{"IsFlying", 1}, {"Sprint", 1}}, 0, "FlySprint"},
        {{{"OnGround", 0}, {"NearWall", 1}}, 0, "WallClimb"},
        {{{"OnGround", 0}, {"Gliding", 1}}, 0, "Glide"},
        {{{"Flying", 1}, {"ShootRopeFly", 1}, {"OnGround", 0}}, 0, "RopeFly"},
        {{{"ShootRopeDrag", 1}}, 0, "RopeDrag"},
        {{{"RopeFail", 1}}, 0, "Fail"},
        {{{"Die", 1}}, 0, "Death"},
        {{{"VehicleType", 0}, {"GetIn", 1}}, 0, "GetInCar"},
        {{{"VehicleType", 2}, {"GetIn", 1}}, 0, "GetInMotorbike"},
        {{{"VehicleType", 5}, {"GetIn", 1}}, 0, "GetInVehicle"},
        {{{"VehicleType", 0}, {"ForceGet", 1}, {"GetIn", 1}}, 0, "Seated"},
        {{{"StartInCar", 1}, {"DeadInCar", 1}}, 0, "DeadInCar"},
        {{{"VehicleType", 3}, {"GetOut", 1}}, 0, "GetOutBicycle"},
        {{{"JumpOut", 1}, {"GetOut", 1}}, 0, "JumpOut"},
        {{{"RangedWeaponShoot", 1}}, 1, "Shoot"},
        {{{"RangedWeaponRecharge", 1}}, 1, "Recharge"},
        {{{"DoMelee", 1}, {"Melee", 3}}, 1, "PunchRight1"},
        {{{"DoMelee", 1}, {"Melee", 125}}, 1, "GroundSmash"},
        {{{"DoSmash", 1}}, 1, "Smash"},
        {{{"DoAbility", 1}}, 1, "Ability"},
    };
    // Each row gets a body of its own, so no parameter or state carries over from the row before;
    // only the controller is shared.
    for (const auto& c : cases) {
        engine::GameObject* object = Create("Body");
        object->AddComponent<WeaponController>(); // the shooting hook's holder
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        // The first frame brings the animator into its default state. The assertion after it makes
        // sure that the row really starts from there.
        Step();
        ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
        for (const Setting& setting : c.settings) {
            // The kind is taken from the graph and not from the row, so the one int in the table
            // can serve as a bool, an int, a trigger or a float.
            const auto* parameter =
                controller->FindParameter(engine::Animator::StringToHash(setting.name));
            ASSERT_NE(parameter, nullptr) << setting.name;
            switch (parameter->type) {
            case AnimatorControllerParameterType::Bool:
                animator->SetBool(setting.name, setting.value != 0);
                break;
            case AnimatorControllerParameterType::Int:
                animator->SetInteger(setting.name, setting.value);
                break;
            case AnimatorControllerParameterType::Trigger:
                animator->SetTrigger(setting.name);
                break;
            case AnimatorControllerParameterType::Float:
                animator->SetFloat(setting.name, static_cast<float>(setting.value));
                break;
            }
        }
        bool reached = false;
        // Ends at the first frame that shows the state, so one that is only passed through on the
        // way elsewhere counts too.
        for (int frame = 0; frame < 30 && !reached; ++frame) {
            Step();
            // A running transition into the state counts as well as being in it, because during a
            // blend the current state is still the old one and only the next state names the
            // target.
            reached = animator->GetCurrentAnimatorStateInfo(c.layer).IsName(c.state) ||
                      (animator->IsInTransition(c.layer) &&
                       animator->GetNextAnimatorStateInfo(c.layer).IsName(c.state));
        }
        EXPECT_TRUE(reached) << c.state;
        // The extra step lets the destruction take effect before the next row makes its body.
        engine::Object::Destroy(object);
        Step();
    }
    // Back from death only by the reset.
    engine::GameObject* object = Create("Body");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    Step();
    animator->SetTrigger("Die");
    // Thirty frames have to complete the blend: unlike the loop above, the checks here accept only
    // the current state, not one still being blended in.
    Step(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Death"));
    animator->SetTrigger("Reset");
    Step(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

TEST_F(PlayerContentTest, GameHoldsTheDefaultRobotWithItsParts) {
    engine::GameObject* root = LoadGameAndFindPlayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), content::layers::Character);

    const auto* rigidbody = root->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rigidbody, nullptr);
    EXPECT_FLOAT_EQ(rigidbody->mass(), 80.0f);
    // The constraints are bit flags, so each one is tested by masking. X and Z frozen keep the
    // body from tipping over; the turn about Y is not looked at here.
    const auto frozen = static_cast<std::uint32_t>(rigidbody->constraints());
    EXPECT_NE(frozen & static_cast<std::uint32_t>(engine::RigidbodyConstraints::FreezeRotationX),
              0u);
    EXPECT_NE(frozen & static_cast<std::uint32_t>(engine::RigidbodyConstraints::FreezeRotationZ),
              0u);
    // GetComponent returns the first match, so the order of the colliders on the root matters:
    // code that takes the first one and casts it to a capsule would get null from any other shape.
    EXPECT_NE(dynamic_cast<engine::CapsuleCollider*>(root->GetComponent<engine::Collider>()),
              nullptr)
        << "the body's first collider is its capsule";

    // The main animator plays the player's graph with the model's humanoid avatar.
    const auto* animator = root->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    const engine::Transform* model = root->transform()->Find("Robot");
    ASSERT_NE(model, nullptr);
    const auto* modelAnimator = model->GetComponent<engine::Animator>();
    ASSERT_NE(modelAnimator, nullptr);
    EXPECT_TRUE(modelAnimator->isHuman());
    // The placeholder is a child of the right hand's bone, so whatever is attached to it follows
    // the hand. The path names each bone on the way, and renaming one breaks the lookup.
    EXPECT_NE(model->Find("metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/"
                          "WeaponsPlaceholder"),
              nullptr);

    const auto* agent = root->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // The agent starts disabled and with both updates off, so that it does not move or turn the
    // transform against the rigidbody.
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(agent->updatePosition());
    EXPECT_FALSE(agent->updateRotation());
    EXPECT_GE(root->GetComponents<engine::AudioSource>().size(), 2u);

    const auto* animation = root->GetComponent<AnimationController>();
    ASSERT_NE(animation, nullptr);
    const auto& settings = animation->advancedSettings;
    EXPECT_EQ(settings.GroundLayerMask, content::masks::GroundLayerMask);
    ASSERT_TRUE(settings.zeroFrictionMaterial && settings.highFrictionMaterial);
    EXPECT_FLOAT_EQ(settings.zeroFrictionMaterial->dynamicFriction(), 0.0f);
    // Minimum takes the lower friction of the two surfaces in a contact, so the 0 wins against
    // whatever is touched: with 0.6 on the other side the result is 0.
    EXPECT_EQ(settings.zeroFrictionMaterial->frictionCombine(),
              engine::PhysicMaterialCombine::Minimum);
    EXPECT_FLOAT_EQ(settings.highFrictionMaterial->staticFriction(), 1.0f);
    // Maximum works the other way: 1.0 against 0.2 gives 1.0, so the body grips on slippery ground
    // as well.
    EXPECT_EQ(settings.highFrictionMaterial->frictionCombine(),
              engine::PhysicMaterialCombine::Maximum);
    EXPECT_TRUE(animation->SprintButton);
    ASSERT_EQ(animation->FlyInputs.size(), 2u);
    ASSERT_EQ(animation->ShootRopeButtons.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(animation->FlyInputs[i]) << i;
        EXPECT_TRUE(animation->ShootRopeButtons[i]) << i;
    }
    const engine::Transform* charge = engine::GameObject::Find("UI")->transform()->Find(
        std::string("Canvas/Game/Main/") + content::scenes::JumpPowerFiller);
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(animation->jumpPowerFiller.get(), charge->GetComponent<engine::ui::Image>());
    // An image shows its fill amount only in the Filled type; with another type the charge would
    // not be visible as a growing bar.
    EXPECT_EQ(animation->jumpPowerFiller->type, engine::ui::Image::Type::Filled);

    // Sensors sit on "Ignore Raycast", which no ray of the body or of a shot looks for.
    constexpr int ignoreRaycast = 1 << content::layers::IgnoreRaycast;
    for (int mask : {content::masks::GroundLayerMask, content::masks::SurfaceLayerMask,
                     content::masks::ShootingLayerMask, content::masks::AimingLayerMask,
                     content::masks::WallsLayerMask, content::masks::DragLayerMask,
                     content::masks::PlayerSignlineMask, content::masks::BlockedLayerMask}) {
        // A layer is one bit of a mask, and a result of 0 means the mask leaves it out. If the
        // layer were number 2, its bit would be 4: a mask of 3 would pass and a mask of 6 would
        // fail.
        EXPECT_EQ(mask & ignoreRaycast, 0) << mask;
    }
    for (const char* sensor : {"SurfaceSensor", "CharacterSensor"}) {
        const engine::Transform* found = root->transform()->Find(sensor);
        ASSERT_NE(found, nullptr) << sensor;
        EXPECT_EQ(found->gameObject()->layer(), content::layers::IgnoreRaycast) << sensor;
        // As triggers they report what they touch without pushing it away or holding the body up.
        EXPECT_TRUE(found->GetComponent<engine::Collider>()->isTrigger()) << sensor;
    }
    EXPECT_NE(root->GetComponentInChildren<Game::Character::SurfaceSensor>(), nullptr);
    const auto* climbing = root->GetComponentInChildren<Game::Character::ClimbingSensors>();
    ASSERT_NE(climbing, nullptr);
    EXPECT_TRUE(climbing->TopPoint && climbing->BottomPoint);

    ASSERT_TRUE(animation->rope);
    EXPECT_TRUE(animation->rope->transform()->IsChildOf(root->transform()));
    ASSERT_TRUE(animation->rope->HookPlaceholder);
    EXPECT_EQ(animation->rope->HookPlaceholder->name(), "HookPlaceholder");
    const auto* line = animation->rope->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // The line's points are local to the rope's transform, so they move and turn along with the
    // player and are not left behind in the world.
    EXPECT_FALSE(line->useWorldSpace());
    EXPECT_TRUE(line->sharedMaterial()->HasProperty("_Progress"));

    // The shield's bubble on "Character", switched off, with its bar; the kick's reach and
    // button.
    const auto* shield = root->GetComponentInChildren<PowerShield>(true);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->gameObject()->layer(), content::layers::Character);
    ASSERT_NE(shield->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_FALSE(shield->GetComponent<engine::SphereCollider>()->enabled());
    EXPECT_NE(shield->GetComponent<engine::MeshRenderer>(), nullptr);
    // The two pointers are compared, so a second bar of the same kind elsewhere in the HUD would
    // not pass.
    EXPECT_EQ(shield->Health->StatDisplay.get(),
              engine::GameObject::Find("UI")
                  ->transform()
                  ->Find("Canvas/Game/Main/ShieldBar")
                  ->GetComponent<Game::Character::Stats::StatBar>());
    // The argument makes the search include switched-off objects; without it a kick on an inactive
    // child would not be found.
    const auto* kick = root->GetComponentInChildren<Game::Character::SuperKick>(true);
    ASSERT_NE(kick, nullptr);
    EXPECT_TRUE(kick->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(kick->gameObject()->layer(), content::layers::CollisionSensor);
    // The kick's box has to stay out of these masks as well, or it could pass for ground under the
    // body or for a wall, or stop a shot.
    for (int mask : {content::masks::GroundLayerMask, content::masks::ShootingLayerMask,
                     content::masks::WallsLayerMask, content::masks::DragLayerMask}) {
        EXPECT_EQ(mask & (1 << content::layers::CollisionSensor), 0) << mask;
    }
    ASSERT_TRUE(kick->SuperKickButton);
    EXPECT_EQ(kick->SuperKickButton->name(), "SuperKick");

    // The HUD shows its health and stamina.
    const auto* body = root->GetComponent<Player>();
    EXPECT_EQ(body->Health->StatDisplay.get(),
              engine::GameObject::Find("UI")
                  ->transform()
                  ->Find("Canvas/Game/Main/HealthBar")
                  ->GetComponent<Game::Character::Stats::StatBar>());
    EXPECT_TRUE(body->stats.stamina.StatDisplay);

    // PlayerManager binds it and the camera follows it.
    EXPECT_EQ(PlayerManager::Instance()->Player.get(), body);
    EXPECT_EQ(Game::Character::CameraManager::Instance()->CameraTarget.get(), root->transform());
    const auto* setup = root->GetComponent<PlayerSetuperHelper>();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->PlayerScript && setup->AnimationController && setup->WeaponController &&
                setup->Initializer);
    // A warning does not show up in the error count below, so this one is looked for by its text.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "Empty CameraTarget"));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerContentTest, PlayerStandsOnTheGroundWithFullHealth) {
    engine::GameObject* root = LoadGameAndFindPlayer();
    ASSERT_NE(root, nullptr);
    const Vector3 start = root->transform()->position();
    RunFor(5.0f);
    const Vector3 now = root->transform()->position();
    EXPECT_NEAR(now.y, 0.0f, 0.05f) << "on the ground's top";
    // The height is dropped from both points, so only sideways drift counts here; settling onto
    // the ground is judged by the check of y above.
    EXPECT_LT(Vector3::Distance(Vector3(now.x, 0, now.z), Vector3(start.x, 0, start.z)), 0.02f)
        << "no sliding";
    EXPECT_LT(root->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.05f);
    const auto* body = root->GetComponent<Player>();
    EXPECT_FALSE(body->Dead);
    // Checked before the comparison below, since 0 out of 0 would also pass as full health.
    EXPECT_GT(body->Health->Max, 0.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, body->Health->Max);
    // The ground under the body is nothing to kick.
    const auto* kick = root->GetComponentInChildren<Game::Character::SuperKick>();
    ASSERT_NE(kick, nullptr);
    // Without a target the kick must stay unavailable and its button hidden, even though the body
    // has been in contact with the ground for five seconds.
    EXPECT_FALSE(kick->isAbleToKick);
    EXPECT_FALSE(kick->SuperKickButton->activeSelf());
    // Each text is looked for at both levels: as a warning it would slip past the counts at the
    // end, and as an error it is named here directly.
    for (const char* text : {"Can't find agent", " collider cannot be cast to CapsuleCollider",
                             "Empty CameraTarget"}) {
        EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, text)) << text;
        EXPECT_FALSE(log().Contains(engine::LogLevel::Error, text)) << text;
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

TEST_F(PlayerContentTest, GameHasATowerALowRoofAndALooseBox) {
    world().LoadScene("Game");
    Step();
    // A sheer face 10 m up, to climb and to hook.
    engine::RaycastHit hit;
    // The ray starts 12 m up at x = -25 and runs along +z for at most 40 m, so the wall has to
    // stand in that line, still be there at that height, and be on a layer in the walls mask.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(-25, 12, 0), Vector3::forward, hit, 40.0f,
                                         content::masks::WallsLayerMask));
    EXPECT_EQ(hit.collider->gameObject()->layer(), content::layers::ComplexStaticObject);
    // An upright face has a level normal, whose dot product with up is 0. The absolute value
    // treats slopes and overhangs alike: one at 45 degrees would give about 0.71 and fail.
    EXPECT_NEAR(std::fabs(Vector3::Dot(hit.normal, Vector3::up)), 0.0f, 1e-3f);
    // A roof 2 m above the ground: room to stand, none to jump.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(15, 0.1f, 15), Vector3::up, hit, 5.0f,
                                         content::masks::GroundLayerMask));
    EXPECT_EQ(hit.collider->gameObject()->layer(), content::layers::SimpleStaticObject);
    // The ray goes up from 0.1 m, just above the ground, so the point it meets is the underside of
    // the roof, and its height is the headroom.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    engine::GameObject* box = engine::GameObject::Find("LooseBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layer(), content::layers::SmallDynamic);
    EXPECT_EQ(box->GetComponent<engine::Rigidbody>(), nullptr) << "static until pushed";
    auto* prop = box->GetComponent<PseudoDynamicObject>();
    ASSERT_NE(prop, nullptr);
    // This call is what gives the box its rigidbody: there is none before it, and right after it,
    // with no frame in between, one of mass 20 has to be there.
    prop->ReplaceOnDynamic(Vector3(0, 0, 40), Vector3::zero);
    ASSERT_NE(box->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(box->GetComponent<engine::Rigidbody>()->mass(), 20.0f);
}

TEST_F(PlayerContentTest, GameHasThePointSoundsOfKicksAndHardCarHits) {
    world().LoadScene("Game");
    Step();
    const PointSoundManager* sounds = PointSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    for (TypeOfSound type : {TypeOfSound::KickHumen, TypeOfSound::KickCar, TypeOfSound::KickObj,
                             TypeOfSound::CarHitHuman, TypeOfSound::StrongCarHit}) {
        // Searches the list for the first entry of this kind. Two things can go wrong and are told
        // apart below: no entry at all, or an entry whose clip is not set. The first must be ruled
        // out before the entry is read.
        const auto found = std::find_if(
            sounds->AudioClips.begin(), sounds->AudioClips.end(),
            [type](const PointSoundManager::AudioClipConfig& c) { return c.type == type; });
        ASSERT_NE(found, sounds->AudioClips.end()) << static_cast<int>(type);
        EXPECT_TRUE(found->clip) << static_cast<int>(type);
    }
}

} // namespace

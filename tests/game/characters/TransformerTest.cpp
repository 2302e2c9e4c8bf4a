/*
 * Follows a robot that turns into a car and back, and checks what has to stay consistent on the
 * way. Transform starts a timed change if there is room and the cool-down has passed; at its end a
 * car from the pool carries the robot as a child and shares its health object. Every way out, be
 * it the change back, DeInit, a reset, a death or leaving the vehicle, must return the car, split
 * the health and leave the robot visible and movable. The fixture builds robot, car template,
 * sounds and managers, and the tests advance time past the animation before reading the state.
 */
#include "game/characters/Transformer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/TransformationButtonManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/input/InputManager.h"
#include "game/vehicles/DrivableCarForTransformer.h"
#include "game/vehicles/VehicleController.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;

// Buildings block a change of form on this layer.
constexpr int WallLayer = 10;
// Past the 0.3 s pose and the 3.54 s animation.
constexpr float ToCarTime = 3.9f;
// The way back gets 0.3 s less than the way out, which is the length of the pose.
constexpr float ToRobotTime = 3.6f;

// Holds a complete player robot with its managers. The raw pointers are shortcuts to objects that
// belong to the scene, and the car itself is not among them because it comes from the pool at the
// end of a change.
class TransformerTest : public testing_support::SceneFixture {
protected:
    TransformerTest() {
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
        Sounds();
        // The templates are made before anything looks them up: CarTemplate fetches CarController
        // by name, and the robot below fetches DriverStatus.
        world().CreateTemplate("CarController")->AddComponent<VehicleController>();
        world().CreateTemplate("DriverStatus")->AddComponent<DriverStatus>();
        carTemplate = CarTemplate("CarForm");

        GameObject* robot = Create("Robot");
        rigidbody = robot->AddComponent<engine::Rigidbody>();
        // No floor is built, so gravity is off to keep the robot in place during the seconds a
        // change takes.
        rigidbody->SetUseGravity(false);
        robot->AddComponent<engine::CapsuleCollider>();
        mainAnimator = robot->AddComponent<engine::Animator>();
        body = robot->AddComponent<Player>();
        body->Faction = Faction::Player;
        body->IsTransformer = true;
        body->DriverStatusPrefab = world().GetTemplate("DriverStatus");
        controller = robot->AddComponent<AnimationController>();
        body->animController = controller;
        // The rig and hips are hung under the model before SetRootModel receives it, so the
        // hierarchy is complete at that moment.
        model = Child(robot, "Model");
        GameObject* rig = Child(model, "metarig");
        Child(rig, "hips");
        body->SetRootModel(model);

        transformer = robot->AddComponent<Transformer>();
        body->Transformer = transformer;
        transformer->isPlayer = true;
        transformer->robotModel = model;
        transformer->transformationModel = Child(robot, "TransformationModel");
        auto* grow = Child(robot, "TransformationCollider")->AddComponent<engine::BoxCollider>();
        // The same size as the box on the car template. The growth test takes its expected length
        // from the 4 m depth.
        grow->SetSize({2, 1.5f, 4});
        transformer->transformationCollider = grow;
        transformer->carPrefab = carTemplate;
        // Objects on other layers do not count in the space checks, so a test blocks the robot by
        // placing a box on WallLayer.
        transformer->SpaceCheckMask = 1 << WallLayer;

        GameObject* button = Create("TransformationButton");
        auto* buttons = button->AddComponent<TransformationButtonManager>();
        buttons->ButtonImage = Child(button, "Icon")->AddComponent<engine::ui::Image>();

        auto* players = Create("Players")->AddComponent<PlayerManager>();
        // Assigned inside the construction scope, together with the controller, so both are known
        // when the scope closes.
        players->Player = body;
        players->AnimationController = controller;
        interactions = Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    }

    // Passing false keeps the child's local transform, so a new child sits at its parent's origin
    // wherever the parent is.
    GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    // Registers one clip per sound type the tests listen for. The clips last 0.3 s, which matters
    // for timing: half a second after a press its sound is over, and whatever Playing returns then
    // is new.
    void Sounds() {
        GameObject* emitter = world().CreateTemplate("PointSound");
        emitter->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        auto* sounds = Create("PointSoundManager")->AddComponent<PointSoundManager>();
        sounds->pointSound = emitter;
        for (auto [name, type] :
             {std::pair{"Transformation", TypeOfSound::TransformationMain},
              std::pair{"Fail", TypeOfSound::Fail}, std::pair{"CarHit", TypeOfSound::CarHit},
              std::pair{"StrongCarHit", TypeOfSound::StrongCarHit},
              std::pair{"CarHitHuman", TypeOfSound::CarHitHuman}}) {
            PointSoundManager::AudioClipConfig config;
            config.name = name;
            config.clip = engine::AudioClip::FromLength(name, 0.3f);
            config.type = type;
            sounds->AudioClips.push_back(config);
        }
    }

    // Builds the car the pool copies from. VehicleStatus sits on a child object, which is why the
    // tests reach it through GetComponentInChildren.
    GameObject* CarTemplate(const char* name) {
        GameObject* root = world().CreateTemplate(name);
        root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        root->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
        auto* car = root->AddComponent<DrivableCarForTransformer>();
        car->VehicleControllerPrefab = world().GetTemplate("CarController");
        GameObject* status = engine::GameObject::Create("VehicleStatus");
        status->transform()->SetParent(root->transform(), false);
        status->AddComponent<VehicleStatus>();
        return root;
    }

    // A static wall box on the blocking layer.
    GameObject* Wall(const Vector3& position, const Vector3& size) {
        GameObject* wall = Create("Wall");
        wall->SetLayer(WallLayer);
        wall->transform()->SetPosition(position);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        return wall;
    }

    // Names of the point sounds playing now.
    std::vector<std::string> Playing() {
        // An emitter counts while the pool has it handed out and it has a clip. The template and
        // emitters already returned are left out, so the list shrinks by itself as sounds end.
        std::vector<std::string> names;
        for (auto* source : world().FindObjectsOfType<engine::AudioSource>()) {
            if (pool->IsInUse(source->gameObject()) && source->clip()) {
                names.push_back(source->clip()->name());
            }
        }
        return names;
    }

    // The robot in car form, driving.
    GameObject* BecomeCar() {
        // One frame runs first so that the new components have started. The form check does not
        // stop the test, so callers assert that the returned car is not null before using it.
        Step();
        transformer->Transform();
        RunFor(ToCarTime);
        EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
        return transformer->car.get();
    }

    // Damage with no attacker, position or force, so the amount alone decides the outcome. Zero
    // damage is allowed and still goes through OnHit.
    void Hit(Game::Character::CharacterController::HitEntity* entity, float damage) {
        entity->OnHit(DamageType::Instant, nullptr, damage, Vector3::zero, Vector3::zero, 0.0f);
    }

    PoolManager* pool = nullptr;
    GameObject* carTemplate = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    engine::Animator* mainAnimator = nullptr;
    Player* body = nullptr;
    AnimationController* controller = nullptr;
    GameObject* model = nullptr;
    Transformer* transformer = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(TransformerTest, TwoPressesWithinASecondStartOneTransformation) {
    Step();
    transformer->Transform();
    EXPECT_TRUE(transformer->transformating);
    // Inside the cool-down of a second, but long enough for the first transformation sound to end.
    // The empty list below therefore shows that the second press made no sound of its own.
    RunFor(0.5f);
    transformer->Transform();
    EXPECT_EQ(Playing(), (std::vector<std::string>{}));
    RunFor(ToCarTime);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
    EXPECT_FALSE(transformer->transformating);
    EXPECT_TRUE(pool->IsInUse(transformer->car.get()));
}

TEST_F(TransformerTest, RoomInFrontDecidesBetweenTheChangeAndFail) {
    struct Case {
        float wallDistance;
        bool starts;
    };
    for (const Case c : {Case{2.0f, false}, Case{4.0f, true}}) {
        SCOPED_TRACE(c.wallDistance);
        transformer->SpaceCheckSizeFront = 3;
        // The wall is 1 m thick, so adding 0.5 to its centre puts the near face exactly at
        // wallDistance. With 3 m needed in front, a face at 2 refuses and one at 4 lets the change
        // start.
        GameObject* wall = Wall({0, 1, c.wallDistance + 0.5f}, {4, 4, 1});
        Step();
        transformer->Transform();
        EXPECT_EQ(transformer->transformating, c.starts);
        EXPECT_EQ(Playing(), (std::vector<std::string>{c.starts ? "Transformation" : "Fail"}));
        // Brings both outcomes back to the same state: a started change is cut short, and the
        // robot is set up again for the next pass. The 1.5 s below also outlast the cool-down.
        transformer->DeInit();
        transformer->Init(TransformerForm::Robot);
        engine::Object::Destroy(wall);
        RunFor(1.5f);
    }
}

TEST_F(TransformerTest, ARefusedAttemptStartsTheCooldownAndTheNextPressIsSilent) {
    // The near face is at 2.5 - 0.5 = 2 m, too close for the default front distance.
    Wall({0, 1, 2.5f}, {4, 4, 1});
    Step();
    transformer->Transform();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Fail"}));
    RunFor(0.5f);
    transformer->Transform();
    EXPECT_TRUE(Playing().empty()) << "no sound inside the cool-down";
    // 0.5 + 0.6 = 1.1 s since the first press. The sound is back, so the silent press in the
    // middle did not extend the cool-down.
    RunFor(0.6f);
    transformer->Transform();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Fail"}));
    EXPECT_FALSE(transformer->transformating);
}

TEST_F(TransformerTest, UnderARoofNothingHappensEitherWay) {
    GameObject* car = BecomeCar();
    ASSERT_NE(car, nullptr);
    RunFor(1.5f);
    // The roof's underside is 7.5 m above the car, within the 10 m the player's roof test looks
    // up.
    GameObject* roof = Wall(car->transform()->position() + Vector3(0, 8, 0), {10, 1, 10});
    Step();
    transformer->Transform();
    EXPECT_FALSE(transformer->transformating);
    EXPECT_TRUE(Playing().empty());
    engine::Object::Destroy(roof);

    // Back on foot, a roof 9 m up still holds it.
    Step();
    // One frame after the refusal this press succeeds, so a refusal under a roof does not start
    // the cool-down, unlike one for lack of room in front.
    transformer->Transform();
    RunFor(ToRobotTime);
    ASSERT_EQ(transformer->currentForm, TransformerForm::Robot);
    Wall(body->transform()->position() + Vector3(0, 9, 0), {10, 1, 10});
    Step();
    transformer->Transform();
    EXPECT_FALSE(transformer->transformating);
    EXPECT_TRUE(Playing().empty());
}

// A ceiling within 4 m above the point 1.5 m over the robot's place leaves no headroom; the
// player's roof test, 10 m up from the same place, refuses first and without a sound.
TEST_F(TransformerTest, ALowCeilingKeepsThePlayerInTheCarSilently) {
    GameObject* car = BecomeCar();
    ASSERT_NE(car, nullptr);
    RunFor(1.5f);
    // The underside is at 4.5 - 0.5 = 4 m above the car, or 2.5 m over the probe's starting point,
    // and so inside its 4 m reach.
    Wall(car->transform()->position() + Vector3(0, 4.5f, 0), {10, 1, 10});
    Step();
    EXPECT_FALSE(transformer->EnoughSpaceForRobot());
    transformer->Transform();
    EXPECT_FALSE(transformer->transformating);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
}

TEST_F(TransformerTest, TheSameHealthGoesIntoTheCarAndBack) {
    body->Health->Setup(100.0f, 100.0f);
    GameObject* car = BecomeCar();
    ASSERT_NE(car, nullptr);
    auto* status = car->GetComponentInChildren<VehicleStatus>();
    ASSERT_NE(status, nullptr);
    // Compares the pointers, not the amounts. Car and robot use one object, which is why the 30
    // damage dealt to the car below shows on the body as 100 - 30 = 70.
    EXPECT_EQ(status->Health, body->Health) << "one health object";
    EXPECT_EQ(status->Faction, Faction::Player);
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_EQ(body->transform()->parent(), car->transform());
    EXPECT_TRUE(rigidbody->isKinematic());
    EXPECT_FALSE(model->activeSelf());

    Hit(status, 30.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, 70.0f);

    RunFor(1.5f);
    transformer->Transform();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Transformation"}));
    RunFor(ToRobotTime);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FLOAT_EQ(body->Health->Current, 70.0f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(body->transform()->parent(), nullptr);
    EXPECT_FALSE(rigidbody->isKinematic());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(mainAnimator->enabled());
    // The car is handed back for reuse, not destroyed, so its status can still be examined here.
    EXPECT_FALSE(pool->IsInUse(car));

    // The pooled car's health is its own now.
    EXPECT_NE(status->Health, body->Health);
    // Damage to the returned car must not reach the player. If the two still shared the object,
    // the body would drop to 20.
    Hit(status, 50.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, 70.0f);
}

TEST_F(TransformerTest, APlayerAtZeroHealthMidChangeDiesAtTheFirstHitAfterIt) {
    Step();
    transformer->Transform();
    RunFor(1.0f);
    // More than enough to kill. During a change the health stops at 0 but the death is held back.
    Hit(body, 500.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, 0.0f);
    EXPECT_FALSE(body->Dead) << "kept alive while transforming";
    RunFor(ToCarTime);
    EXPECT_FALSE(transformer->transformating);
    EXPECT_FALSE(body->Dead) << "the change's end alone kills no one";
    // No damage is needed: OnHit looks at the health that is left, finds 0 and lets the body die.
    Hit(body, 0.0f);
    EXPECT_TRUE(body->Dead) << "the first hit after the change finds 0 health";
}

TEST_F(TransformerTest, DeInitMidwayLeavesTheRobotWholeEitherWay) {
    struct Case {
        const char* name;
        bool fromCar;
    };
    // The same interruption in both directions. Whichever form the change was heading for, DeInit
    // has to end in robot form with the model shown and the body movable.
    for (const Case c : {Case{"to car", false}, Case{"to robot", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* car = c.fromCar ? BecomeCar() : nullptr;
        RunFor(1.5f);
        transformer->Transform();
        RunFor(1.0f);
        ASSERT_TRUE(transformer->transformating);
        EXPECT_FALSE(model->activeSelf());

        transformer->DeInit();
        EXPECT_FALSE(transformer->transformating);
        EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
        EXPECT_TRUE(model->activeSelf());
        EXPECT_FALSE(transformer->transformationModel->activeSelf());
        EXPECT_FALSE(transformer->transformationCollider->gameObject()->activeSelf());
        EXPECT_TRUE(mainAnimator->enabled());
        EXPECT_FALSE(rigidbody->isKinematic());
        if (car != nullptr) {
            EXPECT_FALSE(pool->IsInUse(car));
        }
        // Longer than either change takes, so a routine still running towards the car would have
        // switched the form by now.
        RunFor(ToCarTime);
        EXPECT_EQ(transformer->currentForm, TransformerForm::Robot) << "the routine is stopped";
        // DeInit leaves the transformer shut down, so it is set up again before the next pass.
        transformer->Init(TransformerForm::Robot);
    }
}

TEST_F(TransformerTest, TheColliderGrowsWithTheRobotToCarAnimation) {
    Step();
    transformer->Transform();
    // The 0.3 s pose plus half of the animation. The collider should then be half its 4 m depth,
    // with 0.1 allowed for the size of a frame.
    RunFor(0.3f + 3.54f * 0.5f);
    const Vector3 size = transformer->transformationCollider->size();
    EXPECT_NEAR(size.z, 2.0f, 0.1f);
    EXPECT_TRUE(transformer->transformationCollider->gameObject()->activeSelf());
}

TEST_F(TransformerTest, EachNpcCarGetsItsOwnCopyOfTheRobotTemplatesHealth) {
    GameObject* robotTemplate = world().CreateTemplate("NpcRobot");
    auto* robotHealth =
        robotTemplate->AddComponent<Game::Character::CharacterController::HitEntity>();
    robotHealth->Health->Setup(250.0f, 250.0f);
    robotHealth->ExperienceForAKill = 40.0f;
    robotHealth->Defence.SetValue(DamageType::Bullet, 0.5f);
    // Added to the car template before the pool makes its first copy, so both cars below carry the
    // component.
    carTemplate->AddComponent<CarTransformer>()->NPCRobotPrefab = robotTemplate;

    auto* first = pool->GetFromPool(carTemplate)->GetComponentInChildren<VehicleStatus>();
    auto* second = pool->GetFromPool(carTemplate)->GetComponentInChildren<VehicleStatus>();
    Step();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (VehicleStatus* status : {first, second}) {
        EXPECT_FLOAT_EQ(status->Health->Current, 250.0f);
        EXPECT_FLOAT_EQ(status->ExperienceForAKill, 40.0f);
        EXPECT_FLOAT_EQ(status->Defence.GetValue(DamageType::Bullet), 0.5f);
    }
    // The bullet defence of 0.5 does not apply to this instant damage, so the first car drops from
    // 250 to 150. The second car and the template keep 250, which shows that none of them share a
    // health object.
    Hit(first, 100.0f);
    EXPECT_FLOAT_EQ(first->Health->Current, 150.0f);
    EXPECT_FLOAT_EQ(second->Health->Current, 250.0f);
    EXPECT_FLOAT_EQ(robotHealth->Health->Current, 250.0f);
}

TEST_F(TransformerTest, TheActionSlotStartsTheChange) {
    auto* slots = Create("CameraInput")->AddComponent<Game::Character::Input::InputManager>();
    Step();
    // The slot array is indexed by the enum's value. A press needs both Valid and Value set.
    Game::Character::Input::Input& action =
        slots->GetInputArray()[static_cast<std::size_t>(Game::Character::Input::InputType::Action)];
    action.Valid = true;
    action.Value = true;
    Step();
    EXPECT_TRUE(transformer->transformating);
    // Released before the long run; otherwise the action would still be on when the car form is
    // reached.
    action.Value = false;
    RunFor(ToCarTime);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
}

TEST_F(TransformerTest, AResetTakesTheRobotOutAtOnceAndTheCarBackToItsPool) {
    GameObject* car = BecomeCar();
    ASSERT_NE(car, nullptr);
    auto* status = car->GetComponentInChildren<VehicleStatus>();
    // No frame runs between this call and the checks, so everything has to be undone inside it.
    transformer->ResetToRobotForm();
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_EQ(body->transform()->parent(), nullptr);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(pool->IsInUse(car));
    EXPECT_NE(status->Health, body->Health);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(rigidbody->isKinematic());
    EXPECT_TRUE(body->enabled());
}

// A death at the wheel leaves no vehicle out sharing the dead robot's health, and the body
// comes back from it able to move.
TEST_F(TransformerTest, ADeathInCarFormReturnsTheVehicleAndLeavesTheRobotWhole) {
    GameObject* car = BecomeCar();
    ASSERT_NE(car, nullptr);
    auto* status = car->GetComponentInChildren<VehicleStatus>();
    // The hit goes to the body, not the car. Unlike a hit during a change, it kills at once in
    // finished car form, and the death shuts the transformer down, as inited shows.
    Hit(body, 500.0f);
    EXPECT_TRUE(body->Dead);
    EXPECT_FALSE(transformer->inited);
    EXPECT_FALSE(pool->IsInUse(car));
    EXPECT_NE(status->Health, body->Health);
    EXPECT_EQ(body->transform()->parent(), nullptr);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(mainAnimator->enabled());
    EXPECT_FALSE(rigidbody->isKinematic());
}

// A body that is not a transformer robot may leave the vehicle form by the door; the vehicle
// does not stay out sharing its health.
TEST_F(TransformerTest, LeavingTheVehicleFormAnotherWayEndsIt) {
    // Set before the change, so the body enters the car as an ordinary driver would.
    body->IsTransformer = false;
    GameObject* car = BecomeCar();
    ASSERT_NE(car, nullptr);
    auto* status = car->GetComponentInChildren<VehicleStatus>();
    // The exit goes through the interactions manager and nothing tells the transformer. It has to
    // notice by itself in the next frame and end the car form.
    interactions->InstantExitVehicle();
    Step();
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(pool->IsInUse(car));
    EXPECT_NE(status->Health, body->Health);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(mainAnimator->enabled());
    EXPECT_FALSE(rigidbody->isKinematic());
}

TEST_F(TransformerTest, ContactSoundsByLayerSpeedAndMass) {
    engine::LayerMask::SetLayerName(8, "Terrain");
    engine::LayerMask::SetLayerName(12, "SmallDynamic");
    engine::LayerMask::SetLayerName(13, "Character");
    struct Case {
        const char* name;
        int layer;
        float speed;
        float mass; // 0: no rigid body
        const char* sound;
    };
    // Pairs around the limits: a person sounds at 8 but not at 6, and a fixed object changes from
    // CarHit at 10 to StrongCarHit at 31. With a rigid body the mass decides instead, so at the
    // same speed 2 is heard and 50 is not.
    const Case cases[] = {
        {"terrain", 8, 40.0f, 0.0f, nullptr},
        {"person", 13, 8.0f, 0.0f, "CarHitHuman"},
        {"slow person", 13, 6.0f, 0.0f, nullptr},
        {"fixed object", 12, 10.0f, 0.0f, "CarHit"},
        {"fixed object, hard", 12, 31.0f, 0.0f, "StrongCarHit"},
        {"light body", 12, 10.0f, 2.0f, "CarHitHuman"},
        {"heavy body", 12, 10.0f, 50.0f, nullptr},
        {"other layer", 0, 40.0f, 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFor(1.0f); // earlier sounds end, the light-body cool-down runs out
        GameObject* other = Create("Other");
        other->SetLayer(c.layer);
        auto* collider = other->AddComponent<engine::BoxCollider>();
        if (c.mass > 0.0f) {
            other->AddComponent<engine::Rigidbody>()->SetMass(c.mass);
        }
        engine::Collision collision;
        collision.SetCollider(collider);
        // The velocity runs straight against the contact normal, so the full speed counts as
        // impact speed.
        collision.SetRelativeVelocity({0, 0, -c.speed});
        engine::ContactPoint contact;
        contact.normal = Vector3(0, 0, 1);
        collision.AddContact(contact);
        transformer->Effects(collision);
        EXPECT_EQ(Playing(),
                  c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        // The second contact comes at the same moment, well within the half second, so the count
        // must stay at one.
        if (c.mass > 0.0f && c.mass < 5.0f) {
            transformer->Effects(collision);
            EXPECT_EQ(Playing().size(), 1u) << "a light body sounds at most every half second";
        }
        engine::Object::Destroy(other);
    }
    // Layer names are global, so the ones set at the top of this test are cleared for the tests
    // that follow.
    engine::LayerMask::ResetNames();
}

} // namespace

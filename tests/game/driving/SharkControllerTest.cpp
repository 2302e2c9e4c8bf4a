/*
 * Drives sharks built in code through a stepped world and checks their thrust, turning, stamina
 * cost, beaching, falling and return to the pool. The fixture registers virtual sticks and buttons
 * and builds two root templates that share one controller model and one specific piece. A test
 * gets a driven shark from Swimming, sets sticks, buttons and water, steps the world, then reads
 * the controller, the body and the robot's stats. Water and input must be set before the step that
 * should react to them.
 */
#include "game/driving/SharkController.h"

#include "engine/input/CrossPlatformInputManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/core/SectorManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/vehicles/DrivableShark.h"
#include "game/vehicles/DrivableSharkForTransformer.h"
#include "game/vehicles/SharkSetup.h"
#include "tests/game/driving/VehicleFixture.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using driving_tests::TerrainLayer;
using driving_tests::VehicleFixture;
using driving_tests::VehicleLayer;
using engine::CrossPlatformInputManager;
using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;

// A shark floating without gravity over a ground 3 m below, facing +z; one physics step a
// frame. The water is the sensor's count, set by the test.
class SharkControllerTest : public VehicleFixture {
protected:
    SharkControllerTest() : VehicleFixture(Frames(0.02f)) {
        for (const char* name : {"Vertical", "Horizontal", "Vertical_R", "Horizontal_R"}) {
            // The tests reach the axes by index, so the order is fixed: 0 and 1 are the first
            // stick, 2 and 3 the second.
            axes.push_back(std::make_shared<CrossPlatformInputManager::VirtualAxis>(name));
            CrossPlatformInputManager::RegisterVirtualAxis(axes.back());
        }
        swimButton = std::make_shared<CrossPlatformInputManager::VirtualButton>("Swim");
        sprintButton = std::make_shared<CrossPlatformInputManager::VirtualButton>("Sprint");
        CrossPlatformInputManager::RegisterVirtualButton(swimButton);
        CrossPlatformInputManager::RegisterVirtualButton(sprintButton);
        engine::World::ConstructionScope scope(world());
        GameObject* model = world().CreateTemplate("SharkModel");
        model->AddComponent<SharkController>()->GroundLayerMask = 1 << TerrainLayer;
        GameObject* piece = world().CreateTemplate("SharkPiece");
        auto* specific = piece->AddComponent<SharkSpecific>();
        specific->bubblesParticleSystem =
            Child(*piece, "Bubbles")->AddComponent<engine::ParticleSystem>();
        sharkTemplate = world().CreateTemplate("Shark");
        BuildShark<DrivableShark>(*sharkTemplate, model, specific);
        formTemplate = world().CreateTemplate("SharkForm");
        BuildShark<DrivableSharkForTransformer>(*formTemplate, model, specific);
        ground = Create("Ground");
        ground->SetLayer(TerrainLayer);
        ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        // With a height of 1 m the top lies at -3, out of the beach ray's reach for a shark at the
        // origin.
        ground->transform()->SetPosition({0, -3.5f, 0});
        robot = Create("Robot")->AddComponent<Player>();
        // The same value in all six entries keeps the turn rate the same whichever entry is read.
        robot->stats.upgradeValues = Game::Character::Stats::UpgradeList::FromJson(
            R"({"SharkAcceleration": [1, 1, 1, 1, 1, 1]})");
    }
    // The inputs are registered through static calls, and the next test registers the same names
    // again, so they are taken out here.
    ~SharkControllerTest() override {
        for (auto& axis : axes) {
            axis->Remove();
        }
        swimButton->Remove();
        sprintButton->Remove();
    }

    // Gives both root types the same body, so that only the root component differs. The tests
    // calculate with the drag of 2 and with the 3.2 m length of the source box.
    template <class Root>
    void BuildShark(GameObject& root, GameObject* model, VehicleSpecific* piece) {
        root.SetLayer(VehicleLayer);
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetMass(1000.0f);
        body->SetDrag(2.0f);
        root.AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1.0f, 3.0f});
        auto* shark = root.AddComponent<Root>();
        GameObject* source = Child(root, "Source");
        auto* box = source->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1.4f, 1.2f, 3.2f});
        source->AddComponent<VehicleSource>();
        shark->WaterSensor =
            Child(root, "WaterSensor")->AddComponent<Game::Character::WaterSensor>();
        Child(root, "VehicleStatus")->AddComponent<VehicleStatus>();
        shark->VehicleControllerPrefab = model;
        shark->VehicleSpecificPrefab = piece;
        // For a root that is not a DrivableShark the cast gives null and no mask is set.
        if (auto* swimmer = dynamic_cast<DrivableShark*>(shark)) {
            swimmer->GroundLayerMask = 1 << TerrainLayer;
        }
    }

    // Writes the sensor's fields directly, so no water volume is needed. Count and height change
    // together: in water the surface is at 10, well above a shark at the origin.
    static void Flood(DrivableVehicle* shark, bool inWater) {
        Game::Character::WaterSensor* sensor = shark->WaterSensor.get();
        sensor->waterTriggersCount = inWater ? 1 : 0;
        sensor->waterHeight = inWater ? 10.0f : Game::Character::WaterSensor::defaultSurfaceHeight;
    }

    // A driven shark in (or out of) the water, gravity off until the controller decides,
    // with the robot as its rider.
    SharkController* Swimming(bool inWater = true, GameObject* from = nullptr) {
        GameObject* taken = pool->GetFromPool(from != nullptr ? from : sharkTemplate, Vector3::zero,
                                              engine::Quaternion::identity);
        auto* shark = taken->GetComponent<DrivableVehicle>();
        shark->MainRigidbody()->SetUseGravity(false);
        // The water is set before the first step, so that no step runs with the shark in the wrong
        // element.
        Flood(shark, inWater);
        Step();
        shark->Drive(nullptr);
        auto* controller = dynamic_cast<SharkController*>(shark->controller.get());
        // The controller is fetched only after Drive; from here on stamina and damage are the
        // robot's.
        controller->player = robot;
        return controller;
    }

    // Sets both buttons on each call, so nothing held in an earlier case carries over.
    void Press(bool swim, bool sprint) {
        swim ? swimButton->Pressed() : swimButton->Released();
        sprint ? sprintButton->Pressed() : sprintButton->Released();
    }

    std::vector<std::shared_ptr<CrossPlatformInputManager::VirtualAxis>> axes;
    std::shared_ptr<CrossPlatformInputManager::VirtualButton> swimButton;
    std::shared_ptr<CrossPlatformInputManager::VirtualButton> sprintButton;
    GameObject* sharkTemplate = nullptr;
    GameObject* formTemplate = nullptr;
    GameObject* ground = nullptr;
    Player* robot = nullptr;
};

// Each case runs one step with the buttons held and one after their release. Swimming gives 40 *
// 0.5 = 20 at no cost; sprinting gives the full 40 and takes 100 * 0.02 = 2 stamina. The limit is
// strict: exactly 5 gives no thrust, while 5.5 is enough for a step and ends at 3.5.
TEST_F(SharkControllerTest, SwimBeatsSprintAndSprintingCostsStaminaOnlyWhileHeldAboveFive) {
    struct Case {
        const char* what;
        bool swim;
        bool sprint;
        float stamina;
        float speedShare;
        float staminaAfter;
    };
    // 100 stamina a second, 2 a 0.02 s frame; the top speed is 40 without the stat.
    for (const Case c : {Case{"both held: swimming", true, true, 50, 0.5f, 50},
                         Case{"sprinting", false, true, 50, 1.0f, 48},
                         Case{"sprinting on 5 stamina", false, true, 5, 0.0f, 5},
                         Case{"sprinting just above 5", false, true, 5.5f, 1.0f, 3.5f},
                         Case{"neither", false, false, 50, 0.0f, 50}}) {
        SharkController* shark = Swimming();
        robot->stats.stamina.Current = c.stamina;
        Press(c.swim, c.sprint);
        Step();
        EXPECT_FLOAT_EQ(shark->speedValue, 40.0f * c.speedShare) << c.what;
        EXPECT_NEAR(robot->stats.stamina.Current, c.staminaAfter, 1e-4f) << c.what;
        Press(false, false);
        Step();
        EXPECT_EQ(shark->speedValue, 0.0f) << c.what << ", released";
        EXPECT_NEAR(robot->stats.stamina.Current, c.staminaAfter, 1e-4f)
            << c.what << ": nothing once released";
        // Ends the ride before the next case puts the same robot on a shark.
        shark->Vehicle()->GetOut();
    }
}

// The missing speed shrinks as e^(-2t), so after 4 s practically none is left; the tolerance of 1
// covers the error of applying drag in steps.
TEST_F(SharkControllerTest, SwimmingSettlesAtTheThrustOverTheDrag) {
    SharkController* shark = Swimming();
    Press(true, false);
    RunFor(4.0f);
    // 20 m/s^2 against drag 2: 10 m/s, along the nose.
    const Vector3 v = shark->MainRigidbody->velocity();
    EXPECT_NEAR(v.z, 10.0f, 1.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
}

// One shark goes through the whole test, so the order counts: each part starts from the angles the
// part before it left.
TEST_F(SharkControllerTest, WithoutThrustItStillTurnsKeepsNoSidewaysDriftAndHoldsItsPitch) {
    SharkController* shark = Swimming();
    engine::Rigidbody* body = shark->MainRigidbody.get();
    body->SetVelocity({3, 0, 0});
    Step();
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f) << "sideways drift taken off";

    // Full right: SharkAcceleration 1 / 5 + 2.5 = 2.7 degrees a step, unlimited.
    axes[1]->Update(1.0f);
    // 50 steps of 2.7 degrees make 135. Two more seconds add 270, about 405 in all, which shows
    // that the heading is not wrapped at 360 either.
    RunFor(1.0f);
    EXPECT_NEAR(shark->horizontalAngle, 135.0f, 3.0f);
    RunFor(2.0f);
    EXPECT_GT(shark->horizontalAngle, 360.0f) << "the heading is not clamped";
    EXPECT_EQ(shark->speedValue, 0.0f);
    axes[1]->Update(0.0f);

    // The stick held down noses up and up one degree a step, never past 45.
    for (const float input : {-1.0f, 1.0f}) {
        // The angle has the opposite sign to the input: -1 ends at 45 and 1 at -45. From one end
        // to the other takes 90 steps and 2 s give 100, so the limit is reached in both rounds.
        axes[0]->Update(input);
        RunFor(2.0f);
        EXPECT_FLOAT_EQ(shark->verticalAngle, 45.0f * -input);
        // Euler angles may come back as 315 for -45; DeltaAngle from 0 gives the signed pitch.
        const float pitch = engine::Mathf::DeltaAngle(0.0f, body->transform()->eulerAngles().x);
        EXPECT_NEAR(pitch, 45.0f * -input, 0.01f);
    }
    axes[0]->Update(0.0f);
    // The second stick steers when the first is idle (read in the frame, used at the next
    // step).
    axes[2]->Update(-1.0f);
    // Two steps move the pitch by a single degree, from -45 to -44, because the first one still
    // uses the old input.
    Step(2);
    EXPECT_FLOAT_EQ(shark->verticalAngle, -44.0f);
}

TEST_F(SharkControllerTest, ABeachedSharkHurtsItsRiderFiftyASecondUntilItIsBackInWater) {
    SharkController* shark = Swimming(false);
    // Resting on the ground: the beach ray (half the source box's 3.2 m) reaches it.
    shark->Vehicle()->transform()->SetPosition({0, -2.4f, 0});
    // At -2.4 the underside of the 1 m high body is at -2.9, just above the ground, and the 1.6 m
    // ray ends at -4, below the ground's top at -3.
    shark->MainRigidbody->SetPosition({0, -2.4f, 0});
    const float before = robot->Health->Current;
    RunFor(1.0f);
    EXPECT_TRUE(shark->Vehicle()->OnGround);
    // One health a step for 50 steps; the tolerance is two steps' worth.
    EXPECT_NEAR(before - robot->Health->Current, 50.0f, 2.0f);
    Flood(shark->Vehicle(), true);
    Step(2);
    EXPECT_FALSE(shark->Vehicle()->OnGround);
    // Read only after the two wet steps, so damage from before the controller noticed the water
    // does not count.
    const float wet = robot->Health->Current;
    RunFor(0.5f);
    EXPECT_EQ(robot->Health->Current, wet);
}

TEST_F(SharkControllerTest, InTheAirItFallsHarderThanGravityWithItsNoseAlongItsVelocity) {
    // Without ground the beach ray finds nothing, so the shark counts as falling and not as
    // beached.
    ground->SetActive(false);
    SharkController* shark = Swimming(false);
    engine::Rigidbody* body = shark->MainRigidbody.get();
    // Without drag, the change in velocity over a step comes from the accelerations alone.
    body->SetDrag(0.0f);
    body->SetVelocity({0, 0, 10});
    // Swimming had switched gravity off; this step lets the controller turn it on again, and only
    // the next one is measured.
    Step();
    EXPECT_TRUE(body->useGravity()) << "gravity back on out of water";
    EXPECT_FALSE(shark->Vehicle()->OnGround);
    const Vector3 before = body->velocity();
    Step();
    const Vector3 change = body->velocity() - before;
    // (0.5, -10, 0.5) m/s^2 beside gravity, for 0.02 s.
    EXPECT_NEAR(change.x, 0.01f, 1e-3f);
    EXPECT_NEAR(change.y, -0.02f * (10.0f + 9.81f), 2e-3f);
    EXPECT_NEAR(change.z, 0.01f, 1e-3f);
    RunFor(1.0f);
    // By now it moves at roughly 20 m/s down and 10.5 forward, a direction with y near -0.88,
    // inside both bounds. A nose that stayed level would have y = 0.
    const Vector3 nose = body->transform()->forward();
    EXPECT_GT(nose.y, -0.99f);
    EXPECT_LT(nose.y, -0.1f) << "the nose follows the fall";
    EXPECT_NEAR(shark->verticalAngle,
                engine::Mathf::DeltaAngle(0.0f, shark->transform()->eulerAngles().x), 0.01f);
}

TEST_F(SharkControllerTest, UnderWaterNobodyIsWarnedAndTheRiderStillRegenerates) {
    GameObject* hud = Create("Danger");
    auto* indicator = hud->AddComponent<DangerIndicator>();
    GameObject* panel = Create("DangerPanel");
    panel->SetActive(false);
    indicator->Panel = panel;
    indicator->Text = Create("DangerText")->AddComponent<engine::ui::Text>();
    SharkController* shark = Swimming();
    robot->stats.stamina.Current = 50.0f;
    robot->stats.stamina.RegenPerSecond = 10.0f;
    // No button is held, so nothing is spent: 50 + 10 * 1 s = 60.
    RunFor(1.0f);
    EXPECT_TRUE(shark->Vehicle()->WaterSensor->InWater());
    EXPECT_FALSE(indicator->IsActive());
    EXPECT_TRUE(shark->EngineEnabled());
    EXPECT_NEAR(robot->stats.stamina.Current, 60.0f, 0.5f);
    shark->StopVehicle(true);
    EXPECT_FALSE(shark->IsInitialized);
}

TEST_F(SharkControllerTest, AParkedSharkOutsideTheActiveSectorsStillGoesBackToItsPool) {
    GameObject* camera = Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    Create("Sectors")->AddComponent<SectorManager>();
    Step();
    GameObject* parked = pool->GetFromPool(sharkTemplate, {5, 0, 5}, engine::Quaternion::identity);
    parked->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    Step();
    // Moved only after it has come from the pool near the camera. Nobody drives it, so its return
    // within 10.5 s does not depend on a controller.
    parked->transform()->SetPosition({350, 0, 350});
    RunFor(10.5f);
    EXPECT_FALSE(parked->activeSelf());
}

TEST_F(SharkControllerTest, TheRobotsSharkFormSetsUpItsSensorAndRefusesNoEntry) {
    GameObject* taken =
        pool->GetFromPool(formTemplate, Vector3::zero, engine::Quaternion::identity);
    auto* form = taken->GetComponent<DrivableSharkForTransformer>();
    EXPECT_EQ(form->GetVehicleType(), VehicleType::Shark);
    EXPECT_FALSE(form->HasEnterAnimation());
    EXPECT_FALSE(form->HasExitAnimation());
    EXPECT_TRUE(form->IsControlsPlayerAnimations());
    // Being deep in water does not keep the player out of this form.
    form->DeepInWater = true;
    EXPECT_TRUE(form->IsAbleToEnter());
    // Its Init makes the sensor read the water it is in, so the controller swims at once.
    form->WaterSensor->waterTriggersCount = 1;
    form->Init();
    EXPECT_TRUE(form->WaterSensor->InWater());
    // Without a controller template Init throws, and the message starts with the object's name,
    // which tells the failing object.
    form->VehicleControllerPrefab = nullptr;
    try {
        form->Init();
        FAIL() << "no controller template";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  taken->name() + " DrivableVehicle is missing VehicleControllerPrefab");
    }
}

TEST_F(SharkControllerTest, ANoseUpSharkBackInWaterKeepsItsPitch) {
    ground->SetActive(false);
    SharkController* shark = Swimming(false);
    engine::Rigidbody* body = shark->MainRigidbody.get();
    body->SetRotation(engine::Quaternion::Euler(-30, 0, 0));
    // A climbing velocity keeps the nose up through the step in the air.
    body->SetVelocity({0, 5, 5});
    Step();
    // Read back as 330 the pitch would be clamped to 45 down at the next swimming step.
    EXPECT_NEAR(shark->verticalAngle, -30.0f, 3.0f);
    Flood(shark->Vehicle(), true);
    // The controller's angle and the body's real pitch are both checked, since one could stay
    // right while the other jumps.
    Step(2);
    EXPECT_NEAR(shark->verticalAngle, -30.0f, 3.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, body->transform()->eulerAngles().x), -30.0f, 3.0f);
}

} // namespace

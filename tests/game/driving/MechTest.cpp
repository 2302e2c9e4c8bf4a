/*
 * Drives a pooled mech through a small simulated world and checks its turn triggers, shot
 * permission, root-motion walk, sounds, slope alignment and ground probe. The fixture builds
 * templates, TakeMech draws a mech from the pool, and Drive then gives it a controller and guns,
 * so a test that reads either must call Drive first. Input arrives in two ways: Stick fills the
 * shared input slot that running frames read, while other tests hand inputs straight to Move or
 * Footsteps without running a frame. A change to mechTemplate has to come before TakeMech.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/driving/DrivableMech.h"
#include "game/driving/MechAnimationController.h"
#include "game/driving/MechController.h"
#include "game/driving/MechGunController.h"
#include "game/input/InputManager.h"
#include "game/input/MechControlPanel.h"
#include "tests/game/driving/VehicleFixture.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using driving_tests::TerrainLayer;
using driving_tests::VehicleFixture;
using driving_tests::VehicleLayer;
using engine::CrossPlatformInputManager;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;
using Game::Mech::DrivableMech;

// The mech's parameters; a walk at 2 m/s and a 90 degree turn a second by root motion.
constexpr const char* MechAnimator = R"({
  "name": "Mech",
  "parameters": [
    {"name": "Forward", "type": "Float"}, {"name": "Turn", "type": "Float"},
    {"name": "Up", "type": "Trigger"}, {"name": "Down", "type": "Trigger"},
    {"name": "Right90", "type": "Trigger"}, {"name": "Left90", "type": "Trigger"},
    {"name": "Turn180", "type": "Trigger"}, {"name": "MakeShoot", "type": "Bool"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true, "rootMotion": {"velocity": [0, 0, 0]}},
    {"name": "Walk", "length": 1, "loop": true, "rootMotion": {"velocity": [0, 0, 2]}},
    {"name": "TurnRight", "length": 1, "loop": true,
     "rootMotion": {"velocity": [0, 0, 0], "angularVelocity": [0, 90, 0]}}
  ],
  "layers": [ { "name": "Base Layer", "weight": 1, "stateMachine": {
    "defaultState": "Locomotion",
    "states": [ {"name": "Locomotion", "motion": {
      "blend": "Cartesian", "parameter": "Turn", "parameterY": "Forward",
      "children": [ {"motion": "Idle", "position": [0, 0]}, {"motion": "Walk", "position": [0, 1]},
                    {"motion": "TurnRight", "position": [1, 0]} ] } } ] } } ]
})";

// Mechs on a ground at y = 0, facing +z, with a camera looking along +z; one physics step a
// frame. The mech's controller is the common one unless a test takes the big-foot's.
class MechTest : public VehicleFixture {
protected:
    MechTest() : VehicleFixture(Frames(0.02f)) {
        // The button goes into a static registry under its name, and the destructor takes it out
        // again.
        fire = std::make_shared<CrossPlatformInputManager::VirtualButton>("Fire");
        CrossPlatformInputManager::RegisterVirtualButton(fire);
        engine::World::ConstructionScope scope(world());
        animatorAsset = engine::AnimatorControllerLoader::FromJson(MechAnimator);
        controller = world().CreateTemplate("MechModel");
        MakeController<TolvaGames::Mech::MechController>(*controller);
        bigfootController = world().CreateTemplate("BigfootModel");
        auto* bigfoot = MakeController<TolvaGames::Mech::MechBigfootController>(*bigfootController);
        // The two lengths differ, and the back clip's 2 s is the value the big-foot test later
        // expects in timerForSpecialSound. Change one and the other must follow.
        bigfoot->toSideRotation = engine::AudioClip::FromLength("Side", 1.0f);
        bigfoot->toBackRotation = engine::AudioClip::FromLength("Back", 2.0f);
        guns = world().CreateTemplate("MechGuns");
        guns->AddComponent<MechGunController>();
        mechTemplate = world().CreateTemplate("Mech");
        // BuildMech reads animatorAsset, controller and guns, so it has to run after all three are
        // made. Called earlier, it would store null prefabs in the template.
        BuildMech(*mechTemplate);
        GameObject* ground = Create("Ground");
        ground->SetLayer(TerrainLayer);
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
        // The box is 1 high and centred on its transform, so a centre at -0.5 puts the top face at
        // y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        GameObject* eye = Create("Camera");
        // The shot test turns this camera and the spider test aims by it; both rely on the mech
        // taking its view from the object with this tag.
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition({0, 6, -10});
    }
    // The registry outlives the fixture, so without this the button would still be registered when
    // the next test adds its own "Fire".
    ~MechTest() override { fire->Remove(); }

    // Wires the fields that the three controller models have in common, so a Controller type must
    // offer all four members set here. The component belongs to root; the returned pointer lets
    // the caller fill in extras, as the constructor does with the big-foot's turn clips.
    template <class Controller> Controller* MakeController(GameObject& root) {
        auto* made = root.AddComponent<Controller>();
        made->EngineAudioSource = root.AddComponent<engine::AudioSource>();
        made->FootStepsClip = engine::AudioClip::FromLength("Steps", 0.9f);
        made->IdleClip = engine::AudioClip::FromLength("Idle", 1.5f);
        // A mask holds one bit per layer, so the layer's index is shifted into place. The bare
        // index would select other layers.
        made->GroundMask = 1 << TerrainLayer;
        return made;
    }

    // Turns an empty template into a drivable mech. It only stores references to the controller
    // and gun prefabs; the mech gets its own instances when it is driven.
    void BuildMech(GameObject& root) {
        root.SetLayer(VehicleLayer);
        root.AddComponent<engine::Rigidbody>()->SetMass(5000.0f);
        auto* capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(1.2f);
        capsule->SetHeight(5.0f);
        // Half of the height 5 is 2.5, so this centre puts the capsule's lowest point at the
        // root's origin, and a mech placed at y = 0 stands on the ground instead of inside it.
        capsule->SetCenter({0, 2.5f, 0});
        auto* animator = root.AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(animatorAsset);
        animator->SetApplyRootMotion(true);
        // A parked mech has its animator off. Drive has to switch it on, which the leaving test
        // checks straight after boarding.
        animator->SetEnabled(false);
        auto* mech = root.AddComponent<DrivableMech>();
        root.AddComponent<MechAnimationController>()->groundLayerMask = 1 << TerrainLayer;
        GameObject* source = Child(root, "Source");
        // A trigger reports overlaps but does not push, so the capsule alone meets the ground and
        // the walls.
        source->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        source->AddComponent<VehicleSource>();
        mech->WaterSensor =
            Child(root, "WaterSensor")->AddComponent<Game::Character::WaterSensor>();
        Child(root, "VehicleStatus")->AddComponent<VehicleStatus>();
        mech->VehicleControllerPrefab = controller;
        // The prefab is held as the component and not as its object, so the guns template must
        // already carry a MechGunController by now.
        mech->GunControllerPrefab = guns->GetComponent<MechGunController>();
    }

    // Places the mech at the origin facing +z, not yet driven. Without an argument it uses
    // mechTemplate as it stands at the time of the call, so a test that swaps the controller
    // prefab does so first.
    DrivableMech* TakeMech(GameObject* from = nullptr) {
        GameObject* taken = pool->GetFromPool(from != nullptr ? from : mechTemplate, Vector3::zero,
                                              engine::Quaternion::identity);
        return taken->GetComponent<DrivableMech>();
    }

    // Writes the move slot of the shared InputManager directly, using the enum's value as the
    // index. One call holds the stick over the frames that follow: the wall test calls it once and
    // walks for seconds.
    static void Stick(const Vector2& move) {
        auto& slot =
            InputManager::Instance()->GetInputArray()[static_cast<std::size_t>(InputType::Move)];
        slot.Valid = true;
        slot.Value = move;
    }

    std::shared_ptr<CrossPlatformInputManager::VirtualButton> fire;
    std::shared_ptr<engine::AnimatorController> animatorAsset;
    // Plain pointers to objects the world has made; the fixture deletes none of them.
    GameObject* controller = nullptr;
    GameObject* bigfootController = nullptr;
    GameObject* guns = nullptr;
    GameObject* mechTemplate = nullptr;
    engine::Camera* camera = nullptr;
};

// Each turn trigger fires once a press; the stick fully back counts as a press of its own.
TEST_F(MechTest, ATurnFiresOncePerPressAndTheNextWaitsForTheButtonsAndTheStickToBeLetGo) {
    // A bare object with an animator is enough here, because Move is called by hand and no frame
    // runs.
    GameObject* object = Create("Driver");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(animatorAsset);
    auto* driver = object->AddComponent<MechAnimationController>();
    struct Case {
        bool right;
        bool left;
        float forward;
        // Null means that none of the three triggers may be set in this step.
        const char* fired;
    };
    // Counting from 0, step 2 presses the other button without letting go first, so nothing fires;
    // step 3 lets go and step 4 fires. At step 5 the buttons are up but the stick at -1 still
    // counts as held, until -0.5 releases it. At the limit, -0.9 holds and -0.89 releases, so the
    // last -0.9 is a new press.
    const Case steps[] = {
        {true, false, 0.0f, "Right90"},  {true, false, 0.0f, nullptr},
        {false, true, 0.0f, nullptr},    {false, false, 0.0f, nullptr},  // let go
        {false, true, 0.0f, "Left90"},   {false, false, -1.0f, nullptr}, // still back
        {false, false, -0.5f, nullptr},  {false, false, -1.0f, "Turn180"},
        {false, false, -1.0f, nullptr},  {false, false, -0.9f, nullptr}, // at -0.9: held
        {false, false, -0.89f, nullptr}, {false, false, -0.9f, "Turn180"},
    };
    int index = 0;
    for (const Case& step : steps) {
        MechInputs inputs;
        inputs.right90 = step.right;
        inputs.left90 = step.left;
        inputs.move = {0.0f, step.forward};
        driver->Move(inputs);
        for (const char* trigger : {"Right90", "Left90", "Turn180"}) {
            // Making a std::string compares the text; two plain char pointers would compare
            // addresses.
            const bool expected = step.fired != nullptr && std::string(step.fired) == trigger;
            EXPECT_EQ(animator->GetBool(trigger), expected) << "step " << index << " " << trigger;
            // A trigger stays set until a transition uses it, and this state machine has no
            // transitions. Without the reset the next step would read the old press.
            animator->ResetTrigger(trigger);
        }
        // The stick's value reaches the blend unchanged, also in the steps where a turn fires.
        EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), step.forward);
        ++index;
    }
    // The spider only walks and turns by the stick.
    driver->isSpider = true;
    // The table's last step fired a turn and left this false. Opening it again proves that the
    // missing triggers below come from isSpider and not from a press still being held.
    driver->buttonsAvailableForUse = true;
    MechInputs right;
    right.right90 = true;
    right.move = {0.7f, -1.0f};
    driver->Move(right);
    EXPECT_FALSE(animator->GetBool("Right90"));
    EXPECT_FALSE(animator->GetBool("Turn180"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), 0.7f);
}

// Each case sets every value the shot depends on and calls Move once, so the order of the cases
// does not matter. The flag and the animator's bool are both checked, as they must agree.
TEST_F(MechTest, TheShotShowsOnlyNearlyStillWithFireHeldAndThePermittedView) {
    DrivableMech* mech = TakeMech();
    mech->Drive(nullptr);
    MechAnimationController* driver = mech->AnimationController.get();
    MechGunController* gunsHeld = mech->GunController();
    // Stops the test here on null, since the lines below dereference the guns.
    ASSERT_NE(gunsHeld, nullptr);
    EXPECT_EQ(gunsHeld->transform()->parent(), mech->transform());
    struct Case {
        const char* what;
        Vector2 move;
        bool fire;
        bool limited;
        // The camera's heading in degrees. The mech faces 0, so 180 looks out over its back.
        float viewYaw;
        bool shoot;
    };
    // Turning 0.09 still shoots and 0.1 does not; walking forward at 0.1 stops the shot as well,
    // yet backing at -0.5 does not. When limited, the view is measured from the back: a yaw of 160
    // is 20 degrees off and passes, 150 is 30 degrees off and fails.
    for (const Case c : {Case{"still, fire, any view", {0, 0}, true, false, 0, true},
                         Case{"turning a little", {0.09f, 0}, true, false, 0, true},
                         Case{"turning", {0.1f, 0}, true, false, 0, false},
                         Case{"walking", {0, 0.1f}, true, false, 0, false},
                         Case{"backing", {0, -0.5f}, true, false, 0, true},
                         Case{"no fire", {0, 0}, false, false, 0, false},
                         Case{"limited, looking ahead", {0, 0}, true, true, 0, false},
                         Case{"limited, looking back", {0, 0}, true, true, 180, true},
                         Case{"limited, 20 degrees off back", {0, 0}, true, true, 160, true},
                         Case{"limited, 30 degrees off back", {0, 0}, true, true, 150, false}}) {
        gunsHeld->LimitedShotDirections = c.limited;
        camera->transform()->SetRotation(engine::Quaternion::Euler(0, c.viewYaw, 0));
        MechInputs inputs;
        inputs.move = c.move;
        inputs.fire = c.fire;
        // Set anew for each case, because Move itself changes this flag.
        driver->buttonsAvailableForUse = false;
        driver->Move(inputs);
        EXPECT_EQ(driver->makeShoot, c.shoot) << c.what;
        EXPECT_EQ(driver->animator->GetBool("MakeShoot"), c.shoot) << c.what;
    }
}

TEST_F(MechTest, ShotDirectionsArePermittedInAnArcAboutTheBackWhenLimited) {
    GameObject* object = Create("Guns");
    auto* gunsOn = object->AddComponent<MechGunController>();
    // With forward on +x the back is -x, so a check that used the world's z axis in place of the
    // object's own forward would fail the cases below.
    object->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0)); // forward +x
    struct Case {
        Vector3 dir;
        bool limited;
        bool permitted;
    };
    // The directions are not unit vectors, so their length must not matter: (-5, 0, 2) is
    // atan(2/5) = 21.8 degrees off the back however long it is. A slight rise of 0.2 stays inside
    // the arc too.
    for (const Case c :
         {Case{{1, 0, 0}, false, true}, Case{{0, 1, 0}, false, true}, Case{{-1, 0, 0}, true, true},
          Case{{-5, 0, 2}, true, true},  // 21.8 degrees off the back
          Case{{-2, 0, 2}, true, false}, // 45 degrees
          Case{{-1, 0.2f, 0}, true, true}, Case{{1, 0, 0}, true, false},
          Case{{0, 0, 1}, true, false}}) {
        gunsOn->LimitedShotDirections = c.limited;
        EXPECT_EQ(gunsOn->DirectionPermittedForShooting(c.dir), c.permitted)
            << c.dir.x << " " << c.dir.y << " " << c.dir.z << " limited " << c.limited;
    }
    // The angle counts to each side of the back. The 45 degree direction refused above now passes
    // under 50, which it would not if 50 were the whole arc, with 25 a side.
    gunsOn->PermittedAngleForShooting = 50;
    gunsOn->LimitedShotDirections = true;
    EXPECT_TRUE(gunsOn->DirectionPermittedForShooting({-2, 0, 2}));
}

TEST_F(MechTest, LeavingSitsDownSwitchesTheAnimatorOffLaterAndFreesTheRotation) {
    DrivableMech* mech = TakeMech();
    mech->Drive(nullptr);
    engine::Animator* animator = mech->GetComponent<engine::Animator>();
    engine::Rigidbody* body = mech->MainRigidbody();
    EXPECT_TRUE(animator->enabled()) << "stood up";
    // Tipping about x and z is locked while turning about y stays free, so the mech can steer but
    // not fall over.
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotationX |
                                       engine::RigidbodyConstraints::FreezeRotationZ);
    RunFor(1.0f);
    // Fetched before GetOut, because the mech no longer refers to its guns afterwards.
    GameObject* gunsHeld = mech->GunController()->gameObject();
    mech->GetOut();
    EXPECT_TRUE(animator->GetBool("Down"));
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FALSE(mech->GunController());
    EXPECT_FALSE(gunsHeld->activeSelf()) << "the guns are back in their pool";
    // The checks at 2.7 s and 2.9 s bracket the switch-off at 2.8 s, with 0.1 s to spare on either
    // side.
    RunFor(2.7f);
    EXPECT_TRUE(animator->enabled());
    RunFor(0.2f);
    EXPECT_FALSE(animator->enabled()) << "off 2.8 s after the sit-down";

    // Back in within the wait: the pending switch-off no longer stops the mech.
    mech->Drive(nullptr);
    RunFor(1.0f);
    mech->GetOut();
    RunFor(1.0f);
    mech->Drive(nullptr);
    EXPECT_TRUE(animator->GetBool("Up"));
    // The first sit-down was 1 s before boarding again, so its switch-off would fall 1.8 s into
    // this ride. Running 3 s goes well past it.
    RunFor(3.0f);
    EXPECT_TRUE(animator->enabled()) << "the old sit-down's switch-off was cancelled";
    EXPECT_TRUE(mech->controller);
}

TEST_F(MechTest, TheAnimatorWalksTheBodyAndAWallStopsIt) {
    DrivableMech* mech = TakeMech();
    mech->Drive(nullptr);
    // Full forward sits exactly on the blend's Walk position (0, 1), whose clip moves the root at
    // 2 m/s. That makes 4 m in 2 s.
    Stick({0, 1});
    RunFor(2.0f);
    const float walked = mech->transform()->position().z;
    EXPECT_NEAR(walked, 4.0f, 0.6f) << "2 m/s";
    GameObject* wall = Create("Wall");
    wall->SetLayer(driving_tests::BuildingLayer);
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
    // The wall is 1 thick, so its near face is 2.5 m ahead of the mech, and with a capsule radius
    // of 1.2 the mech should halt about 1.3 m on. The bounds of 0.5 and 1.5 m enclose that;
    // unhindered it would cover 6 m in the 3 s.
    wall->transform()->SetPosition({0, 5, walked + 3.0f});
    RunFor(3.0f);
    const float stopped = mech->transform()->position().z;
    EXPECT_LT(stopped, walked + 3.0f - 1.5f) << "the capsule stays on its side of the wall";
    EXPECT_GT(stopped, walked + 0.5f);
    // One more second of pushing tells a real stop from slowly creeping through the wall.
    RunFor(1.0f);
    EXPECT_NEAR(mech->transform()->position().z, stopped, 0.1f) << "and stays there";
    EXPECT_NEAR(mech->transform()->up().y, 1.0f, 1e-3f) << "upright";
}

TEST_F(MechTest, ASilentSourceIsScheduledOnceForTheStepsAndTheIdle) {
    DrivableMech* mech = TakeMech();
    mech->Drive(nullptr);
    auto* driving = dynamic_cast<TolvaGames::Mech::MechController*>(mech->controller.get());
    ASSERT_NE(driving, nullptr);
    engine::AudioSource* source = driving->EngineAudioSource.get();
    // Idle: pitch 0.8, 0.8 s ahead.
    Step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), driving->IdleClip);
    EXPECT_FLOAT_EQ(source->pitch(), 0.8f);
    // Lets the idle sound get under way before it is cut, so that the cases below begin from a
    // silent source.
    RunFor(2.0f);
    source->Stop();

    struct Case {
        Vector2 move;
        float factor;
    };
    // f = 1.2 when mostly sideways, else 1 below a magnitude of 1.25, else 0.7.
    for (const Case c : {Case{{0, 1}, 1.0f}, Case{{0.8f, 0.3f}, 1.2f}, Case{{1, 1}, 0.7f},
                         Case{{0.3f, 0}, 1.0f}}) {
        // Scheduling happens only on a silent source, so the sound scheduled by the previous case
        // has to be stopped first.
        source->Stop();
        driving->inputs.move = c.move;
        // Called directly with no frame run, so the inputs set above are not replaced by those
        // from the stick.
        driving->Footsteps();
        // Worked through, (0, 1) gives 0.4 + 1 * 1 * 0.8 / 1.2 = 1.067. For (1, 1) the magnitude
        // 1.414 is cut by 0.7 to 0.99, giving 1.06. A sideways 0.3 is too small for the 1.2 factor
        // and gives 0.6.
        const float pitch = 0.4f + c.move.magnitude() * c.factor * 0.8f / 1.2f;
        EXPECT_NEAR(source->pitch(), pitch, 1e-4f) << c.move.x << " " << c.move.y;
        EXPECT_EQ(source->clip(), driving->FootStepsClip);
        EXPECT_TRUE(source->isPlaying()) << "scheduled";
        // Playing with a time of 0 means the start is scheduled but has not come yet.
        EXPECT_EQ(source->time(), 0.0f);
    }
    // Held for longer than the wait: the step plays, it was not put off each step.
    driving->inputs.move = {0, 1};
    // The frames run below take their input from the stick, so it has to match the move set by
    // hand.
    Stick({0, 1});
    source->Stop();
    Step();
    const float pitch = 0.4f + 0.8f / 1.2f;
    // The wait in seconds equals the pitch, here 1.067. The source is therefore silent after about
    // 0.97 s and running after about 1.17 s; if each frame scheduled it anew, its time would stay
    // at 0.
    RunFor(pitch - 0.1f);
    EXPECT_EQ(source->time(), 0.0f) << "waiting";
    RunFor(0.2f);
    EXPECT_GT(source->time(), 0.0f) << "playing after " << pitch << " s";
}

TEST_F(MechTest, TheBigfootShowsItsSideButtonsAndPlaysItsTurnSoundsOnlyWhenNoneRuns) {
    GameObject* panelObject = Create("MechPanel");
    auto* panel = panelObject->AddComponent<MechControlPanel>();
    panel->RotateLeft = Create("RotateLeft");
    panel->RotateRight = Create("RotateRight");
    // Both buttons start hidden, so finding one active later shows that boarding switched it on.
    panel->RotateLeft->SetActive(false);
    panel->RotateRight->SetActive(false);
    // Changed on the template before TakeMech, so that the mech drawn from the pool gets the
    // big-foot's controller.
    mechTemplate->GetComponent<DrivableMech>()->VehicleControllerPrefab = bigfootController;
    DrivableMech* mech = TakeMech();
    mech->Drive(nullptr);
    EXPECT_TRUE(panel->RotateLeft->activeSelf());
    auto* bigfoot = dynamic_cast<TolvaGames::Mech::MechBigfootController*>(mech->controller.get());
    ASSERT_NE(bigfoot, nullptr);
    engine::AudioSource* source = bigfoot->EngineAudioSource.get();
    bigfoot->inputs.move = {0, -0.8f};
    bigfoot->Footsteps();
    EXPECT_EQ(source->clip(), bigfoot->toBackRotation) << "at -0.8";
    // The timer takes the length of the clip just started. No frame runs between these calls, so
    // it does not count down by itself.
    EXPECT_FLOAT_EQ(bigfoot->timerForSpecialSound, 2.0f);
    bigfoot->inputs.right90 = true;
    bigfoot->Footsteps();
    EXPECT_EQ(source->clip(), bigfoot->toBackRotation) << "the back turn still runs";
    // Stands in for the back turn's sound running out, which lets the held right turn have its
    // own.
    bigfoot->timerForSpecialSound = 0.0f;
    bigfoot->Footsteps();
    EXPECT_EQ(source->clip(), bigfoot->toSideRotation);
    bigfoot->timerForSpecialSound = 0.0f;
    bigfoot->inputs.right90 = false;
    bigfoot->inputs.move = {0, -0.79f};
    // The steps need a silent source, unlike the turn sounds above, which replaced the clip once
    // the timer was at zero.
    source->Stop();
    bigfoot->Footsteps();
    EXPECT_EQ(source->clip(), bigfoot->FootStepsClip) << "above -0.8: the steps";
}

TEST_F(MechTest, TheSpiderEasesToTheSlopeUnderItAndTurnsItsUpperPartWithTheView) {
    GameObject* spiderController = world().CreateTemplate("SpiderModel");
    MakeController<TolvaGames::Mech::MechSpiderController>(*spiderController);
    mechTemplate->GetComponent<DrivableMech>()->VehicleControllerPrefab = spiderController;
    GameObject* slope = Create("Slope");
    slope->SetLayer(TerrainLayer);
    slope->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    // The slope hangs 20 m up, clear of the flat ground, so the surface under the spider is the
    // tilted one.
    slope->transform()->SetPositionAndRotation({0, 20, 0}, engine::Quaternion::Euler(0, 0, 20));
    DrivableMech* mech = TakeMech();
    GameObject* upper = Child(*mech->gameObject(), "Upper", {0, 3, 0});
    mech->rotatedPart = upper;
    // Without gravity the mech stays over the chosen spot while it eases to the slope, instead of
    // falling or sliding.
    mech->MainRigidbody()->SetUseGravity(false);
    // Just above the slope's top face.
    const Vector3 normal = slope->transform()->up();
    // Half the slab's thickness is 0.5, so 1 m along the normal from its centre is 0.5 m above the
    // face.
    const Vector3 spot = slope->transform()->position() + normal * 1.0f;
    mech->transform()->SetPosition(spot);
    // The body is moved along with the transform, so the two agree on the position before the
    // first physics step.
    mech->MainRigidbody()->SetPosition(spot);
    mech->Drive(nullptr);
    RunFor(2.0f);
    // An upright mech would score cos 20 = 0.94, so passing 0.99 (within about 8 degrees) requires
    // that it really tilted.
    EXPECT_GT(Vector3::Dot(mech->transform()->up(), normal), 0.99f) << "on the slope";
    const engine::Transform* view = camera->transform();
    // The camera stands at z = -10 looking along +z, so this point is at z = -110 and the upper
    // part has to face backwards.
    const Vector3 aim = view->position() + view->forward() * -100.0f;
    EXPECT_GT(Vector3::Dot(upper->transform()->forward(),
                           (aim - upper->transform()->position()).normalized()),
              0.999f)
        << "looking at the point 100 m behind the camera";
}

TEST_F(MechTest, TheGroundProbeClearsOnGroundWithoutASolidHitUnderTheFeet) {
    DrivableMech* mech = TakeMech();
    // A kinematic body is not pulled down, so the mech stays at the height it is put at below.
    mech->MainRigidbody()->SetIsKinematic(true);
    MechAnimationController* driver = mech->AnimationController.get();
    RunFor(0.2f);
    EXPECT_TRUE(driver->OnGround);
    // A trigger under the feet is no ground.
    GameObject* pad = Create("Pad");
    pad->SetLayer(TerrainLayer);
    auto* box = pad->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 0.2f, 4});
    // The pad's top is at 9.9 + 0.1 = 10, exactly at the lifted mech's feet, and its layer is in
    // the ground mask. Being a trigger is all that rules it out.
    pad->transform()->SetPosition({0, 9.9f, 0});
    mech->transform()->SetPosition({0, 10, 0});
    RunFor(0.2f);
    EXPECT_FALSE(driver->OnGround) << "lifted off the ground";
    // Coming back down shows that the flag is set again and does not stay cleared.
    mech->transform()->SetPosition({0, 0, 0});
    RunFor(0.2f);
    EXPECT_TRUE(driver->OnGround);
}

} // namespace

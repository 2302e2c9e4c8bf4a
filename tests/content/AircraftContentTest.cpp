/*
 * Flies pooled helicopters and planes in the "Game" scene and checks how they are entered, steered
 * and left, and what water, height limits and the robot forms change. Input comes in two ways:
 * touches on the real panel buttons for the full ride, and axes or the throttle slider set
 * directly where a test needs exact values. Control values change per physics step, so tests of
 * them count fixed steps, while waits for the cabin or the exit run in seconds. A helicopter
 * answers only once its controller reports itself initialized, so helpers and tests wait for that
 * before steering. Static input, preferences and the player are shared by everything in a test.
 */
#include "content/Content.h"
#include "content/scenes/Aircraft.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/camera/CameraManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/AircraftController.h"
#include "game/driving/HelicopterController.h"
#include "game/input/AircraftControlPanel.h"
#include "game/input/ControlsPanelManager.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableAircraft.h"
#include "game/vehicles/DrivableAircraftForTransformer.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableHelicopterForTransformer.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/support/CountingEvents.h"
#include "tests/support/SceneFixture.h"

#include <cmath>

namespace {

using engine::CrossPlatformInputManager;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Game::Character::CharacterController::Player;

class AircraftContentTest : public testing_support::SceneFixture {
protected:
    // Content is registered before the scene is loaded by name, and the event counter is set up
    // after the load, before a test enters a vehicle. Events() calls OnHub again, so the exact
    // counts in the tests rely on it giving back the same counter.
    AircraftContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
        testing_support::CountingEvents::OnHub();
    }
    // Axes and touches are not put back here, so a test that holds one has to release it itself
    // before it ends.
    ~AircraftContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    template <class Root> Root* Take(const char* name, const Vector3& at) {
        engine::GameObject* taken = PoolManager::Instance().GetFromPool(world().GetTemplate(name),
                                                                        at, Quaternion::identity);
        return taken != nullptr ? taken->GetComponent<Root>() : nullptr;
    }
    static PlayerInteractionsManager& Interactions() {
        return *PlayerInteractionsManager::Instance();
    }
    static Player* Robot() {
        return engine::GameObject::FindWithTag("Player")->GetComponent<Player>();
    }
    // Null when nobody flies the helicopter or when its controller is of another type, so tests
    // can also use it to see whether a ride has begun.
    static HelicopterController* Pilot(DrivableHelicopter* helicopter) {
        return dynamic_cast<HelicopterController*>(helicopter->controller.get());
    }
    static testing_support::CountingEvents& Events() {
        return testing_support::CountingEvents::OnHub();
    }
    // Entered on the ground and, once the controls took over, set 30 m up.
    DrivableHelicopter* Airborne() {
        auto* helicopter = Take<DrivableHelicopter>(content::scenes::TestHelicopter, {-12, 0, -20});
        Interactions().InstantEnterVehicle(helicopter, false);
        // The cabin's wait is 5 s, so 5.5 s leaves the controls working. Raising the helicopter
        // sooner would have it hang in the air without a pilot.
        RunFor(5.5f);
        helicopter->MainRigidbody()->SetPosition({-12, 30, -20});
        Step();
        return helicopter;
    }

    Vector2 Middle(engine::Transform* part) {
        // A missing part is recorded as a failure, but the test goes on with the point (0, 0)
        // instead of reading through null.
        EXPECT_NE(part, nullptr);
        if (part == nullptr) {
            return {};
        }
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (10, 20) and
        // (110, 60) give (60, 40).
        const auto corners = part->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    engine::Transform* PanelPart(ControlsType type, const char* path) {
        engine::Transform* panel = ControlsPanelManager::Instance()->GetControlPanel(type);
        return panel != nullptr ? panel->Find(path) : nullptr;
    }
    // The press and the release each get a frame of their own, so the button sees both. Touch 7 is
    // kept for taps; held controls use 8 and 9, so a tap cannot end a hold.
    void Tap(engine::Transform* button) {
        engine::InputFeed::TouchBegan(7, Middle(button));
        Step();
        engine::InputFeed::TouchEnded(7);
        Step();
    }
    // Sets the axis without going through the panel, which gives an exact value with no stick
    // travel in between.
    static void Axis(const char* name, float value) {
        CrossPlatformInputManager::SetAxis(name, value);
    }
    // Frames one physics step long: one step each.
    void StepFixed(int steps) {
        for (int i = 0; i < steps; ++i) {
            world().Step(engine::Time::fixedDeltaTime());
        }
    }
};

// The player walks up to a parked helicopter, taps in, waits for the cabin, lifts off on the
// Up button, flies ahead with the move stick and jumps out in the air.
TEST_F(AircraftContentTest, APlayerTapsIntoTheHelicopterLiftsOffFliesAndJumpsOut) {
    auto* helicopter = Take<DrivableHelicopter>(content::scenes::TestHelicopter, {-12, 0, -20});
    ASSERT_NE(helicopter, nullptr);
    Player* body = Robot();
    const Vector3 nearTheDoor =
        helicopter->VehiclePoints.EnterFromPositions[0]->position() + Vector3(-1.5f, 0, 0);
    // Both the transform and the body are moved. With only one of them set, the two would disagree
    // about where the player stands when physics next runs.
    body->transform()->SetPosition(nearTheDoor);
    body->GetComponent<engine::Rigidbody>()->SetPosition(nearTheDoor);
    RunFor(1.0f);
    engine::ui::Button* getIn = Interactions().GetInVehicleButton.get();
    ASSERT_TRUE(getIn->gameObject()->activeInHierarchy()) << "offered beside the helicopter";
    Tap(getIn->transform());
    // Walking to the door and climbing in take a varying time, so this steps until the player is
    // seated and gives up after 12 s.
    for (float t = 0.0f; t < 12.0f && !Interactions().inVehicle; t += 1.0f / 30.0f) {
        Step();
    }
    ASSERT_TRUE(Interactions().inVehicle);
    HelicopterController* pilot = Pilot(helicopter);
    ASSERT_NE(pilot, nullptr);
    EXPECT_FALSE(pilot->InitializedGetter()) << "the cabin's wait";
    EXPECT_TRUE(helicopter->IsGrounded());
    EXPECT_EQ(Events().GetIntoVehicleCount, 1);

    // The Up button held during the wait lifts nothing; after it the rotor spins up.
    engine::Transform* up = PanelPart(ControlsType::Copter, "Vertical_HeliButtons/Up");
    ASSERT_NE(up, nullptr);
    engine::InputFeed::TouchBegan(8, Middle(up));
    // Two seconds are well inside the 5 s wait. The 3.5 s that follow bring the total to 5.5 s and
    // past it, with the same touch still held.
    RunFor(2.0f);
    EXPECT_LT(helicopter->transform()->position().y, 0.2f);
    RunFor(3.5f);
    ASSERT_TRUE(pilot->InitializedGetter());
    EXPECT_EQ(Game::Character::CameraManager::Instance()->CameraTarget.get(),
              helicopter->transform())
        << "the camera follows after the wait";
    // The button has never been released, so a hold begun during the wait has to count once the
    // controls work.
    RunFor(3.0f);
    engine::InputFeed::TouchEnded(8);
    Step();
    EXPECT_GT(helicopter->transform()->position().y, 10.0f) << "m up after 3 s of climb";
    EXPECT_FALSE(helicopter->IsGrounded());
    EXPECT_FLOAT_EQ(helicopter->CurrentBladesRotateSpeed(), 20.0f);
    EXPECT_NEAR(helicopter->MainRigidbody()->drag(), 1.0f, 1e-4f) << "drag at full blade speed";
    EXPECT_TRUE(helicopter->bladesAudioSource->isPlaying());
    EXPECT_FALSE(helicopter->MainRigidbody()->useGravity());

    // The move stick pushed up tilts it forward and pushes it ahead.
    engine::Transform* stick = PanelPart(ControlsType::Copter, "MoveJoystick");
    const Vector3 from = helicopter->transform()->position();
    const Vector2 knob = Middle(stick);
    // The touch begins on the knob and gets a frame before it moves, so the drag belongs to the
    // stick and not to the screen around it.
    engine::InputFeed::TouchBegan(9, knob);
    Step();
    engine::InputFeed::TouchMoved(9, knob + Vector2(0, 200));
    RunFor(4.0f);
    EXPECT_NEAR(pilot->xTiltAngle, 30.0f, 0.5f) << "tilted to the limit";
    engine::InputFeed::TouchEnded(9);
    Step();
    // It has turned to the camera's view and flown along it.
    Vector3 view = pilot->cameraTransform->forward();
    // Height is taken out of the view before it is normalized, so the product with the path is
    // metres flown along the ground. Climbing or sinking adds nothing to it.
    view.y = 0.0f;
    const Vector3 flown = helicopter->transform()->position() - from;
    EXPECT_GT(Vector3::Dot(flown, view.normalized()), 20.0f) << "m ahead in 4 s";
    Vector3 heading = helicopter->transform()->forward();
    heading.y = 0.0f;
    // A product of 0.95 allows about 18 degrees between the nose and the view.
    EXPECT_GT(Vector3::Dot(heading.normalized(), view.normalized()), 0.95f);

    // Out in the air: a jump, and the empty helicopter rolls away 2.7 s later.
    engine::ui::Button* getOut = Interactions().GetOutVehicleButton.get();
    ASSERT_TRUE(getOut->gameObject()->activeInHierarchy());
    Tap(getOut->transform());
    // The two waits lie on either side of the 2.7 s delay: gravity must still be off after 2 s and
    // on after 3.5 s.
    RunFor(2.0f);
    EXPECT_FALSE(helicopter->MainRigidbody()->useGravity()) << "not yet";
    RunFor(1.5f);
    EXPECT_TRUE(helicopter->MainRigidbody()->useGravity());
    RunFor(1.0f);
    EXPECT_FALSE(Interactions().inVehicle);
    EXPECT_FALSE(helicopter->controller);
    EXPECT_EQ(Events().GetOutVehicleCount, 1);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(AircraftContentTest, AClimbAgainstTheCurrentOneBrakesItFirstAndTwoHundredMetresPushDown) {
    DrivableHelicopter* helicopter = Airborne();
    HelicopterController* pilot = Pilot(helicopter);
    ASSERT_TRUE(pilot != nullptr && pilot->InitializedGetter());
    // Starts with a climb under way and then asks for the opposite, the one case in which the
    // force is braked before it is driven.
    pilot->verticalForce = 5.0f;
    Axis("Vertical_Heli", -1.0f);
    const float frame = engine::Time::fixedDeltaTime();
    float expected = 5.0f;
    int steps = 0;
    // Decays by the brake factor until it rounds to 0, then climbs the other way.
    while (std::round(expected * 10.0f) / 10.0f != 0.0f) {
        expected += (0.0f - expected) * frame * 6.0f;
        ++steps;
    }
    StepFixed(steps);
    EXPECT_NEAR(pilot->verticalForce, expected, 1e-3f);
    // One step later the force has dropped by 0.2, so the input now drives it instead of the
    // brake.
    StepFixed(1);
    EXPECT_NEAR(pilot->verticalForce, expected - 0.2f, 1e-3f) << "then reverses";
    Axis("Vertical_Heli", 0.0f);

    // From 200 m up it is pushed down whatever the input.
    helicopter->MainRigidbody()->SetPosition({-12, 205, -20});
    // Full climb is held on purpose: the height limit has to override it and set the force to -20
    // outright, without easing there from the value above.
    Axis("Vertical_Heli", 1.0f);
    StepFixed(2);
    EXPECT_FLOAT_EQ(pilot->verticalForce, -20.0f);
    EXPECT_LT(helicopter->MainRigidbody()->velocity().y, 0.0f);
    Axis("Vertical_Heli", 0.0f);
}

TEST_F(AircraftContentTest, TiltAndSideForceEaseBackOnlyOnTheReleasedAxisAndNotOnTheGround) {
    DrivableHelicopter* helicopter = Airborne();
    HelicopterController* pilot = Pilot(helicopter);
    ASSERT_TRUE(pilot != nullptr && pilot->InitializedGetter());
    Axis("Vertical", 1.0f);
    Axis("Horizontal", 1.0f);
    // Forty steps are enough for both tilts to reach 30 degrees. The roll is negative because a
    // turn to the positive side leans the helicopter the other way about its z axis.
    StepFixed(40);
    EXPECT_FLOAT_EQ(pilot->xTiltAngle, 30.0f);
    EXPECT_FLOAT_EQ(pilot->zTiltAngle, -30.0f);
    EXPECT_FLOAT_EQ(pilot->zForce, 20.0f);
    EXPECT_FLOAT_EQ(pilot->xForce, 20.0f);
    Axis("Vertical", 0.0f);
    // Only the pitch axis is released. Its tilt must fall below 21 degrees and its force below 14,
    // while the roll stays at its limit.
    StepFixed(25);
    EXPECT_LT(pilot->xTiltAngle, 30.0f * 0.7f) << "the released pitch eases";
    EXPECT_LT(pilot->zForce, 20.0f * 0.7f);
    EXPECT_FLOAT_EQ(pilot->zTiltAngle, -30.0f) << "the held turn stays";
    // Forty steps gave 20, or 0.5 a step. At that rate 25 more would make 32.5, so the 25 expected
    // here is the limit of the side force.
    EXPECT_FLOAT_EQ(pilot->xForce, 25.0f);
    Axis("Horizontal", 0.0f);

    // On the ground the same inputs leave it level.
    auto* parked = Take<DrivableHelicopter>(content::scenes::TestHelicopter, {12, 0, -20});
    Interactions().InstantEnterVehicle(parked, false);
    RunFor(6.0f);
    HelicopterController* grounded = Pilot(parked);
    ASSERT_TRUE(grounded != nullptr && grounded->InitializedGetter());
    const Quaternion before = parked->transform()->rotation();
    Axis("Vertical", 1.0f);
    Axis("Horizontal", 1.0f);
    StepFixed(20);
    EXPECT_TRUE(parked->IsGrounded());
    EXPECT_FLOAT_EQ(grounded->xTiltAngle, 0.0f);
    EXPECT_FLOAT_EQ(grounded->xForce, 0.0f);
    // One degree of slack covers the small movements of a body resting on its wheels or skids; the
    // inputs themselves must add no tilt.
    EXPECT_LT(Quaternion::Angle(before, parked->transform()->rotation()), 1.0f);
    Axis("Vertical", 0.0f);
    Axis("Horizontal", 0.0f);
}

TEST_F(AircraftContentTest, LeavingOnTheGroundLetsTheBladesRunDownAndAColdStartKeepsThemTurning) {
    auto* helicopter = Take<DrivableHelicopter>(content::scenes::TestHelicopter, {-12, 0, -20});
    Interactions().InstantEnterVehicle(helicopter, false);
    RunFor(6.0f);
    // The blades have to be at full speed before the exit, otherwise the slowdown checked next
    // would prove nothing.
    ASSERT_FLOAT_EQ(helicopter->CurrentBladesRotateSpeed(), 20.0f);
    Interactions().GetOutFromVehicle(false);
    RunFor(0.1f);
    EXPECT_TRUE(helicopter->MainRigidbody()->useGravity());
    // Leaving cuts the blade speed from 20 to at most 1 almost at once. Drag follows it in
    // proportion, and 1 / 20 of the full drag of 1.0 is the 0.05 checked below.
    EXPECT_LE(helicopter->CurrentBladesRotateSpeed(), 1.0f);
    EXPECT_LE(helicopter->MainRigidbody()->drag(), 0.05f + 1e-4f);
    RunFor(4.0f);
    EXPECT_FLOAT_EQ(helicopter->CurrentBladesRotateSpeed(), 0.0f) << "slowed by the frame time";
    EXPECT_FALSE(helicopter->bladesAudioSource->isPlaying());
    EXPECT_EQ(Events().GetOutVehicleCount, 1) << "after the cabin's exit time";

    // Nobody is aboard now, so the blades must spin up and keep turning without a controller to
    // drive them.
    helicopter->ColdStartEngine();
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(helicopter->CurrentBladesRotateSpeed(), 20.0f);
    EXPECT_TRUE(helicopter->bladesAudioSource->isPlaying());
}

TEST_F(AircraftContentTest, WithoutAHelicopterPieceTheExitFinishesAtOnce) {
    auto* helicopter = Take<DrivableHelicopter>(content::scenes::TestHelicopter, {-12, 0, -20});
    // The helicopter's own piece is swapped for the general aircraft one before the ride begins,
    // so the exit finds no helicopter piece to wait for.
    helicopter->VehicleSpecificPrefab = world()
                                            .GetTemplate(content::scenes::AircraftSpecificTemplate)
                                            ->GetComponent<VehicleSpecific>();
    helicopter->Drive(Robot());
    RunFor(1.0f);
    ASSERT_TRUE(helicopter->controller);
    helicopter->GetOut();
    // No step runs between GetOut and these checks, so the controller must be given back and the
    // event raised inside the call itself.
    EXPECT_FALSE(helicopter->oldController) << "the controller is back at once";
    EXPECT_EQ(Events().GetOutVehicleCount, 1);
}

TEST_F(AircraftContentTest, TheRobotsHelicopterFormTakesTheControlsAtOnce) {
    auto* form = Take<DrivableHelicopter>(content::scenes::RobotHelicopterForm, {-12, 20, -20});
    ASSERT_NE(dynamic_cast<Game::Vehicle::DrivableHelicopterForTransformer*>(form), nullptr);
    // The form is moving at 30 while it is entered, since a robot changes shape on the move and
    // must not have to stop first.
    form->MainRigidbody()->SetVelocity({0, 0, 30});
    EXPECT_TRUE(form->IsAbleToEnter());
    EXPECT_TRUE(form->IsControlsPlayerAnimations());
    // Set before entering, because the length of the wait depends on whether the one who enters is
    // a robot.
    Robot()->IsTransformer = true;
    Interactions().InstantEnterVehicle(form, true);
    HelicopterController* pilot = Pilot(form);
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->InitializedGetter()) << "no cabin wait for a robot";
    // The wait is 0 while the stored length stays at 5. Writing 0 into the field would take the
    // wait away from the next ordinary driver who gets this controller from the pool.
    EXPECT_FLOAT_EQ(pilot->EnterWait(), 0.0f);
    EXPECT_FLOAT_EQ(pilot->EnterInAnimationLength, 5.0f) << "kept for the next ride";
    EXPECT_EQ(Game::Character::CameraManager::Instance()->CameraTarget.get(), form->transform());
}

// A plane high over the ground, flown at once (its controller waits one frame).
class PlaneTest : public AircraftContentTest {
protected:
    // The 0.2 s cover the frame the controller waits for. The result is not checked for null, so
    // the name has to be a template with a DrivableAircraft on it.
    DrivableAircraft* Fly(const Vector3& at, const char* name = content::scenes::TestPlane) {
        auto* plane = Take<DrivableAircraft>(name, at);
        Interactions().InstantEnterVehicle(plane, false);
        RunFor(0.2f);
        return plane;
    }
    // Hides the helicopter version of the same name, so within these tests Pilot takes planes
    // only.
    static AircraftController* Pilot(DrivableAircraft* plane) {
        return dynamic_cast<AircraftController*>(plane->controller.get());
    }
    // The slider belongs to the one control panel, not to a plane, so its value and its maximum
    // carry over from one flight to the next unless the exit puts them back.
    static engine::ui::Slider* Throttle() {
        return Game::Vehicle::AircraftControlPanel::Instance()->AircraftSpeedSlider.get();
    }
};

TEST_F(PlaneTest, FullDeflectionTurnsOneDegreeAStepAndAReleasedPitchLevelsTheWings) {
    DrivableAircraft* plane = Fly({0, 100, 0});
    ASSERT_TRUE(Pilot(plane) && Pilot(plane)->InitializedGetter());
    Axis("Vertical", 1.0f);
    Quaternion before = plane->transform()->rotation();
    StepFixed(20);
    // Twenty steps at one degree each turn the plane 20 degrees. The nose then points up by
    // sin(20) = 0.34, just over the 0.3 asked for below.
    EXPECT_NEAR(Quaternion::Angle(before, plane->transform()->rotation()), 20.0f, 0.1f);
    EXPECT_GT(plane->transform()->forward().y, 0.3f) << "pulled up";
    Axis("Vertical", 0.0f);

    // A turn rolls and yaws a degree a step each; with the pitch released the wings level.
    Axis("Horizontal", 1.0f);
    // At a degree a step 150 steps would roll the plane far past its side. Staying under 30 shows
    // that the levelling works against the turn while it is held.
    StepFixed(150);
    const float held =
        std::abs(engine::Mathf::DeltaAngle(plane->transform()->localEulerAngles().z, 0.0f));
    EXPECT_LT(held, 30.0f) << "the roll settles instead of growing a degree a step";
    Axis("Horizontal", 0.0f);
    StepFixed(150);
    EXPECT_LT(std::abs(engine::Mathf::DeltaAngle(plane->transform()->localEulerAngles().z, 0.0f)),
              3.0f);
}

TEST_F(PlaneTest, TheThrottleSettlesTheSpeedAndPitchesTheEngineAndTheTopStaysAsAuthored) {
    DrivableAircraft* plane = Fly({0, 100, -40});
    AircraftController* pilot = Pilot(plane);
    ASSERT_NE(pilot, nullptr);
    engine::ui::Slider* slider = Throttle();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "closed on entry";
    EXPECT_FLOAT_EQ(pilot->MaxSpeed(), 61.0f) << "60 + the stat";
    StepFixed(2);
    EXPECT_FLOAT_EQ(plane->EngineSound->pitch(), 0.0f);
    // The slider goes to its maximum, and 6 s give the speed time to settle at the top instead of
    // being caught while still rising.
    slider->SetValue(slider->maxValue());
    RunFor(6.0f);
    EXPECT_FLOAT_EQ(plane->EngineSound->pitch(), 1.0f);
    EXPECT_NEAR(plane->MainRigidbody()->velocity().magnitude(), 61.0f, 1.5f);
    EXPECT_FALSE(plane->MainRigidbody()->useGravity()) << "holds its height";
    EXPECT_NEAR(plane->transform()->position().y, 100.0f, 0.5f);

    plane->GetOut();
    RunFor(1.0f);
    EXPECT_FALSE(plane->controller);
    // The exit has to bring the panel's slider back to 60, since the next plane uses the same one.
    EXPECT_FLOAT_EQ(slider->maxValue(), 60.0f);
    auto* again = Take<DrivableAircraft>(content::scenes::TestPlane, {20, 100, -40});
    again->Drive(Robot());
    ASSERT_NE(Pilot(again), nullptr);
    // The stat adds 1 to the authored 60 on each ride. Had the first flight stored its 61, the
    // second would start from there and reach 62.
    EXPECT_FLOAT_EQ(Pilot(again)->MaxSpeed(), 61.0f) << "not 62 on the second flight";
}

TEST_F(PlaneTest, FromFourHundredMetresThrustStopsAndGravityPullsItDown) {
    DrivableAircraft* plane = Fly({0, 420, 0});
    // The throttle is opened, so the missing forward speed below comes from the height and not
    // from a closed slider.
    Throttle()->SetValue(30.0f);
    StepFixed(25);
    EXPECT_TRUE(plane->MainRigidbody()->useGravity());
    EXPECT_LT(plane->MainRigidbody()->velocity().y, -1.0f);
    EXPECT_LT(std::abs(plane->MainRigidbody()->velocity().z), 1.0f) << "no thrust";
}

TEST_F(PlaneTest, InRobotFormNoObstacleAndTheFormIsEnteredAtAnySpeed) {
    auto* parked = Take<DrivableAircraft>(content::scenes::TestPlane, {20, 0, -30});
    EXPECT_TRUE(parked->AddObstacle());
    EXPECT_TRUE(parked->AdditionalObstacles->activeSelf());
    parked->RemoveObstacle();
    EXPECT_FALSE(parked->AdditionalObstacles->activeSelf());
    // From here the player counts as a robot, and the same plane that took an obstacle a moment
    // ago must refuse one.
    Robot()->IsTransformer = true;
    EXPECT_FALSE(parked->AddObstacle());
    EXPECT_FALSE(parked->HasObstacle());

    auto* form = Take<DrivableAircraft>(content::scenes::RobotPlaneForm, {-20, 50, -30});
    ASSERT_NE(dynamic_cast<Game::Vehicle::DrivableAircraftForTransformer*>(form), nullptr);
    form->MainRigidbody()->SetVelocity({0, 0, 60});
    EXPECT_TRUE(form->IsAbleToEnter());
    EXPECT_FALSE(form->HasEnterAnimation());
}

TEST_F(PlaneTest, APlaneInWaterStopsAndHurtsOnlyTheOneWhoFliesIt) {
    // Resting in the lake, nobody in it: nobody is hurt. (The robot's own drowning in a
    // vehicle is kept out of the sums.)
    Player* body = Robot();
    // Keeps the player from losing health to the water directly, so any loss measured below comes
    // from the plane.
    body->CanBeInWater = true;
    auto* empty = Take<DrivableAircraft>(content::scenes::TestPlane, {70, -1, -30});
    const float before = body->Health->Current;
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, before);
    // The empty plane goes back to the pool before the second part, so only the flown one can
    // cause the harm measured there.
    PoolManager::Instance().ReturnToPool(empty->gameObject());

    DrivableAircraft* plane = Fly({70, -1, 30});
    // Read after Fly has already run 0.2 s in the water, so harm done in that time is left out and
    // the sum covers exactly one second.
    const float seated = body->Health->Current;
    RunFor(1.0f);
    EXPECT_FALSE(Pilot(plane)->InitializedGetter()) << "stopped";
    const float lost = seated - body->Health->Current;
    // The range around 10 is wide enough for a step more or less, but narrow enough to fail if the
    // harm were applied twice a step, which would give about 20.
    EXPECT_GT(lost, 5.0f);
    EXPECT_LT(lost, 15.0f) << "about 10 a second, once a step";
}

} // namespace

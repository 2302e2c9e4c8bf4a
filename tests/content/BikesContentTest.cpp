#include "content/Content.h"
#include "content/Layers.h"
#include "content/scenes/Bikes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/driving/BikeController.h"
#include "game/driving/MotorcycleController.h"
#include "game/input/Controls.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/Joystick.h"
#include "game/shop/StuffHelper.h"
#include "game/vehicles/BikeTrigger.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/MotorcicleHandsPositionController.h"
#include "game/vehicles/MotorcycleSetup.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

class BikesContentTest : public testing_support::SceneFixture {
protected:
    BikesContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~BikesContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    static Vector2 Middle(const engine::Component& widget) {
        const auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // A finger down and up again on the middle of the button, as a player taps it.
    void Tap(const engine::ui::Button& button) {
        engine::InputFeed::TouchBegan(7, Middle(button));
        Step();
        engine::InputFeed::TouchEnded(7);
        Step();
    }

    DrivableMotorcycle* ParkedBike() {
        return engine::GameObject::Find(content::scenes::Motorbike)
            ->GetComponent<DrivableMotorcycle>();
    }
    Game::Character::CharacterController::Player* Robot() {
        return engine::GameObject::FindWithTag("Player")
            ->GetComponent<Game::Character::CharacterController::Player>();
    }

    // The bike moved to pose, the robot beside its right-hand enter point, the get-in button
    // tapped, and seated.
    void GetOn(DrivableMotorcycle& bike, const Vector3& position,
               const engine::Quaternion& facing) {
        bike.transform()->SetPositionAndRotation(position, facing);
        bike.MainRigidbody()->SetPosition(position);
        bike.MainRigidbody()->SetRotation(facing);
        auto* body = Robot();
        const Vector3 beside =
            bike.VehiclePoints.EnterFromPositions[0]->position() + bike.transform()->right() * 1.0f;
        body->transform()->SetPosition(beside);
        body->GetComponent<engine::Rigidbody>()->SetPosition(beside);
        RunFor(1.0f);
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        engine::ui::Button* getIn = interactions->GetInVehicleButton.get();
        ASSERT_TRUE(getIn->gameObject()->activeInHierarchy()) << "the bike is offered";
        Tap(*getIn);
        for (float t = 0.0f; t < 12.0f && !interactions->inVehicle; t += 1.0f / 30.0f) {
            Step();
        }
        ASSERT_TRUE(interactions->inVehicle);
        RunFor(3.5f);
    }

    // The parked bike at pose, the player put on it at once, settled.
    MotorcycleController* RideAt(DrivableMotorcycle& bike, const Vector3& position, float heading) {
        const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, heading, 0.0f);
        bike.transform()->SetPositionAndRotation(position, facing);
        bike.MainRigidbody()->SetPosition(position);
        bike.MainRigidbody()->SetRotation(facing);
        PlayerInteractionsManager::Instance()->InstantEnterVehicle(&bike, false);
        RunFor(1.0f);
        return dynamic_cast<MotorcycleController*>(bike.controller.get());
    }

    // The bike's steering stick held off its centre by pixels to the right.
    void HoldSteer(float pixels) {
        engine::Transform* stick = ControlsPanelManager::Instance()
                                       ->GetControlPanel(ControlsType::Moto)
                                       ->Find("SteerJoystick");
        ASSERT_NE(stick, nullptr);
        const auto* joystick = stick->GetComponent<Joystick>();
        const Vector2 knob = Middle(*joystick->Base->transform());
        engine::InputFeed::TouchBegan(9, knob);
        Step();
        engine::InputFeed::TouchMoved(9, knob + Vector2(pixels, 0));
    }

    // The held "Gas" button of the bike's panel.
    void HoldGas() {
        engine::Transform* panel =
            ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Moto);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the bike's panel is shown";
        engine::Transform* gas = panel->Find("VerticalButtons/Gas");
        ASSERT_NE(gas, nullptr);
        engine::InputFeed::TouchBegan(8, Middle(*gas));
        Step();
    }
};

// The robot walks to the parked motorbike, gets on by touch, rides it across the ground with
// the gas held and runs into the tower's face: the hit throws it off.
TEST_F(BikesContentTest, APlayerGetsOnTheMotorbikeRidesItAndAHardHitThrowsItOff) {
    DrivableMotorcycle* bike = ParkedBike();
    const Vector3 start(40.0f, 0.0f, -40.0f);
    const Vector3 towerFace(-25.0f, 0.0f, 19.0f);
    GetOn(*bike, start, engine::Quaternion::LookRotation(towerFace - start));
    if (HasFatalFailure()) {
        return;
    }
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    auto* body = Robot();
    auto* controller = dynamic_cast<MotorcycleController*>(bike->controller.get());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->RearWheelCollider->wheelDampingRate(), 1.0f);
    HoldGas();
    if (HasFatalFailure()) {
        return;
    }
    const Vector3 from = bike->transform()->position();
    float ridden = 0.0f;
    float topSpeed = 0.0f;
    float tilt = 0.0f;
    for (float t = 0.0f; t < 20.0f && interactions->inVehicle; t += 1.0f / 30.0f) {
        Step();
        ridden = std::max(ridden, Vector3::Distance(from, bike->transform()->position()));
        topSpeed = std::max(topSpeed, bike->Speed());
        tilt = std::max(tilt, Vector3::Angle(bike->transform()->up(), Vector3::up));
    }
    engine::InputFeed::TouchEnded(8);
    EXPECT_GT(ridden, 80.0f) << "metres ridden before the hit";
    EXPECT_GT(topSpeed, 60.0f) << "km/h";
    EXPECT_LT(tilt, 20.0f) << "degrees off upright while ridden";
    EXPECT_FALSE(interactions->inVehicle) << "thrown off";
    const engine::GameObject* ragdoll = body->CurrentRagdoll();
    EXPECT_TRUE(ragdoll != nullptr && ragdoll->activeInHierarchy()) << "a ragdoll";
    EXPECT_EQ(body->transform()->parent(), nullptr);
    EXPECT_GT(body->Health->Current, 0.0f) << "hurt, not killed";
    EXPECT_FALSE(bike->controller);
    EXPECT_EQ(bike->MainRigidbody()->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

struct UprightCase {
    const char* name;
    Vector3 start;
    float heading;
    float steer; // pixels of the steering stick
    float maxTilt;
};

class BikesUprightTest : public BikesContentTest,
                         public ::testing::WithParamInterface<UprightCase> {};

// Ridden with the gas held, north, east and north-east on the open ground and through a
// half-lock turn, the bike stays upright on its wheels and on its heading.
TEST_P(BikesUprightTest, TheRiddenMotorbikeStaysUpright) {
    const UprightCase c = GetParam();
    DrivableMotorcycle* bike = ParkedBike();
    MotorcycleController* controller = RideAt(*bike, c.start, c.heading);
    ASSERT_NE(controller, nullptr);
    HoldGas();
    if (c.steer != 0.0f) {
        HoldSteer(c.steer);
    }
    float tilt = 0.0f;
    float steered = 0.0f;
    float turned = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float yaw = bike->transform()->eulerAngles().y;
        Step();
        turned += engine::Mathf::DeltaAngle(yaw, bike->transform()->eulerAngles().y);
        tilt = std::max(tilt, Vector3::Angle(bike->transform()->up(), Vector3::up));
        steered = std::max(steered, Controls::GetAxis("Horizontal"));
    }
    EXPECT_LT(tilt, c.maxTilt);
    if (c.steer != 0.0f) {
        EXPECT_GT(steered, 0.3f);
        EXPECT_LT(steered, 0.7f);
        // Half lock is a tight circle at a crawl, a lap in under 4 s.
        EXPECT_GT(turned, 270.0f);
        EXPECT_GT(bike->Speed(), 3.0f);
    } else {
        EXPECT_GT(bike->Speed(), 40.0f);
        const Vector3 flat = bike->transform()->forward();
        EXPECT_NEAR(std::atan2(flat.x, flat.z) * 57.29578f, c.heading, 3.0f);
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Headings, BikesUprightTest,
                         ::testing::Values(UprightCase{"North", {-40, 0, -45}, 0, 0, 5},
                                           UprightCase{"East", {-45, 0, -40}, 90, 0, 5},
                                           UprightCase{"NorthEast", {-45, 0, -45}, 45, 0, 5},
                                           UprightCase{"HalfLockTurn", {-30, 0, -30}, 0, 50, 10}),
                         [](const ::testing::TestParamInfo<UprightCase>& info) {
                             return info.param.name;
                         });

struct HitCase {
    const char* name;
    float impact; // m/s along the contact normal
    bool airborne;
    bool thrown;
};

class BikesHitTest : public BikesContentTest, public ::testing::WithParamInterface<HitCase> {};

// A hit of 15 m/s along the contact normal throws the rider off; 14 m/s only while both
// wheels are in the air.
TEST_P(BikesHitTest, AHardHitOrAHitInTheAirThrowsTheRiderOff) {
    const HitCase c = GetParam();
    DrivableMotorcycle* bike = ParkedBike();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    auto* wall = engine::GameObject::Find("Tower")->GetComponent<engine::BoxCollider>();
    MotorcycleController* controller = RideAt(*bike, {-40, 0, -45}, 0);
    ASSERT_NE(controller, nullptr);
    if (c.airborne) {
        bike->MainRigidbody()->SetPosition({-40, 4, -45});
        Step();
    }
    ASSERT_EQ(controller->FrontWheelCollider->isGrounded(), !c.airborne);
    ASSERT_EQ(controller->RearWheelCollider->isGrounded(), !c.airborne);
    engine::Collision hit;
    hit.SetCollider(wall);
    hit.SetRelativeVelocity({0, 0, -c.impact});
    engine::ContactPoint contact;
    contact.point = bike->transform()->position() + Vector3(0, 0.8f, 0.9f);
    contact.normal = {0, 0, -1};
    contact.otherCollider = wall;
    hit.AddContact(contact);
    bike->OnCollisionEnter(hit);
    EXPECT_EQ(!interactions->inVehicle, c.thrown);
    EXPECT_EQ(!bike->controller, c.thrown);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BikesHitTest,
                         ::testing::Values(HitCase{"FifteenOnTheGround", 15, false, true},
                                           HitCase{"FourteenOnTheGround", 14, false, false},
                                           HitCase{"FourteenInTheAir", 14, true, true}),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             return info.param.name;
                         });

// Tuning guard on a long straight beside the city ground, heading north at the game's 30
// frames a second: 0-100 km/h in about 7 s, then it holds its 160 km/h top speed; the rear
// wheel's damping keeps a wheel spun past its grip from driving it on.
TEST_F(BikesContentTest, TheMotorbikePicksUpSpeedAndHoldsItsTopSpeedAsTuned) {
    engine::GameObject* road = engine::GameObject::Create("LongRoad");
    road->SetLayer(content::layers::Terrain);
    road->transform()->SetPosition({200.0f, -0.5f, 750.0f});
    road->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 1600.0f});
    Step();
    DrivableMotorcycle* bike = ParkedBike();
    ASSERT_NE(RideAt(*bike, {200, 0, 0}, 0), nullptr);
    HoldGas();
    float toHundred = -1.0f;
    float top = 0.0f;
    float t = 0.0f;
    for (; t < 30.0f; t += 1.0f / 30.0f) {
        Step();
        if (toHundred < 0.0f && bike->Speed() >= 100.0f) {
            toHundred = t;
        }
        if (t > 20.0f) {
            top = std::max(top, bike->Speed());
        }
    }
    engine::InputFeed::TouchEnded(8);
    EXPECT_GT(toHundred, 5.5f);
    EXPECT_LT(toHundred, 9.0f);
    EXPECT_GT(top, 150.0f) << "km/h";
    EXPECT_LT(top, 166.0f) << "km/h";
    EXPECT_TRUE(PlayerInteractionsManager::Instance()->inVehicle);
}

struct BeamCase {
    const char* name;
    int layer;
    bool trigger;
    bool thrown;
};

class BikesHeadTest : public BikesContentTest, public ::testing::WithParamInterface<BeamCase> {};

// A beam across the lane at head height, above the bike's own shell: riding under it, the head
// trigger throws the rider off; a collision sensor or another trigger there does not.
TEST_P(BikesHeadTest, TheHeadTriggerThrowsTheRiderOffUnderALowBeam) {
    const BeamCase c = GetParam();
    engine::GameObject* beam = engine::GameObject::Create("Beam");
    beam->SetLayer(c.layer);
    beam->transform()->SetPosition({-40.0f, 1.6f, -30.0f});
    auto* box = beam->AddComponent<engine::BoxCollider>();
    box->SetSize({6.0f, 0.3f, 0.5f});
    box->SetIsTrigger(c.trigger);
    Step();
    DrivableMotorcycle* bike = ParkedBike();
    ASSERT_NE(RideAt(*bike, {-40, 0, -45}, 0), nullptr);
    ASSERT_TRUE(bike->BikeTrigger->isActiveAndEnabled()) << "on while ridden";
    HoldGas();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    float z = bike->transform()->position().z;
    for (float t = 0.0f; t < 6.0f && interactions->inVehicle && z < -25.0f; t += 1.0f / 30.0f) {
        Step();
        z = bike->transform()->position().z;
    }
    engine::InputFeed::TouchEnded(8);
    EXPECT_EQ(!interactions->inVehicle, c.thrown);
    EXPECT_NEAR(z, -30.0f, c.thrown ? 1.5f : 100.0f) << "thrown under the beam";
}

INSTANTIATE_TEST_SUITE_P(
    Beams, BikesHeadTest,
    ::testing::Values(BeamCase{"Solid", content::layers::SimpleStaticObject, false, true},
                      BeamCase{"CollisionSensor", content::layers::CollisionSensor, true, false},
                      // a volume such as a metro entrance or a quest point
                      BeamCase{"OtherTrigger", 2, true, false}),
    [](const ::testing::TestParamInfo<BeamCase>& info) { return info.param.name; });

// After the get-in time the rider model's arms, spine and chest are the player's own bones.
TEST_F(BikesContentTest, TheHandlebarTakesThePlayersBonesAfterTheGetInTime) {
    DrivableMotorcycle* bike = ParkedBike();
    MotorcycleController* controller = RideAt(*bike, {-40, 0, -45}, 0);
    ASSERT_NE(controller, nullptr);
    auto* hands = controller->motorcycleSpecific->HandsController.get();
    ASSERT_NE(hands, nullptr);
    EXPECT_FALSE(hands->RightArm.Upperarm.bone) << "not before 3 s";
    RunFor(2.5f);
    const StuffHelper* stuff = PlayerManager::Instance()->CurrentStuffHelper.get();
    ASSERT_NE(stuff, nullptr);
    ASSERT_TRUE(stuff->RightUpperArm && stuff->LeftForeArm && stuff->Spine && stuff->Chest);
    EXPECT_EQ(stuff->RightUpperArm->name(), "upper_arm.R");
    EXPECT_EQ(hands->RightArm.Upperarm.bone.get(), stuff->RightUpperArm.get());
    EXPECT_EQ(hands->RightArm.Forearm.bone.get(), stuff->RightForeArm.get());
    EXPECT_EQ(hands->LeftArm.Upperarm.bone.get(), stuff->LeftUpperArm.get());
    EXPECT_EQ(hands->LeftArm.Forearm.bone.get(), stuff->LeftForeArm.get());
    EXPECT_EQ(hands->spine.spineTransform.get(), stuff->Spine.get());
    EXPECT_EQ(hands->spine.chestTransform.get(), stuff->Chest.get());
}

// The bicycle on the open ground, heading north, the player put on it at once.
class BicycleContentTest : public BikesContentTest {
protected:
    BicycleContentTest() {
        bicycle = engine::GameObject::Find(content::scenes::Bicycle)->GetComponent<DrivableBike>();
        const Vector3 start(-40.0f, 0.0f, -45.0f);
        bicycle->transform()->SetPositionAndRotation(start, engine::Quaternion::identity);
        bicycle->MainRigidbody()->SetPosition(start);
        bicycle->MainRigidbody()->SetRotation(engine::Quaternion::identity);
        Step();
        PlayerInteractionsManager::Instance()->InstantEnterVehicle(bicycle, false);
        controller = dynamic_cast<BikeController*>(bicycle->controller.get());
    }

    // The bicycle panel's button held down by a finger.
    void Hold(const char* path, int finger) {
        engine::Transform* panel =
            ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Bike);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the bicycle's panel is shown";
        engine::Transform* button = panel->Find(path);
        ASSERT_NE(button, nullptr) << path;
        engine::InputFeed::TouchBegan(finger, Middle(*button));
        Step();
    }

    engine::Animator& Animator() { return *bicycle->animator(); }
    Game::Character::Stats::CharacterStat& Stamina() { return Robot()->stats.stamina; }

    DrivableBike* bicycle = nullptr;
    BikeController* controller = nullptr;
};

// Getting on: the rider's skeleton moves onto the bicycle's 0.3 s later, then "Enter", and
// "Sit" a second after it; pedalling with the gas held it reaches and holds 35 km/h, with
// "Direction" 1 at full input and "Steer" in the middle.
TEST_F(BicycleContentTest, TheRiderSitsOnAndPedalsToTheTopSpeed) {
    ASSERT_NE(controller, nullptr);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    engine::Transform* skeleton = interactions->SkeletonOfCharacter();
    ASSERT_NE(skeleton, nullptr);
    RunFor(0.2f);
    EXPECT_NE(skeleton->parent(), bicycle->transform()) << "not before 0.3 s";
    RunFor(0.2f);
    EXPECT_EQ(skeleton->parent(), bicycle->transform()) << "on the bicycle's rider skeleton";
    EXPECT_TRUE(Animator().isActiveAndEnabled());
    EXPECT_TRUE(Animator().GetBool("Enter"));
    EXPECT_FALSE(Animator().GetBool("Sit"));
    RunFor(1.1f);
    EXPECT_TRUE(Animator().GetBool("Sit"));

    Hold("VerticalButtons/Gas", 8);
    if (HasFatalFailure()) {
        return;
    }
    float to35 = -1.0f;
    float top = 0.0f;
    for (float t = 0.0f; t < 8.0f; t += 1.0f / 30.0f) {
        Step();
        if (to35 < 0.0f && controller->Speed >= 34.0f) {
            to35 = t;
        }
        if (t > 5.0f) {
            top = std::max(top, controller->Speed);
        }
    }
    EXPECT_GT(to35, 1.5f) << "about 3 s to 35 km/h";
    EXPECT_LT(to35, 5.0f);
    // The spun rear wheel carries it a few km/h past the cut before its damping holds it.
    EXPECT_LT(top, 37.0f) << "held at 35 km/h";
    EXPECT_GT(top, 33.0f);
    EXPECT_EQ(Animator().GetInteger("Direction"), 1);
    EXPECT_NEAR(Animator().GetFloat("Steer"), 0.5f, 1e-4f);
    EXPECT_NEAR(Animator().GetFloat("Speed"), controller->Speed * 4.0f / 35.0f, 1e-3f);
    engine::InputFeed::TouchEnded(8);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Pedalling costs a stamina point a second; at 10 or less the pedals give nothing, and
// rolling regenerates it again. "Direction" is whole only at full input.
TEST_F(BicycleContentTest, PedallingRunsOnStamina) {
    ASSERT_NE(controller, nullptr);
    RunFor(1.5f);
    auto throttle = engine::CrossPlatformInputManager::VirtualAxisReference("Vertical");
    ASSERT_TRUE(throttle);
    const float regen = Stamina().RegenPerSecond;
    Stamina().RegenPerSecond = 0.0f;
    Stamina().Current = 50.0f;
    throttle->Update(0.9f);
    Step();
    EXPECT_EQ(Animator().GetInteger("Direction"), 0) << "0.9 is not full input";
    RunFor(1.0f);
    EXPECT_NEAR(Stamina().Current, 50.0f - 1.0f, 0.1f) << "a point a second";
    Stamina().Current = 10.0f;
    throttle->Update(1.0f);
    Step();
    EXPECT_FLOAT_EQ(controller->MotorInput, 0.0f) << "too tired";
    EXPECT_FLOAT_EQ(controller->RearWheelCollider->motorTorque(), 0.0f);
    Stamina().RegenPerSecond = regen > 0.0f ? regen : 2.0f;
    throttle->Update(0.0f);
    RunFor(1.0f);
    EXPECT_GT(Stamina().Current, 10.5f) << "rolling regenerates";
    throttle->Update(-1.0f);
    Step();
    EXPECT_EQ(Animator().GetInteger("Direction"), -1);
    throttle->Update(0.0f);
}

// A jump needs the rear wheel on the ground, costs 3 stamina and lifts the bicycle about
// 2.1 m; a second press in the air does nothing.
TEST_F(BicycleContentTest, AJumpFromTheRearWheelCostsThreeStamina) {
    ASSERT_NE(controller, nullptr);
    RunFor(1.5f);
    Stamina().RegenPerSecond = 0.0f;
    Stamina().Current = 50.0f;
    const float ground = bicycle->transform()->position().y;
    Hold("Jump", 9);
    if (HasFatalFailure()) {
        return;
    }
    engine::InputFeed::TouchEnded(9);
    EXPECT_NEAR(Stamina().Current, 47.0f, 0.01f);
    float peak = ground;
    bool pressedInTheAir = false;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        peak = std::max(peak, bicycle->transform()->position().y);
        if (!pressedInTheAir && bicycle->transform()->position().y > ground + 1.0f) {
            ASSERT_FALSE(controller->RearWheelCollider->isGrounded());
            Hold("Jump", 9);
            engine::InputFeed::TouchEnded(9);
            pressedInTheAir = true;
        }
    }
    EXPECT_TRUE(pressedInTheAir);
    EXPECT_NEAR(peak - ground, 2.1f, 0.5f) << "metres";
    EXPECT_NEAR(Stamina().Current, 47.0f, 0.01f) << "no jump from the air";
}

// A hit of 14.8 m/s along the normal throws the rider off; the bicycle takes no health from
// collisions and neither does its rider. On the next ride the same pooled controller takes
// input again only once the rider sits.
TEST_F(BicycleContentTest, AHardHitThrowsTheRiderOffAndTheNextRideWaitsForTheSeat) {
    ASSERT_NE(controller, nullptr);
    RunFor(2.0f);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    auto* body = Robot();
    const float health = body->Health->Current;
    auto* wall = engine::GameObject::Find("Tower")->GetComponent<engine::BoxCollider>();
    auto hit = [&](float impact) {
        engine::Collision collision;
        collision.SetCollider(wall);
        collision.SetRelativeVelocity({0, 0, -impact});
        engine::ContactPoint contact;
        contact.point = bicycle->transform()->position() + Vector3(0, 0.8f, 0.9f);
        contact.normal = {0, 0, -1};
        contact.otherCollider = wall;
        collision.AddContact(contact);
        bicycle->OnCollisionEnter(collision);
        RunFor(0.2f);
    };
    hit(14.7f);
    EXPECT_TRUE(interactions->inVehicle) << "14.7 m/s";
    hit(14.8f);
    EXPECT_FALSE(interactions->inVehicle) << "14.8 m/s";
    EXPECT_TRUE(controller->crashed);
    EXPECT_FLOAT_EQ(body->Health->Current, health) << "no damage from collisions";
    EXPECT_FALSE(Animator().isActiveAndEnabled()) << "reset with the controller";

    RunFor(8.0f); // the rider gets up
    ASSERT_TRUE(body->gameObject()->activeInHierarchy());
    interactions->InstantEnterVehicle(bicycle, false);
    auto* again = dynamic_cast<BikeController*>(bicycle->controller.get());
    ASSERT_EQ(again, controller) << "the pooled controller";
    auto throttle = engine::CrossPlatformInputManager::VirtualAxisReference("Vertical");
    throttle->Update(1.0f);
    RunFor(1.0f);
    EXPECT_TRUE(again->crashed);
    EXPECT_FLOAT_EQ(again->MotorInput, 0.0f) << "not seated yet";
    RunFor(0.6f);
    EXPECT_FALSE(again->crashed);
    EXPECT_FLOAT_EQ(again->MotorInput, 1.0f);
    throttle->Update(0.0f);
}

} // namespace

/*
 * Plays the robot's vehicle forms in the running "Game" scene, and what deep water does to the
 * driver of two helicopters. The first test drives one robot through three changes in a row: it
 * sets the form's template, transforms, checks the vehicle and its controller, damages it and
 * transforms back. The second takes helicopters from the pool, holds them in the lake and adds up
 * the damage through a gameplay object of its own. Both depend on simulated time passing between
 * an action and its check.
 */
#include "content/Content.h"
#include "content/scenes/Aircraft.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Tanks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/AircraftController.h"
#include "game/driving/DrivingGameplay.h"
#include "game/driving/HelicopterController.h"
#include "game/driving/TankController.h"
#include "game/vehicles/DrivableAircraftForTransformer.h"
#include "game/vehicles/DrivableHelicopterForTransformer.h"
#include "game/vehicles/DrivableTankForTransformer.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using Game::Character::CharacterController::Player;

// The robot turned into its tank, helicopter or plane form and back.
class RobotFormsContentTest : public testing_support::SceneFixture {
protected:
    // The preferences are reset before the scene loads, so that "Game" starts from them. The robot
    // is looked up after the load, since it is an object of that scene.
    RobotFormsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
        robot = engine::GameObject::Find(content::scenes::PlayerObject);
        // A transforming robot, as the shop's transformer models are.
        robot->GetComponent<Player>()->IsTransformer = true;
    }
    ~RobotFormsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Belongs to the scene; the fixture just points at it.
    engine::GameObject* robot = nullptr;
};

TEST_F(RobotFormsContentTest, TheRobotTurnsIntoEachFormDrivesItAtOnceAndComesBack) {
    struct Form {
        const char* name;
        VehicleType kind;
    };
    // The same robot goes through all three rounds, so a round has to end with it on its feet, out
    // of the vehicle and at full health.
    for (const Form form : {Form{content::scenes::RobotTankForm, VehicleType::Tank},
                            Form{content::scenes::RobotHelicopterForm, VehicleType::Copter},
                            Form{content::scenes::RobotPlaneForm, VehicleType::Aircraft}}) {
        SCOPED_TRACE(form.name);
        auto* transformer = robot->GetComponent<Transformer>();
        auto* body = robot->GetComponent<Player>();
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        // Transform takes its form from this template, so it is set before the call.
        transformer->carPrefab = world().GetTemplate(form.name);
        transformer->Transform();
        // The change takes time; the form and the vehicle are checked after these 4 seconds, not
        // straight after the call.
        RunFor(4.0f);
        ASSERT_EQ(transformer->currentForm, TransformerForm::Car);
        engine::GameObject* vehicleObject = transformer->car.get();
        ASSERT_NE(vehicleObject, nullptr);
        auto* vehicle = vehicleObject->GetComponent<DrivableVehicle>();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->GetVehicleType(), form.kind);
        EXPECT_TRUE(interactions->inVehicle);
        ASSERT_TRUE(vehicle->controller);
        // The type reported above and the classes here are checked separately: a form could report
        // the right kind and still carry the controller of another.
        switch (form.kind) {
        case VehicleType::Tank:
            EXPECT_NE(dynamic_cast<DrivableTankForTransformer*>(vehicle), nullptr);
            EXPECT_NE(dynamic_cast<TankController*>(vehicle->controller.get()), nullptr);
            break;
        case VehicleType::Copter: {
            EXPECT_NE(dynamic_cast<Game::Vehicle::DrivableHelicopterForTransformer*>(vehicle),
                      nullptr);
            auto* pilot = dynamic_cast<HelicopterController*>(vehicle->controller.get());
            ASSERT_NE(pilot, nullptr);
            EXPECT_FLOAT_EQ(pilot->EnterWait(), 0.0f) << "a robot takes the controls at once";
            EXPECT_TRUE(pilot->InitializedGetter());
            break;
        }
        default:
            EXPECT_NE(dynamic_cast<Game::Vehicle::DrivableAircraftForTransformer*>(vehicle),
                      nullptr);
            EXPECT_NE(dynamic_cast<AircraftController*>(vehicle->controller.get()), nullptr);
            break;
        }
        // The form carries the robot's own health.
        auto* status = vehicleObject->GetComponentInChildren<VehicleStatus>();
        ASSERT_NE(status, nullptr);
        // The hit of 10 goes to the vehicle's status, but the fall is looked for in the robot's
        // own health. A status with a health of its own would leave the robot at its maximum and
        // fail the check.
        status->OnHit(Game::Character::CharacterController::DamageType::Instant, nullptr, 10.0f,
                      engine::Vector3::zero, engine::Vector3::zero, 0.0f);
        EXPECT_LT(body->Health->Current, body->Health->Max);

        RunFor(1.5f);
        transformer->Transform();
        RunFor(4.0f);
        EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
        EXPECT_FALSE(interactions->inVehicle);
        // The pointer from before the change back can still be read, because the pool switches the
        // object off and keeps it.
        EXPECT_FALSE(vehicleObject->activeSelf()) << "the form is back in its pool";
        // Without this refill the next round would start below the maximum, and its damage check
        // would pass even if the hit never reached the robot.
        body->Health->Current = body->Health->Max;
        RunFor(1.5f);
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Counts the water damage the vehicles hand to their drivers.
class WaterCounting : public DrivingGameplay {
public:
    // Adds the damage up and then passes it on, so the driver is still hurt as in the game while
    // the test watches.
    void WaterHurtsDriver(DrivableVehicle& vehicle, float damage) override {
        total += damage;
        DrivingGameplay::WaterHurtsDriver(vehicle, damage);
    }
    // Running sum since the test last set it to zero.
    float total = 0.0f;
};

TEST_F(RobotFormsContentTest, TheHelicopterFormDrownsItsDriverAndThePlainHelicopterDoesNot) {
    WaterCounting counting;
    // From here the vehicles' calls reach counting, which is how the test sees damage that has no
    // other record.
    VehicleGameplay::Install(&counting);
    struct Case {
        const char* name;
        bool drowns;
    };
    for (const Case c : {Case{content::scenes::RobotHelicopterForm, true},
                         Case{content::scenes::TestHelicopter, false}}) {
        SCOPED_TRACE(c.name);
        // The spot is 3 m below street level in the middle of the lake.
        engine::GameObject* taken = PoolManager::Instance().GetFromPool(
            world().GetTemplate(c.name), engine::Vector3(70, -3, 0), engine::Quaternion::identity);
        auto* helicopter = taken->GetComponent<DrivableVehicle>();
        // Held in the water: without its rotor it would sink through the lake.
        helicopter->MainRigidbody()->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        PlayerInteractionsManager::Instance()->InstantEnterVehicle(helicopter, true);
        RunFor(1.0f); // the water test runs every 0.5 s
        ASSERT_TRUE(helicopter->DeepInWater);
        // Drops what came in while the helicopter was settling, so the sum covers just the second
        // measured next.
        counting.total = 0.0f;
        const float from = engine::Time::fixedTime();
        RunFor(1.0f);
        // Physics moves in fixed steps, so a run of 1 second need not hold exactly 1 second of it.
        // With 0.98 seconds simulated the damage is 9.8, which a fixed expectation of 10 would
        // reject at a tolerance of 0.05.
        const float physics = engine::Time::fixedTime() - from;
        EXPECT_NEAR(counting.total, c.drowns ? 10.0f * physics : 0.0f, 0.05f)
            << "10 a second of physics time in deep water";
        // The driver gets out before the helicopter goes back to the pool, so the robot is not
        // left seated in a pooled object and the next case starts on foot.
        PlayerInteractionsManager::Instance()->InstantExitVehicle();
        RunFor(0.5f);
        PoolManager::Instance().ReturnToPool(taken);
    }
    DrivingGameplay::Install();
}

} // namespace

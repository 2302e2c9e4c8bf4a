/*
 * Puts a traffic driver into a car on wheel colliders and checks how it keeps lane and speed,
 * stops for obstacles, picks its start speed and goes back to the pool. The fixture builds layers,
 * road map and templates; a test makes a car, often lets it settle on its springs, calls Drive and
 * steps the world. Drive ties the driver to the car's body, two road points and a lane, and from
 * then on the driver acts on the car as frames pass. Cruise speeds and limits are in km/h and body
 * velocities in m/s, hence the factor 3.6.
 */
#include "game/vehicles/TrafficDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/city/RoadMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/SectorManager.h"
#include "game/vehicles/SteeringWheels.h"
#include "tests/game/driving/VehicleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Traffic::TrafficDriver;

constexpr int PseudoObstacleLayer = 14;
constexpr int SensorLayer = 18;

// The camera question answered by the test.
class ViewGameplay : public DrivingGameplay {
public:
    // Ignores the point, so a test can put a car in or out of view without aiming a camera.
    [[nodiscard]] bool IsInCameraFrustrum(const Vector3& /*point*/) const override {
        return inView;
    }
    bool inView = false;
};

// A car on real wheels on a wide ground, a straight two-lane road along +z from z = 0 to
// z = 400 with points every 40 m, and a driver template with its front trigger.
class TrafficDriverTest : public driving_tests::VehicleFixture {
protected:
    TrafficDriverTest() {
        engine::LayerMask::SetLayerName(PseudoObstacleLayer, "TrafficPseudoObstacles");
        engine::LayerMask::SetLayerName(SensorLayer, "TrafficSensor");
        // A static value outlives a test, so each fixture puts it back to -1.
        TrafficDriver::PseudoObstacleLayerNumber = -1;
        for (int layer = 0; layer < 32; ++layer) {
            // The last argument is true for ignoring, so pseudo obstacles meet the sensor layer
            // and no other. Cars pass through them, and only the driver's trigger can notice them.
            engine::Physics::IgnoreLayerCollision(PseudoObstacleLayer, layer, layer != SensorLayer);
        }
        // The trigger rides low and would otherwise meet the ground as well.
        engine::Physics::IgnoreLayerCollision(SensorLayer, driving_tests::TerrainLayer);
        VehicleGameplay::Install(&view);
        engine::World::ConstructionScope scope(world());
        GameObject* ground = Create("Ground");
        ground->SetLayer(driving_tests::TerrainLayer);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->SetSize({400, 1, 1000});
        // Puts the surface at y = 0 and lets it run from z = -300 to 700, past both ends of the
        // road.
        box->SetCenter({0, -0.5f, 200});
        traffic = Create("Traffic")->AddComponent<TrafficManager>();
        map = std::make_shared<RoadMap>();
        constexpr int count = 11;
        for (int i = 0; i < count; ++i) {
            RoadMapPoint point;
            point.Point = Vector3(0, 0, 40.0f * static_cast<float>(i));
            point.LineCount = 2;
            if (i > 0) {
                // Links go to the point before and the point after, so the road can be followed
                // both ways; the two end points have one link each.
                point.links.push_back({i - 1, 0.0f});
            }
            if (i < count - 1) {
                point.links.push_back({i + 1, 0.0f});
            }
            map->Add(point);
        }
        traffic->m_RoadMapCars = map;
        driverTemplate = world().CreateTemplate("TrafficDriver");
        driverTemplate->SetLayer(SensorLayer);
        auto* trigger = driverTemplate->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({2, 1.5f, 2});
        driverTemplate->AddComponent<TrafficDriver>();
    }
    // The installed gameplay points at the member view, so the default has to be put back before
    // that member is destroyed.
    ~TrafficDriverTest() override { DrivingGameplay::Install(); }

    // A 1500 kg car with four sprung wheels (front ones steering), parked on its wheels.
    DrivableCar* MakeCar(const Vector3& at, float maxSpeed = 120.0f,
                         const engine::Quaternion& rotation = engine::Quaternion::identity) {
        engine::World::ConstructionScope scope(world());
        return BuildTrafficCar(*Create("TrafficCar"), at, maxSpeed, rotation);
    }
    // The same car from a pool, at position.
    DrivableCar* PooledCar(const Vector3& at) {
        // Built on the first call and reused. The tests that expect a car to return to its pool
        // take it from here, as MakeCar creates its cars outside the pool.
        if (carPoolTemplate == nullptr) {
            carPoolTemplate = world().CreateTemplate("PooledTrafficCar");
            BuildTrafficCar(*carPoolTemplate, Vector3::zero, 120.0f, engine::Quaternion::identity);
        }
        return pool->GetFromPool<DrivableCar>(carPoolTemplate, at, engine::Quaternion::identity);
    }
    DrivableCar* BuildTrafficCar(GameObject& rootObject, const Vector3& at, float maxSpeed,
                                 const engine::Quaternion& rotation) {
        GameObject* root = &rootObject;
        root->SetLayer(driving_tests::VehicleLayer);
        root->transform()->SetPositionAndRotation(at, rotation);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(1500);
        body->SetDrag(0.05f);
        auto* shell = root->AddComponent<engine::BoxCollider>();
        shell->SetSize({1.8f, 0.6f, 4.0f});
        // The shell's underside is 0.6 m above the root, so the car rests on its wheels and not on
        // this box.
        shell->SetCenter({0, 0.9f, 0});
        auto* car = root->AddComponent<DrivableCar>();
        GameObject* source = Child(*root, "Source");
        source->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        source->AddComponent<VehicleSource>();
        car->VehicleSubstrateColider = Child(*root, "Substrate");
        car->Wheels = Child(*root, "Wheels");
        auto* steering = root->AddComponent<SteeringWheels>();
        // The height of 0.35 equals the wheel radius, so with the root at y = 0 the wheels just
        // touch the ground.
        for (const Vector3& local : {Vector3(-0.8f, 0.35f, 1.4f), Vector3(0.8f, 0.35f, 1.4f),
                                     Vector3(-0.8f, 0.35f, -1.4f), Vector3(0.8f, 0.35f, -1.4f)}) {
            GameObject* wheel = Child(*car->Wheels, "Wheel", local);
            wheel->SetLayer(driving_tests::VehicleLayer);
            auto* collider = wheel->AddComponent<engine::WheelCollider>();
            collider->SetRadius(0.35f);
            collider->SetSuspensionDistance(0.3f);
            engine::JointSpring spring;
            // Each wheel carries about 1500 * 9.81 / 4 = 3680 N, which this spring takes with some
            // 0.1 m of its 0.3 m travel. The car sinks to that height first, which is why many
            // tests run for a second before they call Drive.
            spring.spring = 35000.0f;
            spring.damper = 4500.0f;
            spring.targetPosition = 0.5f;
            collider->SetSuspensionSpring(spring);
            collider->SetMass(20.0f);
            if (local.z > 0.0f) {
                steering->Wheels.emplace_back(collider);
            }
        }
        car->VehicleControllerPrefab = controllerTemplate;
        car->VehicleSpecificPrefab = specificTemplate->GetComponent<VehicleSpecific>();
        car->MaxSpeed = maxSpeed;
        car->VehiclePoints.TrafficDriverPosition =
            Child(*root, "TrafficDriverPosition", {-0.4f, 0.35f, 0.2f})->transform();
        return car;
    }

    // A driver from the pool under the car, started on lane 1 of the segment from -> to.
    TrafficDriver* Drive(DrivableCar& car, int from = 0, int to = 1, int lane = 1) {
        auto* driver = pool->GetFromPool<TrafficDriver>(driverTemplate);
        // With false the driver keeps its local pose and so sits in the car's space wherever the
        // car stands.
        driver->transform()->SetParent(car.transform(), false);
        driver->Init(map, car.MainRigidbody(), car.VehiclePoints.TrafficDriverPosition.get(),
                     &(*map)[from], &(*map)[to], lane);
        return driver;
    }

    // A blocking box as the lights put in the lanes: a trigger on the pseudo-obstacle layer.
    GameObject* BlockingBox(const Vector3& centre) {
        GameObject* box = Create("Blocking");
        box->SetLayer(PseudoObstacleLayer);
        box->transform()->SetPosition(centre);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        // The near face is 1 m before the centre, and 6 m of width cover the lane with room on
        // both sides.
        collider->SetSize({6, 2, 2});
        return box;
    }

    static float ForwardSpeed(DrivableCar& car) {
        // Signed, so rolling backwards gives a negative speed.
        return Vector3::Dot(car.MainRigidbody()->velocity(), car.transform()->forward());
    }

    ViewGameplay view;
    TrafficManager* traffic = nullptr;
    std::shared_ptr<RoadMap> map;
    GameObject* driverTemplate = nullptr;
    GameObject* carPoolTemplate = nullptr;
};

// The speed is drawn anew for each driver. For a top speed of 120 the bounds are 0.2 and 0.39 of
// it, 24 and 46.8; for 400 the upper one would be 156 and is cut to 100. The spread check is
// needed because a constant speed would pass both bounds.
TEST_F(TrafficDriverTest, CruiseSpeedIsAShareOfTheTopSpeedCappedAt100) {
    struct Case {
        float maxSpeed;
        float low;
        float high;
    };
    for (const Case& c : {Case{120.0f, 24.0f, 46.8f}, Case{400.0f, 80.0f, 100.0f}}) {
        DrivableCar* car = MakeCar({1.5f, 0.0f, 10.0f}, c.maxSpeed);
        float lowest = 1e9f;
        float highest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            TrafficDriver* driver = Drive(*car);
            lowest = std::min(lowest, driver->CruiseVelocity());
            highest = std::max(highest, driver->CruiseVelocity());
            pool->ReturnToPool(driver->gameObject());
        }
        EXPECT_GE(lowest, c.low - 1e-3f) << c.maxSpeed;
        EXPECT_LE(highest, c.high + 1e-3f) << c.maxSpeed;
        EXPECT_GT(highest - lowest, (c.high - c.low) * 0.5f) << c.maxSpeed;
    }
}

TEST_F(TrafficDriverTest, SlowsToTheSpeedLimitWithin30MetresOfThePoint) {
    (*map)[2].SpeedLimit = 20.0f;
    DrivableCar* car = MakeCar({1.5f, 0.0f, 45.0f});
    // Point 2 is at z = 80, and the distance is taken from the car's current position, so moving
    // the car is enough to cross the 30 m mark. The results are in m/s: 40 / 3.6 = 11.1 and 20 /
    // 3.6 = 5.6.
    TrafficDriver* driver = Drive(*car, 1, 2);
    driver->cruiseVel = 40.0f;
    EXPECT_FLOAT_EQ(driver->CalcCurrentCruiseVel(), 40.0f / 3.6f); // 35 m away
    car->transform()->SetPosition({1.5f, 0.0f, 55.0f});
    EXPECT_FLOAT_EQ(driver->CalcCurrentCruiseVel(), 20.0f / 3.6f); // 25 m away
}

TEST_F(TrafficDriverTest, DrivesAlongItsLaneAtCruiseSpeedWithAStretchedTrigger) {
    DrivableCar* car = MakeCar({1.5f, 0.0f, 2.0f});
    RunFor(1.0f);
    TrafficDriver* driver = Drive(*car);
    driver->cruiseVel = 36.0f; // 10 m/s
    RunFor(1.1f);
    // On a free road the start sets the lane's cruise velocity.
    EXPECT_GT(ForwardSpeed(*car), 7.0f);
    // 8 s at 10 m/s take the car past the points at z = 40 and 80, so the driver must have gone on
    // to later segments by itself.
    RunFor(8.0f);
    const Vector3 at = car->transform()->position();
    EXPECT_GT(at.z, 80.0f);
    EXPECT_NEAR(at.x, 1.5f, 0.6f);
    EXPECT_NEAR(ForwardSpeed(*car), 10.0f, 1.0f);
    const engine::BoxCollider* trigger = driver->Trigger();
    // The trigger is about 2 m long at rest and 12 m at 10 m/s. Its centre is kept at half the
    // length, so the rear face stays in place and it grows forward only; the width does not
    // change.
    EXPECT_NEAR(trigger->size().z, 12.0f, 1.2f);
    EXPECT_FLOAT_EQ(trigger->center().z, trigger->size().z * 0.5f);
    EXPECT_FLOAT_EQ(trigger->size().x, 2.0f);
}

TEST_F(TrafficDriverTest, BlockedItStopsHonksAndMovesOffWhenTheBoxIsGone) {
    DrivableCar* car = MakeCar({1.5f, 0.0f, 2.0f});
    RunFor(1.0f);
    TrafficDriver* driver = Drive(*car);
    driver->cruiseVel = 36.0f;
    GameObject* box = BlockingBox({1.5f, 1.0f, 40.0f});
    float blockedAt = -1.0f;
    float firstStretch = -1.0f;
    std::vector<float> honks;
    float previous = driver->klaxonTimeout;
    for (int frame = 0; frame < 30 * 40; ++frame) {
        Step();
        // The start of the stretch of being blocked that the horn counts.
        if (!driver->RoadBlocked()) {
            blockedAt = -1.0f;
        } else if (blockedAt < 0.0f) {
            blockedAt = engine::Time::time();
        }
        // Follows the start of the blocked stretch until the first honk and then stays. It must
        // come before the push below, so that the frame of that honk is still covered.
        if (honks.empty()) {
            firstStretch = blockedAt;
        }
        // The timeout jumps up when it is set again, so a rise from one frame to the next marks a
        // honk.
        if (driver->klaxonTimeout > previous + 1e-3f && driver->RoadBlocked()) {
            honks.push_back(engine::Time::time());
        }
        previous = driver->klaxonTimeout;
    }
    ASSERT_GT(firstStretch, 0.0f);
    // The near face of the box is at z = 39.
    EXPECT_LT(car->transform()->position().z, 40.0f - 1.0f);
    EXPECT_NEAR(ForwardSpeed(*car), 0.0f, 0.3f);
    // Held 20 s and more at the box it does not creep.
    const float heldZ = car->transform()->position().z;
    EXPECT_NEAR(driver->Trigger()->size().z, 2.0f, 1e-4f);
    ASSERT_GE(honks.size(), 3u);
    // The first honk comes 3 s after the road became blocked and later ones 3 to 15 s apart; the
    // tolerances allow for the length of a frame.
    EXPECT_NEAR(honks[0] - firstStretch, 3.0f, 0.1f);
    for (std::size_t i = 1; i < honks.size(); ++i) {
        EXPECT_GE(honks[i] - honks[i - 1], 3.0f - 0.05f);
        EXPECT_LE(honks[i] - honks[i - 1], 15.0f + 0.05f);
    }
    RunFor(20.0f);
    EXPECT_NEAR(car->transform()->position().z, heldZ, 0.2f);

    box->SetActive(false);
    // The road counts as blocked for a while after the box is gone: still at 0.25 s, no longer at
    // 0.4 s. A brief loss of contact therefore does not set the car off.
    RunFor(0.25f);
    EXPECT_TRUE(driver->RoadBlocked());
    RunFor(0.15f);
    EXPECT_FALSE(driver->RoadBlocked());
    RunFor(4.0f);
    EXPECT_GT(car->transform()->position().z, heldZ + 5.0f);
}

// Offsets of 0.31 and 0.29 lie on either side of 0.3, a tenth of a 3 m lane. Inside the limit the
// driver aims plainly; outside, the sideways part counts four times, so the steers should relate
// as 4 * 0.31 / 0.29 = 4.28.
TEST_F(TrafficDriverTest, PushedOffTheLaneBeyondATenthOfItsWidthItSteersBackHarder) {
    // The car stands still at x = 1.5; the road is moved so that the lane runs e metres left.
    const auto steerAt = [&](float offset) {
        DrivableCar* car = MakeCar({1.5f, 0.0f, 2.0f});
        RunFor(1.0f);
        // All points get the same x, so the road stays straight and the lane's centre moves from
        // 1.5 to 1.5 - offset.
        for (int i = 0; i < map->Count(); ++i) {
            (*map)[i].Point.x = -offset;
        }
        TrafficDriver* driver = Drive(*car, 0, 1);
        Step();
        const float steer = driver->Steer();
        // The driver hangs under the car, so it goes back to the pool before the car is destroyed.
        // The next call then has the spot to itself.
        pool->ReturnToPool(driver->gameObject());
        engine::Object::DestroyImmediate(car->gameObject());
        return steer;
    };
    const float outside = steerAt(0.31f);
    const float inside = steerAt(0.29f);
    ASSERT_LT(inside, 0.0f);
    // d plus 3 times its sideways part: four times the sideways part of the plain aim.
    EXPECT_NEAR(outside / inside, 4.0f * 0.31f / 0.29f, 0.4f);
}

TEST_F(TrafficDriverTest, InTheAirItPushesNothing) {
    DrivableCar* car = MakeCar({1.5f, 30.0f, 2.0f});
    TrafficDriver* driver = Drive(*car);
    driver->cruiseVel = 36.0f;
    // Half a second stays below the one second after which a free road gives the car its start
    // speed, and the fall of about 1.2 m leaves it far above the ground.
    RunFor(0.5f);
    const engine::Rigidbody* body = car->MainRigidbody();
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-4f);
    for (const auto& wheel : car->wheels) {
        EXPECT_EQ(wheel->motorTorque(), 0.0f);
    }
}

// At a top speed of 100 the fade ends at 120 km/h, and the factors give 125 and 150. Steer still
// reports the aim to the left while the wheels get 0, so the fade acts between the two.
TEST_F(TrafficDriverTest, SteeringFadesToZeroAtOneFifthAboveTopSpeed) {
    // Just above: the physics step before the driver's frame takes a little off the speed.
    for (const float factor : {1.25f, 1.5f}) {
        DrivableCar* car = MakeCar({1.5f, 0.0f, 2.0f}, 100.0f);
        RunFor(1.0f);
        for (int i = 0; i < map->Count(); ++i) {
            (*map)[i].Point.x = -3.0f; // the lane 3 m to the left: a clear steer
        }
        TrafficDriver* driver = Drive(*car);
        car->MainRigidbody()->SetVelocity({0, 0, factor * 100.0f / 3.6f});
        Step();
        EXPECT_LT(driver->Steer(), 0.0f);
        for (const auto& wheel : car->GetComponent<SteeringWheels>()->Wheels) {
            EXPECT_EQ(wheel->steerAngle(), 0.0f) << factor;
        }
        pool->ReturnToPool(driver->gameObject());
        engine::Object::DestroyImmediate(car->gameObject());
    }
}

TEST_F(TrafficDriverTest, StartSpeedFollowsTheCarAheadOrTheBoxOrTheLane) {
    // Behind a car going the same way (a few degrees off): its velocity.
    DrivableCar* lead = MakeCar({1.5f, 0.0f, 6.1f}, 120.0f, engine::Quaternion::Euler(0, 4, 0));
    DrivableCar* car = MakeCar({1.5f, 0.0f, 2.0f});
    RunFor(1.0f);
    lead->MainRigidbody()->SetVelocity({0.2f, 0, 4.0f});
    TrafficDriver* driver = Drive(*car);
    // Two frames are far less than the one second of a free road, so this speed can only come from
    // the car ahead. Its sideways 0.2 m/s is taken over too. The gap is 0.1 m: one nose at z = 4,
    // the other tail near 4.1.
    Step(2);
    EXPECT_NEAR((car->MainRigidbody()->velocity() - lead->MainRigidbody()->velocity()).magnitude(),
                0.0f, 0.3f);
    EXPECT_FALSE(driver->calculateStartSpeed);
    pool->ReturnToPool(driver->gameObject());
    // Both cars go, so that the second part has only the box in front of the driver.
    engine::Object::DestroyImmediate(lead->gameObject());
    engine::Object::DestroyImmediate(car->gameObject());

    // Before a blocking box: still.
    car = MakeCar({1.5f, 0.0f, 2.0f});
    RunFor(1.0f);
    BlockingBox({1.5f, 1.0f, 4.5f});
    driver = Drive(*car);
    // The box's near face at z = 3.5 is already behind the car's nose at 4. Being a trigger it
    // cannot push the car, so it is the driver that takes off the 3 m/s.
    car->MainRigidbody()->SetVelocity({0, 0, 3.0f});
    Step(2);
    EXPECT_NEAR(car->MainRigidbody()->velocity().z, 0.0f, 0.5f);
    EXPECT_FALSE(driver->calculateStartSpeed);
}

TEST_F(TrafficDriverTest, StartOnAFreeRoadSetsTheLaneVelocityAfterOneSecond) {
    DrivableCar* car = MakeCar({1.5f, 30.0f, 2.0f}); // in the air: only the start moves it
    TrafficDriver* driver = Drive(*car);
    driver->cruiseVel = 36.0f;
    // The checks at 0.9 s and 1.1 s enclose the one second. The car falls less than 6 m in that
    // time, so its wheels stay off the ground and the 10 m/s are set, not driven.
    RunFor(0.9f);
    EXPECT_TRUE(driver->calculateStartSpeed);
    EXPECT_NEAR(car->MainRigidbody()->velocity().z, 0.0f, 1e-4f);
    RunFor(0.2f);
    EXPECT_FALSE(driver->calculateStartSpeed);
    EXPECT_NEAR(car->MainRigidbody()->velocity().z, 10.0f, 0.2f);
}

class TrafficDriverSectorsTest : public TrafficDriverTest {
protected:
    // The camera at (50, 50) keeps the start of the road in the active sectors, while the end near
    // z = 400 lies outside them.
    TrafficDriverSectorsTest() {
        engine::World::ConstructionScope scope(world());
        GameObject* viewer = Create("Viewer");
        viewer->SetTag("MainCamera");
        viewer->AddComponent<engine::Camera>();
        viewer->transform()->SetPosition({50, 0, 50});
        GameObject* managers = Create("Sectors");
        sectors = managers->AddComponent<SectorManager>();
    }
    SectorManager* sectors = nullptr;
};

TEST_F(TrafficDriverSectorsTest, OutOfTheActiveSectorsItIsPooledOnlyOutOfView) {
    // Gives the sector manager time to set up its active block before there is a car.
    RunFor(0.5f);
    DrivableCar* car = PooledCar({1.5f, 0.0f, 10.0f});
    TrafficDriver* driver = Drive(*car);
    // Longer than the 2 s for which a driver started inside keeps its car, so afterwards only the
    // view can hold it.
    RunFor(3.0f);
    ASSERT_TRUE(sectors->IsInActiveSector(car->transform()->position()));
    // Far out of the 3 x 3 active block, but seen.
    view.inView = true;
    car->MainRigidbody()->SetPosition({1.5f, 0.0f, 390.0f});
    RunFor(2.0f);
    EXPECT_TRUE(car->gameObject()->activeInHierarchy());
    view.inView = false;
    // Seen, the car stayed for 2 s outside the active sectors; unseen, it is gone within 0.55 s,
    // and its driver with it.
    RunFor(0.55f);
    EXPECT_FALSE(car->gameObject()->activeInHierarchy());
    EXPECT_FALSE(driver->gameObject()->activeInHierarchy());
}

TEST_F(TrafficDriverSectorsTest, StartedOutsideItMayGoAtOnceStartedInsideNotForTwoSeconds) {
    RunFor(0.5f);
    // The start point in an inactive sector: pooled at the first tick.
    DrivableCar* outside = PooledCar({1.5f, 0.0f, 370.0f});
    // Points 9 and 10 are at z = 360 and 400. Both cars of this test start at z = 370 and out of
    // view, so only the start segment tells them apart.
    Drive(*outside, 9, 10);
    // The start point inside, the car already outside: kept for its first 2 s.
    DrivableCar* inside = PooledCar({1.5f, 0.0f, 370.0f});
    Drive(*inside, 0, 1);
    RunFor(1.0f);
    EXPECT_FALSE(outside->gameObject()->activeInHierarchy());
    EXPECT_TRUE(inside->gameObject()->activeInHierarchy());
    // Now 2.6 s in all: the 2 s are over, with time left for the next check to come round.
    RunFor(1.6f);
    EXPECT_FALSE(inside->gameObject()->activeInHierarchy());
}

} // namespace

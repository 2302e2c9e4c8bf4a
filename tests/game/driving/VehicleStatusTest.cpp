/*
 * Checks how damage turns into smoke, fire and at last a wreck, and that a destroyed car returns
 * from the pool as good as new. Damage goes in through OnHit; the tests then read health, smoke
 * state and the burning flag, with time run forward where the fire or the wreck's lifetime
 * matters. A car starts with 100 health, so the damage figures are worked back from the health
 * wanted.
 */
#include "game/characters/VehicleStatus.h"

#include "engine/scene/World.h"
#include "game/characters/DriverStatus.h"
#include "tests/game/driving/VehicleFixture.h"

namespace {

using driving_tests::VehicleFixture;
using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using SmokeState = VehicleStatus::SmokeState;

class VehicleStatusTest : public VehicleFixture {
protected:
    // The hit has no attacker and zero force, so damage and type are what varies between calls.
    static void Hit(VehicleStatus* status, float damage, DamageType type = DamageType::Bullet) {
        status->OnHit(type, nullptr, damage, Vector3::zero, Vector3::up, 0.0f);
    }

    // The smoke out of the pool under the smoke point, none when there is none.
    static GameObject* ShownSmoke(VehicleStatus* status) {
        // Smoke is parented under the smoke point while shown, so its first child is the current
        // smoke and an empty point means none.
        engine::Transform* point = status->SmokePoint->transform();
        return point->childCount() > 0 ? point->GetChild(0)->gameObject() : nullptr;
    }
};

TEST_F(VehicleStatusTest, SmokeFollowsTheHealthRoundedToATenth) {
    struct Row {
        float health;
        SmokeState state;
        int smoke; // index of the smoke template, -1 for none
    };
    // The rows sit on the edges of the rounding: 75 becomes 0.8 and 74 becomes 0.7, 55 becomes 0.6
    // and 54 becomes 0.5. 30 is 0.3 and still Medium, while 25 counts as 0.2 and is Critical.
    for (const Row row : {Row{100, SmokeState::None, -1}, Row{75, SmokeState::None, -1},
                          Row{74, SmokeState::Low, 0}, Row{55, SmokeState::Low, 0},
                          Row{54, SmokeState::Medium, 1}, Row{30, SmokeState::Medium, 1},
                          Row{25, SmokeState::Critical, 2}, Row{15, SmokeState::Critical, 2}}) {
        DrivableCar* car = TakeCar();
        VehicleStatus* status = StatusOf(car);
        Hit(status, 100.0f - row.health);
        EXPECT_EQ(status->CurrentSmokeState(), row.state) << row.health;
        GameObject* smoke = ShownSmoke(status);
        if (row.smoke < 0) {
            EXPECT_EQ(smoke, nullptr) << row.health;
        } else {
            ASSERT_NE(smoke, nullptr) << row.health;
            // Compares the prefab the smoke was taken from, which proves the right effect and not
            // just some effect.
            EXPECT_EQ(pool->PrefabOf(smoke), smokeTemplates[row.smoke]) << row.health;
        }
        EXPECT_EQ(status->Burned(), row.state == SmokeState::Critical) << row.health;
        pool->ReturnToPool(car->gameObject());
    }
}

TEST_F(VehicleStatusTest, CriticalHealthBurnsTenASecondOnceUntilRepaired) {
    DrivableCar* car = TakeCar();
    car->Drive(nullptr);
    VehicleController* controller = car->controller.get();
    VehicleStatus* status = StatusOf(car);
    // 100 - 75 = 25 is Critical, so the fire starts and takes its first 10 at once, leaving 15.
    Hit(status, 75.0f);
    ASSERT_TRUE(status->Burned());
    EXPECT_FLOAT_EQ(status->Health->Current, 15.0f) << "the first 10 at once";
    EXPECT_FALSE(controller->EngineEnabled());
    Hit(status, 1.0f); // burning already: no second fire
    // Just over one second, so exactly one more burn falls due: 15 - 1 - 10 = 4. A second fire
    // would have taken another 10.
    RunFor(1.01f);
    EXPECT_FLOAT_EQ(status->Health->Current, 4.0f);
    status->Repair(50.0f);
    EXPECT_FALSE(status->Burned());
    EXPECT_TRUE(controller->EngineEnabled());
    EXPECT_EQ(status->CurrentSmokeState(), SmokeState::Medium) << "54: 0.5 is not above 0.5";
    // Three seconds would cost 30 if the fire were still going, so an unchanged 54 shows that it
    // stopped.
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(status->Health->Current, 54.0f) << "the fire is out";
}

TEST_F(VehicleStatusTest, ADestroyedCarLeavesAWreckAndABlastAndComesBackWhole) {
    DrivableCar* car = TakeCar({3, 0, 4});
    GameObject* root = car->gameObject();
    VehicleStatus* status = StatusOf(car);
    GameObject* seat = Create("Seat");
    seat->transform()->SetParent(root->transform(), false);
    auto* driver = seat->AddComponent<DriverStatus>();
    car->CurrentDriver = driver;
    // 150 exceeds the full 100, so a single hit destroys the car without a burning phase.
    Hit(status, 150.0f, DamageType::Explosion);
    EXPECT_TRUE(driver->Dead) << "the driver dies with the car";
    EXPECT_FALSE(root->activeSelf()) << "the car went back to its pool";
    auto* wreck = engine::FindObjectOfType<DestroyedCar>();
    ASSERT_NE(wreck, nullptr);
    EXPECT_LT(Vector3::Distance(wreck->transform()->position(), {3, 0, 4}), 0.01f);
    EXPECT_EQ(wreck->LeftWheels[0]->transform()->parent(), nullptr) << "the wheels fly off";
    const Explosion* blast = nullptr;
    for (const Explosion* each : engine::FindObjectsOfType<Explosion>(true)) {
        // The search can also return explosions that never went off; a Fired count above 0 picks
        // the real one, and the inner check fails on a second.
        if (each->Fired > 0) {
            EXPECT_EQ(blast, nullptr) << "one blast";
            blast = each;
        }
    }
    ASSERT_NE(blast, nullptr);
    ASSERT_EQ(blast->IgnoredObjects.size(), 2u);
    EXPECT_EQ(blast->IgnoredObjects[0].get(), wreck->gameObject());
    EXPECT_EQ(blast->IgnoredObjects[1].get(), status->gameObject());
    // 4.9 s and then 0.2 s more straddle the 5 s lifetime from both sides.
    RunFor(4.9f);
    EXPECT_TRUE(wreck->gameObject()->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(wreck->gameObject()->activeSelf()) << "the wreck goes after 5 s";
    // The wheels must be back under the wreck, or its next use from the pool would start without
    // them.
    EXPECT_EQ(wreck->LeftWheels[0]->transform()->parent(), wreck->transform());

    DrivableCar* again = TakeCar();
    EXPECT_EQ(again, car) << "the same car, from its pool";
    // status still points to the same component, because the pool handed back the same car, so
    // these checks see what the return and reuse reset.
    EXPECT_FALSE(status->Dead);
    EXPECT_FLOAT_EQ(status->Health->Current, status->Health->Max);
    EXPECT_EQ(status->CurrentSmokeState(), SmokeState::None);
    EXPECT_FALSE(status->Burned());
}

} // namespace

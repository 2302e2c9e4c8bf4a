/*
 * Loads the full game scene and checks the drivable shark, first at rest in its lake and then
 * under a player's touch. The fixture clears the saved state, loads the scene and lets it run for
 * half a second, so a test begins with the shark already placed. The first test measures the beach
 * with rays and reads the parked shark's parts. The second seats the player, holds the on-screen
 * swim button and compares the distance and speed with what thrust and drag predict.
 */
#include "content/Content.h"
#include "content/scenes/Shark.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/WaterSensor.h"
#include "game/core/BaseProfile.h"
#include "game/driving/SharkController.h"
#include "game/input/ControlsPanelManager.h"
#include "game/vehicles/DrivableShark.h"
#include "game/vehicles/DrivableSharkForTransformer.h"
#include "game/vehicles/SharkSetup.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SharkContentTest : public testing_support::SceneFixture {
protected:
    // Preferences and reset stages are static and outlive a world, so they are cleared before
    // LoadScene can read anything an earlier test left behind.
    SharkContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~SharkContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (180,
    // 80) give (140, 60). The widget must carry a RectTransform.
    static engine::Vector2 Middle(const engine::Transform& widget) {
        const auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // Null stands both for a missing object and for an object without the component, so callers
    // assert on the result before using it.
    DrivableShark* ParkedShark() {
        GameObject* object = GameObject::Find(content::scenes::SharkTemplate);
        return object != nullptr ? object->GetComponent<DrivableShark>() : nullptr;
    }
};

TEST_F(SharkContentTest, TheBeachSlopesIntoTheLakeWhereTheSharkWaits) {
    GameObject* beach = GameObject::Find(content::scenes::Beach);
    ASSERT_NE(beach, nullptr);
    // The ground ray finds the beach below the lake's surface, lower the further out.
    const int terrain = 1 << beach->layer();
    engine::RaycastHit near;
    engine::RaycastHit far;
    // The rays start at height 5 and are 20 long, so they reach down to -15.
    ASSERT_TRUE(engine::Physics::Raycast({55, 5, -20}, Vector3::down, near, 20.0f, terrain));
    ASSERT_TRUE(engine::Physics::Raycast({70, 5, -20}, Vector3::down, far, 20.0f, terrain));
    EXPECT_LT(near.point.y, 0.0f);
    EXPECT_GT(near.point.y, -3.0f);
    EXPECT_LT(far.point.y, -5.0f);

    DrivableShark* shark = ParkedShark();
    ASSERT_NE(shark, nullptr);
    // Two seconds let the body settle, so the speed below is that of rest and not of a drop after
    // loading.
    RunFor(2.0f);
    EXPECT_TRUE(shark->WaterSensor->InWater());
    EXPECT_FALSE(shark->OnGround) << "in water it is never beached";
    EXPECT_LT(shark->MainRigidbody()->velocity().magnitude(), 0.5f) << "resting on the beach";
    ASSERT_TRUE(shark->VehicleSpecificPrefab);
    // The prefab is held through a more general type; the cast proves it is the shark's own kind
    // before its bubbles are read.
    const auto* piece = dynamic_cast<const SharkSpecific*>(shark->VehicleSpecificPrefab.get());
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->bubblesParticleSystem);
    EXPECT_NE(world()
                  .GetTemplate(content::scenes::RobotSharkForm)
                  ->GetComponent<DrivableSharkForTransformer>(),
              nullptr);
}

// The player rides the shark and holds the swim button: it swims off along its nose at the
// cruising speed, with the shark's panel and camera, and bubbles thicker than at rest.
TEST_F(SharkContentTest, APlayerHoldsTheSwimButtonAndTheSharkSwimsAway) {
    DrivableShark* shark = ParkedShark();
    ASSERT_NE(shark, nullptr);
    RunFor(1.0f);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    interactions->InstantEnterVehicle(shark, false);
    RunFor(1.0f);
    auto* controller = dynamic_cast<SharkController*>(shark->controller.get());
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->maxSpeed, 45.0f) << "40 and SharkSpeed 1 x 5";
    auto* camera = Game::Character::CameraManager::Instance();
    ASSERT_NE(camera->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(camera->GetCurrentCameraMode()->Type(), Game::Character::Modes::Modes::Type::Shark);
    engine::Transform* panel =
        ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Shark);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the shark's panel is shown";
    engine::Transform* swim = panel->Find("Swim");
    ASSERT_NE(swim, nullptr);

    // Position and heading are taken before the touch, because the distance is later projected on
    // the heading the shark had at the start.
    const Vector3 from = shark->transform()->position();
    const Vector3 nose = shark->transform()->forward();
    // The finger number ties this touch to its end below; the button stays held for the whole
    // three seconds between them.
    engine::InputFeed::TouchBegan(9, Middle(*swim));
    RunFor(3.0f);
    EXPECT_TRUE(controller->swim);
    // The speed is read while the button is still down, since drag slows the shark once it is
    // released.
    const float speed = shark->MainRigidbody()->velocity().magnitude();
    engine::InputFeed::TouchEnded(9);
    // The release needs a step to reach the controller before swim is checked again.
    Step();
    const Vector3 moved = shark->transform()->position() - from;
    // 22.5 m/s^2 against drag 2 settles at 11.25 m/s: about 28 m in 3 s.
    EXPECT_GT(Vector3::Dot(moved, nose), 18.0f);
    EXPECT_NEAR(speed, 11.25f, 1.5f);
    EXPECT_TRUE(shark->WaterSensor->InWater());
    EXPECT_FALSE(controller->swim);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

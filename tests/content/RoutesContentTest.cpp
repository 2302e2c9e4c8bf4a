/*
 * Follows one drive from the sidewalk to the road and back to see when the route line shows and
 * where it runs. The test sets a mark while walking, enters the car through the on-screen button,
 * drives with the pedal stick and gets out again. Input goes in as touches, so the controls are
 * exercised as well as the route code. The stages build on each other: the path saved after
 * entering is the one the later path is compared with.
 */
#include "content/Content.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/city/AdvancedGPSRenderer.h"
#include "game/city/GPSManager.h"
#include "game/core/BaseProfile.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/Joystick.h"
#include "game/vehicles/DrivableCar.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

class RoutesContentTest : public testing_support::SceneFixture {
protected:
    RoutesContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~RoutesContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Corners 0 and 2 are diagonal opposites, so their average is the centre: (100, 40) and (200,
    // 80) give (150, 60).
    static engine::Vector2 Middle(const engine::RectTransform& rect) {
        const auto corners = rect.GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A step follows both the press and the release, so the button sees them in separate frames
    // instead of both at once.
    void Tap(const engine::ui::Button& button) {
        engine::InputFeed::TouchBegan(7, Middle(*button.GetComponent<engine::RectTransform>()));
        Step();
        engine::InputFeed::TouchEnded(7);
        Step();
    }
};

} // namespace

TEST_F(RoutesContentTest, ADriverSeesTheRouteToTheMarkAndItFollowsTheCar) {
    auto* car = engine::GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    auto* body = engine::GameObject::FindWithTag("Player")
                     ->GetComponent<Game::Character::CharacterController::Player>();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    auto* gps = Game::GPS::GPSManager::Instance();
    ASSERT_NE(gps, nullptr);
    ASSERT_TRUE(gps->Inited()) << "the traffic handed over its car map";
    engine::GameObject* line = gps->userMarkLine.RendererGameObject.get();
    ASSERT_NE(line, nullptr);
    auto* ribbon = line->GetComponent<Game::GPS::AdvancedGPSRenderer>();

    // A mark on the far street while walking: kept, but no route is shown on foot.
    gps->SetUserMarkPointPosition({200, 0, 150});
    RunFor(1.0f);
    EXPECT_FALSE(line->activeSelf()) << "routes only while driving";

    // One metre to the side of the car's first entry point, close enough for the enter button to
    // apply.
    const engine::Vector3 nearTheDoor =
        car->VehiclePoints.EnterFromPositions[0]->position() + engine::Vector3(-1, 0, 0);
    // The transform and the rigidbody are both moved, so that physics and scene agree on where the
    // player stands.
    body->transform()->SetPosition(nearTheDoor);
    body->GetComponent<engine::Rigidbody>()->SetPosition(nearTheDoor);
    RunFor(1.0f);
    Tap(*interactions->GetInVehicleButton);
    // Getting in takes a while, so the loop steps until the player is seated and gives up after 12
    // seconds, roughly 360 rounds. The check after it tells the two endings apart.
    for (float seconds = 0.0f; seconds < 12.0f && !interactions->inVehicle;
         seconds += 1.0f / 30.0f) {
        Step();
    }
    ASSERT_TRUE(interactions->inVehicle);
    RunFor(1.0f);
    EXPECT_TRUE(line->activeSelf());
    EXPECT_TRUE(line->GetComponent<engine::MeshRenderer>()->enabled());
    const auto& vertices = ribbon->RibbonMesh()->vertices();
    ASSERT_GE(vertices.size(), 6U);
    EXPECT_FLOAT_EQ(vertices[0].y, 0.05f) << "just above the roads";
    ASSERT_TRUE(gps->userMarkLine.PathArray);
    // A copy, not a reference: the route is recomputed during the drive, and a reference could end
    // up comparing the new path with itself.
    const std::vector<engine::Vector3> first = *gps->userMarkLine.PathArray;
    ASSERT_GE(first.size(), 3U);
    // The path is stored from the goal backwards, so front is the mark at (200, 150) and back is
    // the end at the car.
    EXPECT_NEAR(first.front().x, 200.0f, 0.5f) << "ends at the mark's foot on its street";
    EXPECT_NEAR(first.front().z, 150.0f, 0.5f);
    EXPECT_FALSE(gps->qwestLine.Enabled) << "no quest goal";

    // Driving on moves the route's start with the car.
    engine::Transform* panel = ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Car);
    ASSERT_NE(panel, nullptr);
    const auto* stick = panel->Find("Pedal")->GetComponent<Joystick>();
    const engine::Vector2 knob = Middle(*stick->Base->GetComponent<engine::RectTransform>());
    // The finger lands on the stick's centre first and moves a step later, so the stick has hold
    // of it before the drag. It then stays 150 up for 4 seconds, which keeps the car driving.
    engine::InputFeed::TouchBegan(8, knob);
    Step();
    engine::InputFeed::TouchMoved(8, knob + engine::Vector2(0, 150));
    RunFor(4.0f);
    engine::InputFeed::TouchEnded(8);
    // Leaves time for the route to be worked out again after the pedal is let go.
    RunFor(1.0f);
    ASSERT_TRUE(gps->userMarkLine.PathArray);
    // Compares the car's ends of the two paths, since the mark's end stays put. More than 5 m
    // between them shows that the start moved with the car.
    EXPECT_GT(engine::Vector3::Distance(gps->userMarkLine.PathArray->back(), first.back()), 5.0f)
        << "recomputed from where the car went";

    interactions->GetOutFromVehicle(false);
    RunFor(3.0f);
    EXPECT_FALSE(interactions->inVehicle);
    // The mark is still set at this point; leaving the car is what hides the line.
    EXPECT_FALSE(line->activeSelf()) << "hidden on foot again";
    EXPECT_FALSE(log().Contains("null Node"));
    EXPECT_FALSE(log().Contains("GPSManager is not initialized"));
}

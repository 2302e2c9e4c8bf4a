/*
 * Drives a ride in the parked big-foot through the loaded "Game" scene, once by touches and once
 * by a direct call. The first case follows the player from the get-in button through standing up,
 * walking and tapping out. The second puts the mech under water and checks on which step the
 * player leaves it. Saved preferences and profile reset stages are shared static state, so the
 * fixture clears them on both sides of a test.
 */
#include "content/Content.h"
#include "content/scenes/Mechs.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/driving/DrivableMech.h"
#include "game/driving/MechController.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/Joystick.h"
#include "game/input/MechControlPanel.h"
#include "game/vehicles/VehicleSetup.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Mech::DrivableMech;

class MechContentTest : public testing_support::SceneFixture {
protected:
    MechContentTest() {
        // Cleared before the scene loads, so that it starts without values an earlier test stored.
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(0.5f);
    }
    ~MechContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (300,
    // 100) give (200, 70).
    static engine::Vector2 Middle(const engine::Transform& widget) {
        const auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Press and release each get a step of their own, so the UI sees the finger down before it
    // sees it lifted.
    void Tap(const engine::Transform& widget) {
        engine::InputFeed::TouchBegan(7, Middle(widget));
        Step();
        engine::InputFeed::TouchEnded(7);
        Step();
    }

    // Null both when the object is not found and when it has no DrivableMech.
    DrivableMech* ParkedBigfoot() {
        GameObject* object = GameObject::Find(content::scenes::BigfootTemplate);
        return object != nullptr ? object->GetComponent<DrivableMech>() : nullptr;
    }
    Game::Character::CharacterController::Player* Robot() {
        return GameObject::FindWithTag("Player")
            ->GetComponent<Game::Character::CharacterController::Player>();
    }
    // The robot beside the mech's door, standing still.
    void NextTo(DrivableMech& mech) {
        // The offset runs along the world's x axis, not the mech's: a door point at (10, 0, 5)
        // gives (8.5, 0, 5).
        const Vector3 spot =
            mech.VehiclePoints.EnterFromPositions[0]->position() + Vector3(-1.5f, 0, 0);
        Robot()->transform()->SetPosition(spot);
        // The body is moved along with the transform so that physics does not go on from the old
        // place.
        Robot()->GetComponent<engine::Rigidbody>()->SetPosition(spot);
        RunFor(1.0f);
    }
};

// The player taps into the parked big-foot, walks it ahead with the move stick, and taps out:
// it sits down and its animator goes off a little later.
TEST_F(MechContentTest, APlayerTapsIntoTheBigfootWalksItAndTapsOut) {
    DrivableMech* mech = ParkedBigfoot();
    ASSERT_NE(mech, nullptr);
    ASSERT_TRUE(mech->VehicleSpecificPrefab);
    EXPECT_EQ(mech->VehicleSpecificPrefab->Name, VehicleList::Bigfoot);
    NextTo(*mech);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    engine::ui::Button* getIn = interactions->GetInVehicleButton.get();
    ASSERT_TRUE(getIn->gameObject()->activeInHierarchy()) << "offered within 6 m";
    Tap(*getIn->transform());
    ASSERT_TRUE(interactions->inVehicle);
    auto* controller =
        dynamic_cast<TolvaGames::Mech::MechBigfootController*>(mech->controller.get());
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(mech->GunController());
    engine::Transform* panel =
        ControlsPanelManager::Instance()->GetControlPanel(ControlsType::Mech);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the mech's panel is shown";
    EXPECT_TRUE(MechControlPanel::Instance()->RotateLeft->activeSelf());
    auto* animator = mech->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->enabled());
    // Waited out before the start point is taken, so that standing up does not count as walking.
    RunFor(2.5f); // standing up

    const Vector3 from = mech->transform()->position();
    const Vector3 ahead = mech->transform()->forward();
    const auto* stick = panel->Find("MoveJoystick")->GetComponent<Joystick>();
    const engine::Vector2 knob = Middle(*stick->Base->transform());
    // The finger lands on the middle of the stick and gets a step there before it is pulled 200
    // up; it stays down for the whole three seconds.
    engine::InputFeed::TouchBegan(8, knob);
    Step();
    engine::InputFeed::TouchMoved(8, knob + engine::Vector2(0, 200));
    RunFor(3.0f);
    engine::InputFeed::TouchEnded(8);
    const Vector3 moved = mech->transform()->position() - from;
    // Only the part along the first heading counts: with ahead (0, 0, 1), a move of (1, 0, 4)
    // gives 4 and passes, while a purely sideways one gives 0.
    EXPECT_GT(Vector3::Dot(moved, ahead), 3.0f) << "walked by its animation";
    EXPECT_NEAR(mech->transform()->up().y, 1.0f, 1e-3f);
    // No step has run since the finger was lifted, so this is still the sound of the walk.
    EXPECT_TRUE(controller->EngineAudioSource->isPlaying()) << "footsteps";

    RunFor(4.0f); // the get-out button comes after the get-in
    engine::ui::Button* getOut = interactions->GetOutVehicleButton.get();
    ASSERT_TRUE(getOut->gameObject()->activeInHierarchy());
    Tap(*getOut->transform());
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(mech->controller);
    EXPECT_FALSE(mech->GunController());
    RunFor(3.0f);
    EXPECT_FALSE(animator->enabled()) << "off after the sit-down";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(MechContentTest, DeepInTheLakeTheMechPutsThePlayerOut) {
    DrivableMech* mech = ParkedBigfoot();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    interactions->InstantEnterVehicle(mech, false);
    RunFor(1.0f);
    ASSERT_TRUE(interactions->inVehicle);
    // Kinematic, so that forces do not carry the mech away from the depth it is set to.
    mech->MainRigidbody()->SetIsKinematic(true);
    mech->transform()->SetPosition({80, -6, 20});
    // Gives up after about 100 steps, and stops at the first one that raises the flag, so the
    // checks below see the player still seated one step before leaving.
    for (float seconds = 0.0f; seconds < 2.0f && !mech->DeepInWater; seconds += 0.02f) {
        Step();
    }
    ASSERT_TRUE(mech->DeepInWater);
    ASSERT_TRUE(interactions->inVehicle);
    Step();
    EXPECT_FALSE(interactions->inVehicle) << "out at the next step";
}

} // namespace

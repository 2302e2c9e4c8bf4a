/*
 * Plays the full map and the metro in the real "Game" from the touch to its effect on map, route,
 * robot and time scale. The fixture loads the scene and keeps pointers to the map, the
 * interactions and the player's body. Touch points are worked out from the live layout, and
 * PutBody replaces long walks. Within each test the steps build on one another, so one that is
 * moved or dropped changes what the later ones start from.
 */
#include "content/Content.h"
#include "content/scenes/CityMap.h"
#include "content/scenes/Vehicles.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/city/GPSManager.h"
#include "game/city/MiniMap.h"
#include "game/city/TouchPadForUserMark.h"
#include "game/core/BaseProfile.h"
#include "game/missions/CutsceneManager.h"
#include "game/missions/CutscenePanel.h"
#include "game/traffic/Metro.h"
#include "game/traffic/MetroManager.h"
#include "game/traffic/MetroMarkForMiniMap.h"
#include "game/traffic/MetroPanel.h"
#include "game/vehicles/DrivableCar.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

namespace GC = Game::GlobalComponent;
using engine::Vector2;
using engine::Vector3;

// The three pointers are taken from the loaded scene and hold only as long as it stays loaded; a
// test that changes scenes would have to fetch them again.
class MapsContentTest : public testing_support::SceneFixture {
protected:
    MapsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        // The scene runs for half a second before the instances are fetched, and interactions is
        // dereferenced at once, so it must exist by then.
        RunFor(0.5f);
        map = MiniMap::Instance();
        interactions = PlayerInteractionsManager::Instance();
        body = interactions->Player();
    }
    ~MapsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Corners 0 and 2 lie diagonally opposite, so their average is the centre wherever the pivot
    // is. The result is used directly as a touch position, which relies on the canvas being
    // measured in screen pixels.
    static Vector2 Middle(const engine::RectTransform& rect) {
        const auto corners = rect.GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // One frame down and one frame up, far shorter than the hundred-odd frames of a long press.
    // Finger 7 keeps taps apart from the long presses, which use finger 9.
    void Tap(const Vector2& at) {
        engine::InputFeed::TouchBegan(7, at);
        Step();
        engine::InputFeed::TouchEnded(7);
        Step();
    }
    void Tap(const engine::GameObject& object) {
        Tap(Middle(*object.GetComponent<engine::RectTransform>()));
    }
    // The screen point of a pad that lands on the world point, from the pad's own linear map.
    static Vector2 ScreenPointOf(const TouchPadForUserMark& pad, const MiniMap& minimap,
                                 const Vector3& world) {
        // Probes the pad at its centre and 100 pixels to the right and up, then inverts the scale
        // found. If 100 pixels move the offset by 50 units and the target lies 20 units past the
        // centre's offset, the answer is 20 / 50 * 100 = 40 pixels from the centre. This holds
        // while screen x changes only world x and screen y only world z.
        const Vector2 centre = Middle(*pad.MainRect);
        const Vector3 o0 = pad.MapOffset(centre);
        const Vector3 ox = pad.MapOffset(centre + Vector2(100, 0));
        const Vector3 oy = pad.MapOffset(centre + Vector2(0, 100));
        // The pad's offsets count from the minimap camera, so its position is taken off first. The
        // result fits only the camera's present place and zoom: open the map before asking for a
        // point.
        const Vector3 wanted = world - minimap.MiniMapCamera->transform()->position();
        return centre + Vector2((wanted.x - o0.x) / (ox.x - o0.x) * 100.0f,
                                (wanted.z - o0.z) / (oy.z - o0.z) * 100.0f);
    }
    // Sets both transform and rigidbody so that they agree. It steps no frame; the caller runs the
    // world afterwards so the sensors and buttons can react.
    void PutBody(const Vector3& at) {
        body->transform()->SetPosition(at);
        body->GetComponent<engine::Rigidbody>()->SetPosition(at);
    }

    MiniMap* map = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    Game::Character::CharacterController::Player* body = nullptr;
};

} // namespace

TEST_F(MapsContentTest, ALongPressOnTheFullMapMarksAStreetAndTheCarGetsARouteThere) {
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->MapPlane());
    EXPECT_EQ(map->Target.get(), body->gameObject()) << "the small map follows the robot";
    auto* car = engine::GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    // One unit beside the car's first entry point, close enough for the get-in button to be
    // offered within the following second.
    PutBody(car->VehiclePoints.EnterFromPositions[0]->position() + Vector3(-1, 0, 0));
    RunFor(1.0f);
    Tap(*interactions->GetInVehicleButton->gameObject());
    // Getting in takes a varying number of frames, so this steps until it is done, for about 360
    // steps at most. On a timeout the assertion below fails instead of the test hanging.
    for (float seconds = 0.0f; seconds < 12.0f && !interactions->inVehicle;
         seconds += 1.0f / 30.0f) {
        Step();
    }
    ASSERT_TRUE(interactions->inVehicle);
    RunFor(1.0f);
    EXPECT_EQ(map->Target.get(), car->gameObject()) << "and the car while driving";

    engine::GameObject* button = engine::GameObject::Find("UI/Canvas/Game/Main/MiniMap/MapButton");
    ASSERT_NE(button, nullptr);
    Tap(*button);
    ASSERT_TRUE(map->IsFullScreen);
    engine::GameObject* full = engine::GameObject::Find("UI/Canvas/Game/Main/FullMap");
    ASSERT_NE(full, nullptr);
    auto* pad = full->GetComponent<TouchPadForUserMark>();
    // Worked out only now that the full map is open, since both the pad's rectangle and the map
    // camera enter into it.
    const Vector2 press = ScreenPointOf(*pad, *map, {200, 0, 0});

    // The hold brackets the long-press limit: no mark after 100 frames, but one after 102 and the
    // release. Changing the press duration means changing these counts.
    engine::InputFeed::TouchBegan(9, press);
    Step(100);
    EXPECT_FALSE(map->UserMark->activeSelf()) << "not yet at 100 frames";
    Step(2);
    engine::InputFeed::TouchEnded(9);
    Step();
    ASSERT_TRUE(map->UserMark->activeSelf());
    const Vector3 mark = map->UserMark->transform()->position();
    EXPECT_NEAR(mark.x, 200.0f, 8.0f) << "on the street at x 200 or its sidewalk";
    EXPECT_NEAR(mark.y, content::scenes::MapPlaneHeight, 0.5f) << "on the map plane";
    auto* gps = Game::GPS::GPSManager::Instance();
    ASSERT_TRUE(gps->userMarkLine.Enabled);
    // Gives the route time to be found. At least three points are asked for, because two would be
    // no more than a straight line from car to mark.
    RunFor(1.0f);
    ASSERT_TRUE(gps->userMarkLine.PathArray);
    EXPECT_GE(gps->userMarkLine.PathArray->size(), 3U);
    EXPECT_TRUE(gps->userMarkLine.RendererGameObject->activeSelf());

    // A second long press close to the mark takes mark and route away.
    engine::InputFeed::TouchBegan(9, press + Vector2(3, 3));
    // 103 frames, again past the limit. The finger is 3 pixels off in x and y, so the removal must
    // work near the mark and not just exactly on it.
    Step(103);
    engine::InputFeed::TouchEnded(9);
    Step();
    EXPECT_FALSE(map->UserMark->activeSelf());
    EXPECT_FALSE(gps->userMarkLine.Enabled);

    engine::GameObject* close =
        engine::GameObject::Find("UI/Canvas/Game/Main/FullMap/CloseMapButton");
    ASSERT_NE(close, nullptr);
    Tap(*close);
    EXPECT_FALSE(map->IsFullScreen);
    EXPECT_FALSE(full->activeSelf());
}

TEST_F(MapsContentTest, TheMetroTakesTheRobotInClearsTwoStarsAndRidesToTheTappedStation) {
    GC::MetroManager& metro = GC::MetroManager::Instance();
    ASSERT_EQ(metro.Metros.size(), 3U);
    FactionsManager& factions = FactionsManager::Instance();
    // Brings the police relation down far enough for exactly two stars. The count is asserted now
    // so that the 0 after the ride in means they were cleared, not that they never existed.
    factions.ChangePlayerRelations(FactionsManager::Faction::Police, -4.0f);
    ASSERT_EQ(factions.CurrentStarsCount(), 2);

    engine::GameObject* west = engine::GameObject::Find(content::scenes::MetroStationWest);
    engine::GameObject* northEast =
        engine::GameObject::Find(content::scenes::MetroStationNorthEast);
    ASSERT_NE(west, nullptr);
    ASSERT_NE(northEast, nullptr);
    const Vector3 station = west->transform()->position();
    // Three units to the side of the station and at ground height, whatever the height of the
    // station's own transform.
    PutBody({station.x + 3.0f, 0.0f, station.z});
    RunFor(1.0f);
    EXPECT_EQ(metro.CurrentMetro.get(), west->GetComponent<GC::Metro>());
    engine::ui::Button* getIn = interactions->GetInMetroButton.get();
    ASSERT_TRUE(getIn->gameObject()->activeInHierarchy()) << "offered beside the station";
    Tap(*getIn->gameObject());
    EXPECT_TRUE(metro.InMetro);
    // The way in: the robot walks down to the platform, then the screen fades, the cutscene
    // panel in place of the HUD meanwhile.
    auto* entry =
        west->GetComponent<GC::Metro>()->MainEnterCutsceneManager.As<GC::CutsceneManager>().get();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Inited());
    ASSERT_NE(GC::CutscenePanel::Instance(), nullptr);
    EXPECT_TRUE(GC::CutscenePanel::Instance()->CutsceneAnimator->gameObject()->activeInHierarchy());
    EXPECT_FALSE(body->enabled()) << "the walk steers the robot";
    // The 400 frames are an upper bound, so a cutscene that never finishes fails the next
    // expectation instead of looping forever.
    for (int i = 0; i < 400 && entry->Inited(); ++i) {
        Step();
    }
    EXPECT_FALSE(entry->Inited());
    EXPECT_TRUE(body->enabled());
    // With the player's control back on, the navigation agent has to be off, or two things would
    // be moving the same body.
    EXPECT_FALSE(body->agent->enabled());
    EXPECT_LT(Vector3::Distance(body->transform()->position(), {station.x, 0.0f, station.z}), 1.5f)
        << "on the platform";
    EXPECT_TRUE(metro.InMetro) << "the cutscene ended normally";
    EXPECT_FALSE(
        GC::CutscenePanel::Instance()->CutsceneAnimator->gameObject()->activeInHierarchy());
    EXPECT_EQ(factions.CurrentStarsCount(), 0) << "two stars forgotten";
    EXPECT_TRUE(map->IsFullScreen);
    GC::MetroPanel* panel = GC::MetroPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "paused on the metro screen";

    // The metro panel has a touch pad of its own, so the point is worked out from this pad and not
    // from the full map's.
    auto* pad = panel->GetComponent<TouchPadForUserMark>();
    const Vector2 target = ScreenPointOf(*pad, *map, northEast->transform()->position());
    // The first tap only picks the destination and leaves the panel open. The second tap on the
    // same point, further down, confirms it and starts the ride.
    Tap(target);
    EXPECT_EQ(metro.TerminusMetro.get(), northEast->GetComponent<GC::Metro>());
    // Time scale is 0 here, so the icon can only grow if its pulse does not depend on scaled time.
    // The size is compared after 20 frames, which must fall where the pulse is above its starting
    // size.
    const float before = northEast->GetComponent<GC::Metro>()->MetroMark->IconScale;
    Step(20);
    EXPECT_GT(northEast->GetComponent<GC::Metro>()->MetroMark->IconScale, before)
        << "the destination pulses while paused";
    Tap(target);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(map->IsFullScreen);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The way out fades the screen back before the robot is out of the metro.
    EXPECT_TRUE(metro.InMetro);
    // Long enough for the fade to finish; InMetro is still true just before and must be false
    // after.
    RunFor(3.0f);
    EXPECT_FALSE(metro.InMetro);
    // The arrival is measured from the station's EnterPoint, not from the station's own position,
    // which was the reference for the platform on the way in.
    const Vector3 exit = northEast->GetComponent<GC::Metro>()->EnterPoint->position();
    EXPECT_LT(Vector3::Distance(body->transform()->position(), exit), 1.0f)
        << "out at the chosen station " << body->transform()->position().x << ","
        << body->transform()->position().y << "," << body->transform()->position().z;
    EXPECT_EQ(metro.CurrentMetro.get(), northEast->GetComponent<GC::Metro>());

    // Walking off: the button goes at the next 2 s check.
    PutBody(exit + Vector3(20, 0, 0));
    // Half a second longer than the interval between checks, so at least one check falls after the
    // robot has moved 20 units away.
    RunFor(2.5f);
    EXPECT_FALSE(getIn->gameObject()->activeInHierarchy());
}

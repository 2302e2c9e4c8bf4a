/*
 * Drives the minimap frame by frame in a small scene and checks what it draws and how it answers
 * input. The fixture wires a map, its camera, a world rectangle and a player; each test then adds
 * marks, virtual axes or touches, calls Step so that the components can react, and reads the
 * resulting positions, renderers or camera size. Map distances are in metres, and the camera's
 * orthographic size serves as the zoom. Layer names, input axes and touches are static state
 * shared between tests, so whatever a test registers or presses has to be taken back before it
 * ends.
 */
#include "game/city/MiniMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/city/GPSManager.h"
#include "game/city/MarkForMiniMap.h"
#include "game/city/RoadMap.h"
#include "game/city/TouchPadForUserMark.h"
#include "game/city/TrafficManager.h"
#include "game/city/ZoomPinch.h"
#include "game/shop/CircleHighlight.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::SceneFixture;

namespace {

std::shared_ptr<engine::Sprite> Icon() {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4));
}

// A map over a 600 m city whose plane lies 100 m down, following "Player" at the origin.
class MiniMapTest : public SceneFixture {
protected:
    MiniMapTest() {
        engine::LayerMask::SetLayerName(21, "MiniMap");
        player = Create("Player");
        {
            // The map receives its camera, rectangle, mark and target only after AddComponent
            // returns, so the whole wiring sits inside one construction scope that closes before
            // the first Step.
            engine::World::ConstructionScope scope(world());
            GameObject* object = Create("MiniMap");
            map = object->AddComponent<MiniMap>();
            GameObject* cameraObject = Create("MiniMapCamera");
            cameraObject->transform()->SetParent(object->transform(), false);
            // With the map object at height 0 the camera hangs 600 m above the plane at -100, well
            // inside its far clip distance of 1000.
            cameraObject->transform()->SetLocalPosition({0, 500, 0});
            camera = cameraObject->AddComponent<engine::Camera>();
            camera->SetOrthographic(true);
            camera->SetFarClipPlane(1000.0f);
            // Bit 21 has to agree with the layer number registered as "MiniMap" above; with
            // another bit the camera would not draw the plane.
            camera->SetCullingMask(1 << 21);
            map->MiniMapCamera = camera;
            auto* rect = Create("WorldSpace")->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({600, 600});
            rect->SetPosition({0, -100, 0});
            map->WorldSpace = rect;
            map->UserMark = Create("UserMark");
            map->UserMark->SetActive(false);
            map->Target = player;
        }
        // One frame runs before any test body, so tests start from a map that is already set up.
        Step();
    }
    // Layer names are set through a static call and would otherwise outlive this fixture.
    ~MiniMapTest() override { engine::LayerMask::ResetNames(); }

    // Creates a mark owned by a new object at the given place. Nothing is drawn yet when this
    // returns: callers must Step before they read the drawn icon or arrow.
    MarkForMiniMap* Mark(const Vector3& at, bool fullMapArrow = true, float range = 0.0f) {
        engine::World::ConstructionScope scope(world());
        GameObject* owner = Create("Owner");
        owner->transform()->SetPosition(at);
        auto* mark = owner->AddComponent<MarkForMiniMap>();
        mark->IconImage = Icon();
        mark->ArrowImage = Icon();
        mark->FullMapArrow = fullMapArrow;
        mark->NotFullMapVisibleRange = range;
        return mark;
    }

    GameObject* player = nullptr;
    MiniMap* map = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace

TEST_F(MiniMapTest, ThePlaneCoversTheWorldRectangleOnTheMapLayer) {
    ASSERT_NE(map->MapPlane(), nullptr);
    EXPECT_EQ(map->MapPlane()->layer(), 21);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 120.0f);
    // A side of 600 m reaches 300 m from the centre, so 290 has to hit and 310 has to miss. The
    // rays start at height 0 and run down 1000 m, which is enough to reach the plane at -100.
    for (const Vector3& inside : {Vector3(290, 0, 290), Vector3(-290, 0, -290), Vector3::zero}) {
        EXPECT_TRUE(engine::Physics::Raycast(inside, Vector3::down, 1000.0f, 1 << 21));
    }
    for (const Vector3& outside : {Vector3(310, 0, 0), Vector3(0, 0, -310)}) {
        EXPECT_FALSE(engine::Physics::Raycast(outside, Vector3::down, 1000.0f, 1 << 21));
    }
}

TEST_F(MiniMapTest, MarksBeyondTheSmallMapShowAnEdgeArrowAndGrowWithTheFullMap) {
    MarkForMiniMap* far = Mark({200, 0, 0});
    MarkForMiniMap* police = Mark({0, 0, 400}, false, 300.0f);
    // Both marks were made after the fixture's own Step, so they need frames of their own before
    // their arrows and icons can be read.
    Step(2);
    ASSERT_NE(far->DrawedArrow(), nullptr);
    const Vector3 arrow = far->DrawedArrow()->transform()->position();
    // The mark is 200 m away while the view reaches 120 m from its centre, so the arrow is drawn
    // 13 m inside that limit. It lies straight along x, which is why z stays 0.
    EXPECT_NEAR(arrow.x, 107.0f, 1e-3f) << "at the view's edge toward the mark";
    EXPECT_NEAR(arrow.z, 0.0f, 1e-3f);
    EXPECT_TRUE(far->ArrowRenderer()->enabled());
    EXPECT_FALSE(far->IconRenderer()->enabled()) << "no icon while the arrow shows";
    EXPECT_EQ(police->DrawedArrow(), nullptr) << "beyond its own range: no arrow";
    EXPECT_NEAR(police->DrawedIcon()->transform()->position().z, 400.0f, 1e-3f)
        << "its icon stays out of the view";

    // Scales are turned into map units once, however often the mark starts.
    EXPECT_FLOAT_EQ(far->IconScale, 20.0f / 100000.0f);
    // Dividing by 100000 a second time would shrink 0.0002 to 0.000000002 and make the icon
    // vanish, so a repeated Init must leave the scale alone.
    far->Init();
    far->RotateIcon({0, 30, 0});
    EXPECT_FLOAT_EQ(far->IconScale, 20.0f / 100000.0f);

    map->ChangeMapSize(true);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 550.0f);
    // The size is set by hand to a zoom wider than the 550 the full map opens with. There the icon
    // has grown from 0.0002 to 0.0012, six times its base scale.
    camera->SetOrthographicSize(800.0f);
    Step();
    EXPECT_FALSE(far->ArrowRenderer()->enabled()) << "no arrows on the full map";
    EXPECT_TRUE(far->IconRenderer()->enabled());
    EXPECT_NEAR(far->DrawedIcon()->transform()->localScale().x, 0.0002f + 0.001f, 1e-7f);

    // The target is cleared before the map shrinks, so the small map returns with no centre to
    // measure the mark's distance from.
    map->Target = nullptr;
    map->ChangeMapSize(false);
    Step(2);
    EXPECT_FALSE(far->ArrowRenderer()->enabled()) << "nothing to follow: no arrow";
}

TEST_F(MiniMapTest, PanStopsAtTheBorderAndZoomingOutPullsTowardTheCentre) {
    auto pan = std::make_shared<engine::CrossPlatformInputManager::VirtualAxis>("Horizontal_Map");
    auto zoom = std::make_shared<engine::CrossPlatformInputManager::VirtualAxis>("MapZoom");
    // The map finds the axes by name through the static input manager, so the names here must
    // match the ones it asks for, and both must be removed at the end.
    engine::CrossPlatformInputManager::RegisterVirtualAxis(pan);
    engine::CrossPlatformInputManager::RegisterVirtualAxis(zoom);
    map->ChangeMapSize(true);
    pan->Update(-0.1f); // 110 m a frame at size 550
    Step(20);
    // A negative axis value moves the map towards +x. Six steps of 110 m reach 660; a seventh
    // would give 770, past 750, and is refused as a whole instead of being cut down to the edge.
    EXPECT_NEAR(map->transform()->position().x, 660.0f, 1e-2f) << "1300 - 550 = 750 is the edge";
    zoom->Update(1.0f);
    Step();
    // One unit on the zoom axis adds 10 to the size. The pan axis is still held at -0.1, but
    // another 110 m from 650 would pass the border, so only the pull of 10 m shows.
    EXPECT_NEAR(camera->orthographicSize(), 560.0f, 1e-3f);
    EXPECT_NEAR(map->transform()->position().x, 650.0f, 1e-2f) << "pulled 10 m in";
    // At 10 per unit this asks for 1000 less than 560, far below zero, so only the lower limit can
    // produce 250.
    zoom->Update(-100.0f);
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 250.0f) << "the closest zoom";
    pan->Remove();
    zoom->Remove();
}

TEST_F(MiniMapTest, ALongPressMarksTheNearestStreetPointAndASecondNearbyRemovesIt) {
    auto* traffic = Create("Traffic")->AddComponent<TrafficManager>();
    traffic->m_RoadMapCars = std::make_shared<RoadMap>();
    // Seen from the origin the car point is 20 m away and the pedestrian point about 30.4 m, so
    // the car point has to win although both tables are searched.
    traffic->m_RoadMapCars->Add(RoadMapPoint{{20, 0, 0}, {}});
    traffic->m_RoadMapPedestrian = std::make_shared<RoadMap>();
    traffic->m_RoadMapPedestrian->Add(RoadMapPoint{{30, 0, 5}, {}});
    auto* gps = Create("GPS")->AddComponent<Game::GPS::GPSManager>();
    GameObject* area = Create("FullMap");
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1920, 1080});
    rect->SetPosition({960, 540, 0});
    auto* pad = area->AddComponent<TouchPadForUserMark>();
    pad->MainRect = rect;
    pad->miniMap = map;
    Step();

    const Vector2 centre(960, 540);
    // Plays one press: the touch begins and gets a frame before the pad hears of it, and the
    // pointer id must equal the touch id so that the pad can follow it. The touch stays down
    // afterwards; the caller has to end it.
    const auto press = [&](const Vector2& at, int frames, const Vector2& moveTo) {
        engine::InputFeed::TouchBegan(3, at);
        Step();
        engine::PointerEventData down;
        down.pointerId = 3;
        down.position = at;
        pad->OnPointerDown(down);
        engine::InputFeed::TouchMoved(3, moveTo);
        Step(frames);
    };
    // A hundred float additions of 0.01 give about 0.9999993, just short of 1, so one more frame
    // decides.
    press(centre, 100, centre);
    EXPECT_FALSE(map->UserMark->activeSelf()) << "100 frames of 0.01 do not reach 1";
    Step();
    ASSERT_TRUE(map->UserMark->activeSelf()) << "the 101st frame does";
    EXPECT_NEAR(map->UserMark->transform()->position().x, 20.0f, 1e-3f) << "the car point";
    // The mark takes x from the street point but its height from the map plane, -100 instead of
    // the point's 0.
    EXPECT_NEAR(map->UserMark->transform()->position().y, -100.0f, 1e-3f);
    EXPECT_TRUE(gps->userMarkLine.Enabled);
    EXPECT_NEAR(gps->userMarkLine.TargetPos.x, 20.0f, 1e-3f);
    engine::InputFeed::TouchEnded(3);
    Step();

    // The finger goes from x 962 to 973. The mark staying is the proof of the cancel, because a
    // completed press here would have removed it.
    press(centre + Vector2(2, 0), 101, centre + Vector2(11, 0) + Vector2(2, 0));
    EXPECT_TRUE(map->UserMark->activeSelf()) << "moving 11 pixels cancels";
    engine::InputFeed::TouchEnded(3);
    Step();

    // The pressed place is 20 m from the mark at x 20, so this press takes the mark away and
    // switches the GPS line off with it.
    press(centre, 101, centre);
    EXPECT_FALSE(map->UserMark->activeSelf()) << "within 64 m of the mark: removed";
    EXPECT_FALSE(gps->userMarkLine.Enabled);
    engine::InputFeed::TouchEnded(3);
    Step();
}

TEST_F(MiniMapTest, TwoClosingTouchesZoomOutAndOneTouchDoesNothing) {
    GameObject* area = Create("Pinch");
    auto* pinch = area->AddComponent<ZoomPinch>();
    engine::PointerEventData down;
    engine::InputFeed::TouchBegan(1, {100, 100});
    Step();
    // The pad is told of a pointer only once; the second touch is picked up from the input feed
    // without an event of its own.
    pinch->OnPointerDown(down);
    engine::InputFeed::TouchMoved(1, {120, 100});
    Step();
    EXPECT_FLOAT_EQ(engine::CrossPlatformInputManager::GetAxis("MapZoom"), 0.0f) << "one touch";
    engine::InputFeed::TouchBegan(2, {300, 100});
    Step();
    // The gap shrinks from 180 pixels to 160. A positive axis value means zooming out, the same
    // sign that raises the camera size in the pan test.
    engine::InputFeed::TouchMoved(1, {130, 100});
    engine::InputFeed::TouchMoved(2, {290, 100});
    Step();
    EXPECT_GT(engine::CrossPlatformInputManager::GetAxis("MapZoom"), 0.0f) << "closing zooms out";
    engine::InputFeed::TouchEnded(1);
    engine::InputFeed::TouchEnded(2);
    Step();
}

// A highlighted mark carries the map's ring under its icon, scaled from hundred-thousandths,
// pulsing in the icon's colour.
TEST_F(MiniMapTest, AHighlightedMarkPulsesARingInItsIconsColour) {
    GameObject* ringTemplate = Create("HighLight");
    auto* ringRenderer = ringTemplate->AddComponent<engine::SpriteRenderer>();
    ringTemplate->AddComponent<CircleHighlight>()->m_Renderer = ringRenderer;
    // The template is handed to the map before the marks get their first frame, as that is when
    // their icons and rings are made.
    map->m_HighLightPrefab = ringTemplate;
    MarkForMiniMap* plain = Mark({10, 0, 0});
    MarkForMiniMap* marked = nullptr;
    {
        // Mark opens a scope of its own and closes it on return. This outer scope spans the
        // highlight fields as well, so they are set before construction is over.
        engine::World::ConstructionScope scope(world());
        marked = Mark({0, 0, 10});
        marked->highLight = true;
        marked->highLightScale = 150000.0f;
        marked->Color = engine::Color::red;
    }
    Step(2);
    ASSERT_NE(plain->DrawedIcon(), nullptr);
    EXPECT_EQ(plain->DrawedIcon()->GetComponentInChildren<CircleHighlight>(), nullptr);
    ASSERT_NE(marked->DrawedIcon(), nullptr);
    auto* ring = marked->DrawedIcon()->GetComponentInChildren<CircleHighlight>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->transform()->localScale().x, 1.5f);
    EXPECT_EQ(ring->m_ControlSpriteRender.get(), marked->IconRenderer());
    // The ring's colour is read from the renderer's property block, since that is where the pulse
    // writes it, and compared with the icon's actual colour.
    engine::MaterialPropertyBlock block;
    ring->m_Renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), marked->IconRenderer()->color());
}

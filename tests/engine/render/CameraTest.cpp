/*
 * Checks the camera's geometry and its part in drawing a frame: frustum planes, conversions
 * between screen, viewport and world, aspect, choice of the main camera, and image effects. The
 * fixture supplies one tagged camera with default settings, on a screen of 1280 by 720. The
 * expected numbers follow from that screen size and from the default clip planes at 0.3 and 1000.
 * Parameterised tests move and turn the camera first, so that errors hidden at the origin come to
 * light.
 */
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing_support::SceneFixture {
protected:
    CameraTest() {
        GameObject* object = Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, FrustumPlanesComeInTheEngineOrderFacingInwards) {
    // The camera has not been moved, so it looks along +z from the origin. Facing inwards then
    // means the left plane's normal points to +x and the right one's to -x.
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    EXPECT_GT(planes[0].normal.x, 0.5f);  // left
    EXPECT_LT(planes[1].normal.x, -0.5f); // right
    EXPECT_GT(planes[2].normal.y, 0.5f);  // bottom
    EXPECT_LT(planes[3].normal.y, -0.5f); // top
    ExpectNear(planes[4].normal, Vector3::forward, 1e-5f);
    // A point is inside where normal · point + distance is not negative. For the near plane, z =
    // 0.3 gives 0.3 - 0.3 = 0, so its distance is -0.3; for the far plane, -1000 + 1000 = 0 makes
    // it +1000.
    EXPECT_NEAR(planes[4].distance, -0.3f, 1e-3f);
    ExpectNear(planes[5].normal, Vector3::back, 1e-5f);
    EXPECT_NEAR(planes[5].distance, 1000.0f, 0.5f);
}

struct BoxCase {
    const char* name;
    Vector3 viewport; // a point on the frustum's side, x and y in viewport units, z depth
    Vector3 offset;   // moves a small box off that point
    bool inside;
};

class FrustumBoxTest : public CameraTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FrustumBoxTest, BoxJustInsidePassesAndJustOutsideFails) {
    const BoxCase& c = GetParam();
    camera->transform()->SetPosition({4.0f, 1.0f, -2.0f});
    // The quarter turn makes the camera look along world +x. Planes computed without regard to
    // position or rotation would fail here.
    camera->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Vector3 onSide = camera->ViewportToWorldPoint(c.viewport);
    // The offset is given along the camera's own axes and is only rotated, not moved: (0, 0, 0.05)
    // becomes (0.05, 0, 0) in the world.
    const Vector3 offset = camera->transform()->TransformDirection(c.offset);
    // The box is smaller than the offset. It thus lies wholly on one side of the plane instead of
    // straddling it, which would count as inside in both cases.
    const Bounds box(onSide + offset, Vector3(0.02f, 0.02f, 0.02f));
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, box), c.inside);
}

// The far cases move the box by 0.5 instead of 0.05, because rounding at a depth of 1000 is much
// coarser than near the camera.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumBoxTest,
    ::testing::Values(BoxCase{"LeftInside", {0.0f, 0.5f, 10.0f}, {0.05f, 0.0f, 0.0f}, true},
                      BoxCase{"LeftOutside", {0.0f, 0.5f, 10.0f}, {-0.05f, 0.0f, 0.0f}, false},
                      BoxCase{"TopInside", {0.5f, 1.0f, 10.0f}, {0.0f, -0.05f, 0.0f}, true},
                      BoxCase{"TopOutside", {0.5f, 1.0f, 10.0f}, {0.0f, 0.05f, 0.0f}, false},
                      BoxCase{"NearInside", {0.5f, 0.5f, 0.3f}, {0.0f, 0.0f, 0.05f}, true},
                      BoxCase{"NearOutside", {0.5f, 0.5f, 0.3f}, {0.0f, 0.0f, -0.05f}, false},
                      BoxCase{"FarInside", {0.5f, 0.5f, 1000.0f}, {0.0f, 0.0f, -0.5f}, true},
                      BoxCase{"FarOutside", {0.5f, 0.5f, 1000.0f}, {0.0f, 0.0f, 0.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen point is in pixels, with the depth along the camera's forward axis as z.
struct RoundTripCase {
    const char* name;
    bool orthographic;
    Vector3 screen;
};

class CameraRoundTripTest : public CameraTest,
                            public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTripTest, ScreenWorldAndRayAgree) {
    const RoundTripCase& c = GetParam();
    camera->SetOrthographic(c.orthographic);
    camera->transform()->SetPosition({3.0f, 2.0f, -5.0f});
    camera->transform()->SetRotation(Quaternion::Euler(10.0f, 30.0f, 0.0f));

    const Vector3 world = camera->ScreenToWorldPoint(c.screen);
    // Going to the world and back must return the same pixel and the same depth.
    ExpectNear(camera->WorldToScreenPoint(world), c.screen, 2e-3f);

    const Ray ray = camera->ScreenPointToRay(c.screen);
    const Vector3 toWorld = world - ray.origin;
    // Subtracts the part of toWorld that runs along the ray, leaving its perpendicular distance.
    // With direction (0, 0, 1), a toWorld of (0.3, 0, 5) leaves (0.3, 0, 0). This needs a
    // direction of length 1.
    const Vector3 offLine = toWorld - ray.direction * Vector3::Dot(toWorld, ray.direction);
    EXPECT_LT(offLine.magnitude(), 1e-3f);
    // The ray starts on the near plane and not at the eye.
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane(), 1e-3f);
    if (c.orthographic) {
        // Orthographic rays all run parallel to forward. In perspective this is true only at the
        // screen's centre, so it is not checked there.
        ExpectNear(ray.direction, camera->transform()->forward(), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRoundTripTest,
    ::testing::Values(RoundTripCase{"Centre", false, {640.0f, 360.0f, 10.0f}},
                      RoundTripCase{"Corner", false, {0.0f, 0.0f, 5.0f}},
                      RoundTripCase{"FarCorner", false, {1280.0f, 720.0f, 250.0f}},
                      RoundTripCase{"OrthoCentre", true, {640.0f, 360.0f, 10.0f}},
                      RoundTripCase{"OrthoEdge", true, {100.0f, 700.0f, 40.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, PointAheadIsAtTheScreenCentreAndDepthIsAlongForward) {
    camera->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // After the quarter turn +x lies straight ahead, so the point falls on the centre pixel and
    // its distance of 7 becomes the depth.
    ExpectNear(camera->WorldToScreenPoint({7.0f, 0.0f, 0.0f}), {640.0f, 360.0f, 7.0f}, 1e-3f);
    ExpectNear(camera->WorldToViewportPoint({7.0f, 0.0f, 0.0f}), {0.5f, 0.5f, 7.0f}, 1e-5f);
    // At depth 0 a perspective camera's points meet at its eye.
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}), Vector3::zero, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-5f);
    Screen::SetResolution(800, 800);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // From here on the value is fixed and no longer derived from the screen.
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera->pixelWidth(), 400);
    // The right half of an 800 pixel screen starts at 400 and is 400 wide, so a point straight
    // ahead lands at 400 + 200 = 600. It lies on the axis, so the aspect of 2 has no influence.
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f}).x, 600.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), camera);
    // Has no tag: it counts as a camera but may never become the main one, not even once the
    // tagged camera is disabled below.
    Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Notes what it was given and passes the picture on unchanged. A missing source is recorded as -1,
// apart from the 0 that means it never ran.
class RecordingEffect : public ImageEffect {
public:
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        ++calls;
        sourceWidth = source ? source->width() : -1;
        lastDestination = destination;
        Graphics::Blit(source, destination);
    }
    int calls = 0;
    int sourceWidth = 0;
    RenderTexture* lastDestination = nullptr;
};

TEST_F(CameraTest, ImageEffectsRunOncePerFrameIntoTheTarget) {
    // The order of adding decides the order of running: first feeds second.
    auto* first = camera->gameObject()->AddComponent<RecordingEffect>();
    auto* second = camera->gameObject()->AddComponent<RecordingEffect>();
    Step(2);
    EXPECT_EQ(first->calls, 2);
    EXPECT_EQ(first->sourceWidth, 1280);
    EXPECT_NE(first->lastDestination, nullptr);  // into the next effect's input
    EXPECT_EQ(second->lastDestination, nullptr); // the screen
    // Two effects over two frames, one blit each from the effects themselves, so the camera adds
    // none of its own.
    EXPECT_EQ(Graphics::record().blitCount, 4);

    auto target = std::make_shared<RenderTexture>(256, 128, 24);
    camera->SetTargetTexture(target);
    // With the first effect off, the second must take over the start of the chain and read a
    // picture of the target's size, 256 wide, instead of the screen's 1280.
    first->SetEnabled(false);
    Step();
    EXPECT_EQ(second->lastDestination, target.get());
    EXPECT_EQ(second->sourceWidth, 256);
}

} // namespace

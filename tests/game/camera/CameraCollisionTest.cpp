/*
 * Puts box colliders around a camera rig and checks how far the camera may stand from its look-at
 * point. ProcessCollision looks for obstacles behind that point, shortens the wanted distance and
 * also reports how much of the way from the head is free; one test drives the cone of rays on its
 * own. Walls count as soon as they are placed, with no frame in between. The config fetched in
 * SetUp is the one the rig uses, so changing it alters the queries that follow.
 */
#include "tests/game/camera/CameraRig.h"

#include "engine/physics/BoxCollider.h"
#include "game/camera/IgnoreCollision.h"
#include "game/camera/TransparencyManager.h"
#include "game/camera/VolumetricCollision.h"

#include <cmath>

namespace CameraTest {

namespace {

using engine::Vector3;
using Game::Character::Collision::TransparencyManager;
using Game::Character::Collision::VolumetricCollision;
using Game::Character::Config::CollisionConfig;

// The look-at point at the origin, the camera wanted 5 m behind it along −z.
class CameraCollisionTest : public CameraRigFixture {
protected:
    CameraCollisionTest() : CameraRigFixture(Frames(1.0f / 16.0f)) {}

    void SetUp() override {
        Build();
        Step();
        // The config sits on the same object as the collision, so the rig must be built before it
        // can be fetched.
        config = collision->GetComponent<CollisionConfig>();
    }

    // A 10 × 10 slab whose face toward the look-at point lies `distance` behind it.
    engine::BoxCollider* Wall(float distance, const char* name = "Wall") {
        auto* box = Create(name)->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(10.0f, 10.0f, 0.1f));
        // Half of the 0.1 m thickness is added so that the near face, not the centre, lies at the
        // distance: for 3 m the centre is at z = -3.05.
        box->transform()->SetPosition(Vector3(0.0f, 0.0f, -distance - 0.05f));
        return box;
    }

    // The free distance for a wanted 5 m, head 1.6 m above the look-at point.
    float Free(float wanted = 5.0f) {
        // Required by the call but not used here; it concerns the way from the head to the look-at
        // point.
        float fraction = 0.0f;
        float distance = 0.0f;
        collision->ProcessCollision(Vector3::zero, Vector3(0.0f, 1.6f, 0.0f), Vector3::forward,
                                    wanted, fraction, distance);
        return distance;
    }

    CollisionConfig* config = nullptr;
};

TEST_F(CameraCollisionTest, SolidWallLeavesTheToleranceAndTheMinimumDistance) {
    Wall(3.0f);
    EXPECT_FLOAT_EQ(Free(), 2.5f);
    Wall(0.7f, "Near");
    // 0.7 m less the 0.5 m tolerance would be 0.2 m, which is raised to the minimum of 0.5 m. The
    // first wall still stands, so the nearer one decides.
    EXPECT_FLOAT_EQ(Free(), 0.5f);
    EXPECT_FLOAT_EQ(Free(0.3f), 0.5f); // below the minimum the minimum wins
}

TEST_F(CameraCollisionTest, OnlySolidCollidersBlock) {
    struct Case {
        const char* name;
        void (*make)(engine::BoxCollider&);
        float expected;
    };
    const Case cases[] = {
        {"trigger", [](engine::BoxCollider& box) { box.SetIsTrigger(true); }, 5.0f},
        {"player", [](engine::BoxCollider& box) { box.gameObject()->SetTag("Player"); }, 5.0f},
        {"ignored",
         [](engine::BoxCollider& box) {
             // With no modes listed the wall is ignored in the rig's mode too. The next case lists
             // only the vehicle mode, which the rig is not in, so that wall blocks.
             box.gameObject()->AddComponent<Game::Character::Collision::IgnoreCollision>();
         },
         5.0f},
        {"ignored in cars only",
         [](engine::BoxCollider& box) {
             box.gameObject()
                 ->AddComponent<Game::Character::Collision::IgnoreCollision>()
                 ->NeededCameraMods = {Modes::Type::ThirdPersonVehicle};
         },
         2.5f},
        {"see-through",
         [](engine::BoxCollider& box) { box.gameObject()->SetTag("CameraTransparent"); }, 5.0f},
    };
    for (const Case& c : cases) {
        engine::BoxCollider* wall = Wall(3.0f, c.name);
        c.make(*wall);
        EXPECT_FLOAT_EQ(Free(), c.expected) << c.name;
        // Has to go at once: no frame passes before the next case, and a wall left at 3 m would
        // turn an expected 5 into 2.5.
        engine::Object::DestroyImmediate(wall->gameObject());
    }
}

TEST_F(CameraCollisionTest, SeeThroughOccludersFadeAlsoBehindTheFirstSolidHit) {
    engine::BoxCollider* glass = Wall(1.0f, "Glass");
    glass->gameObject()->SetTag("CameraTransparent");
    Wall(2.0f);
    engine::BoxCollider* behind = Wall(3.0f, "Behind");
    behind->gameObject()->SetTag("CameraTransparent");
    EXPECT_FLOAT_EQ(Free(), 1.5f);
    EXPECT_TRUE(TransparencyManager::Instance()->IsFading(glass->gameObject()));
    // This one stands behind the solid wall, so the query must not stop gathering at the first
    // blocking hit.
    EXPECT_TRUE(TransparencyManager::Instance()->IsFading(behind->gameObject()));
}

TEST_F(CameraCollisionTest, NearClipSwitchesBelowTwoMetresAndIsWrittenOnlyOnChange) {
    // With the collision off the wanted distance comes back unchanged, so the test sees the clip
    // choice alone.
    collision->Enable(false);
    EXPECT_FLOAT_EQ(Free(1.99f), 1.99f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.07f);
    Free(2.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.01f);
    // The value set from outside survives, because the next query picks the same 0.01 as the one
    // before and is not led by what the camera holds.
    camera->SetNearClipPlane(0.3f);
    Free(2.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f) << "an unchanged value is not written";
}

TEST_F(CameraCollisionTest, LookAtFractionIsTheFreePartOfTheWayFromTheHead) {
    const Vector3 head(0.0f, 1.6f, 0.0f);
    const Vector3 lookAt(0.0f, 1.6f, 2.0f);
    float fraction = 0.0f;
    float distance = 0.0f;
    // Looking back puts the camera beyond the look-at point, on the side away from the wall added
    // below, so that wall matters only to the way from the head.
    collision->ProcessCollision(lookAt, head, Vector3::back, 2.0f, fraction, distance);
    EXPECT_FLOAT_EQ(fraction, 1.0f);
    auto* box = Create("Wall")->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(10.0f, 10.0f, 0.1f));
    box->transform()->SetPosition(Vector3(0.0f, 0.0f, 1.05f)); // face 1 m from the head
    collision->ProcessCollision(lookAt, head, Vector3::back, 2.0f, fraction, distance);
    // The face is 1 m from the head; less the 0.5 m tolerance, 0.5 m of the 2 m is free, which is
    // 0.25.
    EXPECT_FLOAT_EQ(fraction, 0.25f);
}

TEST_F(CameraCollisionTest, VolumetricConeCastsItsSegmentsAndClearsTheRest) {
    VolumetricCollision volumetric(config);
    auto* box = Create("Wall")->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(20.0f, 20.0f, 0.1f));
    box->transform()->SetPosition(Vector3(0.0f, 0.0f, -4.05f));

    // The nearest of the three tilted rays meets the wall 4.006 m from its start.
    EXPECT_NEAR(volumetric.Process(Vector3::zero, Vector3::forward, 10.0f), 3.0f, 0.01f);
    const auto directed = [&] {
        int count = 0;
        // A slot not in use has a zero direction, so this counts the rays that are cast, however
        // many the list holds.
        for (const engine::Ray& ray : volumetric.Rays()) {
            count += ray.direction.sqrMagnitude() > 0.0f ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(directed(), 3);

    config->SetFloat("Default", "ConeSegments", 4.0f);
    Step();
    (void)volumetric.Process(Vector3::zero, Vector3::forward, 10.0f);
    EXPECT_EQ(directed(), 4);
    config->SetFloat("Default", "ConeSegments", 3.0f);
    Step();
    (void)volumetric.Process(Vector3::zero, Vector3::forward, 10.0f);
    EXPECT_EQ(directed(), 3) << "the fourth ray does not keep casting from its old place";

    // Looking straight down the cone has no side: its rays collapse but stay finite.
    const float down = volumetric.Process(Vector3(0.0f, -20.0f, 0.0f), Vector3::down, 10.0f);
    // The view runs along the vertical axis, so the two span no sideways direction. The check
    // fails on NaN as well as on infinity.
    EXPECT_TRUE(std::isfinite(down));
}

TEST_F(CameraCollisionTest, SelectedAlgorithmAnswersTheQuery) {
    // A thin pole 8 cm beside the line of sight: the ray misses it, the 10 cm sphere does not.
    auto* pole = Create("Pole")->AddComponent<engine::BoxCollider>();
    pole->SetSize(Vector3(0.02f, 10.0f, 0.02f));
    // The pole reaches from x = 0.07 to 0.09, clear of the ray at 0 but within the sphere's 0.1 m.
    pole->transform()->SetPosition(Vector3(0.08f, 0.0f, -3.0f));
    EXPECT_FLOAT_EQ(Free(), 5.0f);
    // Takes effect in the very next query, without a frame in between.
    config->SetSelection("Default", "CollisionAlgorithm", std::string_view("Spherical"));
    EXPECT_NEAR(Free(), 2.52f, 0.05f);

    // Removed first, so that the wall alone answers the cone.
    engine::Object::DestroyImmediate(pole->gameObject());
    Wall(3.0f);
    config->SetSelection("Default", "CollisionAlgorithm", std::string_view("Volumetric"));
    // 3 m less the 0.5 m tolerance and another 0.5 m gives 2 m, where the plain ray gave 2.5 m.
    EXPECT_NEAR(Free(), 2.0f, 0.05f); // the cone's extra half metre
}

} // namespace

} // namespace CameraTest

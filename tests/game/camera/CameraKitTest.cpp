/*
 * Checks the helpers around the camera: how colliders are classed for view collision, how
 * collision settings blend, ring meshes, pooled debug spheres, file functions and the profiler.
 * The first two groups need the full rig from Build, since the result depends on the current mode
 * and on the collision component. The sphere test needs only a stepped world, while the ring, file
 * and profiler tests call static functions directly. DebugDraw and Profiler are reached through
 * their classes and not through the fixture.
 */
#include "tests/game/camera/CameraRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "game/camera/DebugDraw.h"
#include "game/camera/IO.h"
#include "game/camera/IgnoreCollision.h"
#include "game/camera/Profiler.h"
#include "game/camera/RingPrimitive.h"
#include "game/camera/TransparentCollision.h"
#include "game/camera/ViewCollision.h"

#include <algorithm>
#include <filesystem>

namespace CameraTest {

namespace {

using Game::Character::Collision::ViewCollision;
using Kind = ViewCollision::CollisionClass;

class CameraKitTest : public CameraRigFixture {
protected:
    // A sixteenth of a second is exact in binary floating point, so summed frame times carry no
    // rounding error: two steps are exactly 0.125 s.
    CameraKitTest() : CameraRigFixture(Frames(1.0f / 16.0f)) {}
};

TEST_F(CameraKitTest, CollidersAreClassified) {
    Build();
    Step();
    const auto box = [this](const char* name) {
        return Create(name)->AddComponent<engine::BoxCollider>();
    };
    engine::BoxCollider* trigger = box("Trigger");
    trigger->SetIsTrigger(true);
    engine::BoxCollider* player = box("Body");
    player->gameObject()->SetTag("Player");
    engine::BoxCollider* ignored = box("Ignored");
    ignored->gameObject()->AddComponent<Game::Character::Collision::IgnoreCollision>();
    engine::BoxCollider* onlyInCars = box("OnlyInCars");
    // Ignoring is limited to the vehicle mode here. The current mode is ThirdPerson, so the limit
    // does not match and the box counts as an ordinary obstacle.
    onlyInCars->gameObject()
        ->AddComponent<Game::Character::Collision::IgnoreCollision>()
        ->NeededCameraMods = {Modes::Type::ThirdPersonVehicle};
    engine::BoxCollider* glass = box("Glass");
    glass->gameObject()->AddComponent<Game::Character::Collision::TransparentCollision>();
    // The tag alone must have the same result as the TransparentCollision component on the glass
    // box.
    engine::BoxCollider* tagged = box("Tagged");
    tagged->gameObject()->SetTag("CameraTransparent");
    engine::BoxCollider* wall = box("Wall");

    const std::pair<engine::BoxCollider*, Kind> cases[] = {
        {trigger, Kind::Trigger},         {player, Kind::Ignore},
        {ignored, Kind::Ignore},          {onlyInCars, Kind::Collision},
        {glass, Kind::IgnoreTransparent}, {tagged, Kind::IgnoreTransparent},
        {wall, Kind::Collision},
    };
    for (const auto& [collider, kind] : cases) {
        EXPECT_EQ(collision->GetCollisionClass(*collider), kind) << collider->gameObject()->name();
    }
}

TEST_F(CameraKitTest, CollisionConfigurationBlendsTheHeadOffset) {
    Build();
    Step();
    EXPECT_FLOAT_EQ(collision->GetHeadOffset(), 1.6f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.01f);
    collision->SetCollisionConfig("Shark");
    EXPECT_EQ(collision->GetCollisionConfig(), "Shark");
    // The blend from 1.6 to 0 must still be under way after 2 frames and complete after 4, that is
    // within 0.25 s.
    Step(2);
    const float midway = collision->GetHeadOffset();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.6f);
    Step(2);
    EXPECT_FLOAT_EQ(collision->GetHeadOffset(), 0.0f);
}

TEST_F(CameraKitTest, RingGeometry) {
    engine::Mesh mesh;
    Game::Character::Utils::RingPrimitive::GenerateGeometry(mesh, 3, 3, 0.1f, 3);
    // Three segments with two vertices each give 6 vertices, and two triangles per segment give 3
    // * 2 * 3 = 18 indices.
    EXPECT_EQ(mesh.vertexCount(), 6);
    const std::vector<int> triangles = mesh.triangles();
    ASSERT_EQ(triangles.size(), 18u);
    // The highest index is that of the last vertex, so the final segment closes the ring on the
    // first vertices instead of pointing past the end.
    EXPECT_EQ(*std::max_element(triangles.begin(), triangles.end()), 5);
    EXPECT_EQ(mesh.normals()[0], engine::Vector3(0, -1, 0));
    Game::Character::Utils::RingPrimitive::GenerateGeometry(mesh, 3, 3, 0.1f, 200);
    // At two vertices per segment this is 100 segments, although 200 were asked for. The count
    // also shows that the mesh was replaced and not extended.
    EXPECT_EQ(mesh.vertexCount(), 200);
    engine::GameObject* ring =
        Game::Character::Utils::RingPrimitive::Create(3, 3, 0.1f, 50, engine::Color::red);
    EXPECT_EQ(ring->name(), "DebugRing");
}

TEST_F(CameraKitTest, DebugSpheresReuseTheOneClosestToExpiring) {
    auto* draw = Game::Character::Utils::DebugDraw::Instance();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->gameObject()->name(), "DebugDraw");
    for (int i = 0; i < 20; ++i) {
        // The timers run from 5 to 24 frames, so the sphere that expires first is known in
        // advance.
        draw->Sphere(engine::Vector3(static_cast<float>(i), 0, 0), 1, engine::Color::red, 5 + i);
    }
    draw->Sphere(engine::Vector3::zero, 1, engine::Color::blue, 100);
    int smallest = 1000;
    int created = 0;
    for (const auto& slot : draw->Objects()) {
        // A slot may still be without an object, so it is tested before its timer counts.
        if (slot.obj) {
            ++created;
            smallest = std::min(smallest, slot.timer);
        }
    }
    EXPECT_EQ(created, 20);
    EXPECT_EQ(smallest, 6); // the sphere with 5 frames left was taken
    // A sphere with 6 frames left is hidden by the seventh step, while one with 7 still shows.
    // That leaves the 18 spheres with 7 to 24 frames and the new one with 100.
    Step(7);
    int showing = 0;
    for (const auto& slot : draw->Objects()) {
        showing += slot.obj && slot.obj->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(showing, 19); // the one left with 6 frames is gone
}

TEST_F(CameraKitTest, FileHelpers) {
    using Game::Character::Utils::IO;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "robotcity-io-test";
    fs::create_directories(dir);
    const std::string a = (dir / "a.TXT").string();
    const std::string b = (dir / "b.txt").string();
    EXPECT_FALSE(IO::ReadTextFile((dir / "missing").string()).has_value());
    IO::WriteTextFile(a, "first");
    IO::WriteTextFile(b, "second");
    // Without permission to overwrite, the copy must report failure and leave the target's text
    // alone.
    EXPECT_FALSE(IO::CopyFile(a, b, false));
    EXPECT_EQ(IO::ReadTextFile(b).value(), "second");
    EXPECT_TRUE(IO::CopyFile(a, b, true));
    EXPECT_EQ(IO::ReadTextFile(b).value(), "first");
    // The extension comes back in lower case and with its dot, whatever the case in the file name.
    EXPECT_EQ(IO::GetExtension(a), ".txt");
    // Backslashes count as separators even on platforms where std::filesystem takes them for
    // ordinary characters.
    EXPECT_EQ(IO::GetFileNameWithoutExtension("x\\y\\name.json"), "name");
    EXPECT_TRUE(IO::DeleteFile(a));
    EXPECT_FALSE(IO::DeleteFile(a));
    // b.txt is still inside, so DeleteDir has to remove a directory that is not empty.
    IO::DeleteDir(dir.string());
    EXPECT_FALSE(fs::exists(dir));
}

TEST(CameraProfilerTest, ResultsListStartedKeysInOrder) {
    using Game::Character::Utils::Profiler;
    // The profiler's records are shared by the whole process, so the test clears them before and
    // after its own use.
    Profiler::Clear();
    EXPECT_TRUE(Profiler::GetResults().empty());
    Profiler::Start("b");
    Profiler::Start("a");
    // Key a is never stopped, yet it still gets a line. The order is that of the Start calls, so b
    // comes before a.
    Profiler::Stop("b");
    const auto lines = Profiler::GetResults();
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(lines[0].rfind("b ", 0), 0u);
    EXPECT_NE(lines[0].find(" [ms] | "), std::string::npos);
    Profiler::Clear();
}

} // namespace

} // namespace CameraTest

/*
 * Checks how transforms combine local poses through their parents, how they are found, ordered and
 * re-parented, and that their cached world values follow each change; layer names and the random
 * generator are tested here too. Each test makes its objects in the fixture's world and compares
 * positions and directions within a small tolerance. The cache test alone demands equal bits, by
 * putting two like chains through the same changes and reading only one of them on the way. Layer
 * names and random state are reached through static calls, so a test has to reset or seed them
 * itself.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Compares each component apart, within 1e-4, since turning through sines and cosines in floats
// rarely lands on round numbers.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using TransformTest = testing_support::SceneFixture;

// Scale comes first, then rotation, then position: the child's local (0, 0, 1) doubles to (0, 0,
// 2), the yaw turns it to (2, 0, 0), and the parent's (10, 0, 0) makes it (12, 0, 0).
TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    Transform* parent = Create("P")->transform();
    Transform* child = Create("C")->transform();
    parent->SetPosition(Vector3(10, 0, 0));
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale(Vector3(2, 2, 2));
    child->SetParent(parent, false);
    child->SetLocalPosition(Vector3(0, 0, 1));
    // Left-handed, y up: yawing 90° turns forward (z) into right (x).
    ExpectNear(child->position(), Vector3(12, 0, 0));
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    ExpectNear(parent->InverseTransformPoint(child->position()), Vector3(0, 0, 1));
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
    // The child's position has been read already, so this also shows that moving a parent
    // refreshes it: (0, 5, 0) plus the same offset (2, 0, 0).
    parent->SetPosition(Vector3(0, 5, 0));
    ExpectNear(child->position(), Vector3(2, 5, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    Transform* parent = Create("P")->transform();
    parent->SetPosition(Vector3(1, 2, 3));
    Transform* kept = Create("Kept")->transform();
    kept->SetPosition(Vector3(5, 5, 5));
    kept->SetParent(parent, true);
    ExpectNear(kept->position(), Vector3(5, 5, 5));
    // The parent is neither turned nor scaled, so the local position is a plain difference: (5, 5,
    // 5) less (1, 2, 3).
    ExpectNear(kept->localPosition(), Vector3(4, 3, 2));
    Transform* local = Create("Local")->transform();
    local->SetPosition(Vector3(5, 5, 5));
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), Vector3(5, 5, 5));
    // Here the local numbers stay and the world position moves: (5, 5, 5) plus (1, 2, 3).
    ExpectNear(local->position(), Vector3(6, 7, 8));
}

TEST_F(TransformTest, FindByNameAndPathIncludesInactiveChildren) {
    Transform* root = Create("Canvas")->transform();
    Transform* game = Create("Game")->transform();
    Transform* main = Create("Main")->transform();
    game->SetParent(root);
    main->SetParent(game);
    // From here the two searches differ: a transform's Find still reaches an inactive child, while
    // GameObject::Find passes it over even when given its full path.
    main->gameObject()->SetActive(false);
    EXPECT_EQ(root->Find("Game"), game);
    EXPECT_EQ(root->Find("Game/Main"), main);
    EXPECT_EQ(root->Find("Game/Nope"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Canvas/Game"), game->gameObject());
    EXPECT_EQ(engine::GameObject::Find("Canvas/Game/Main"), nullptr) << "inactive";
    EXPECT_TRUE(main->IsChildOf(root));
}

TEST_F(TransformTest, SiblingOrderAndReparentingToOwnChildIsRefused) {
    Transform* root = Create("R")->transform();
    Transform* a = Create("A")->transform();
    Transform* b = Create("B")->transform();
    a->SetParent(root);
    b->SetParent(root);
    // Puts b at index 0 and pushes a, which was parented first, to index 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // Accepting this would close a loop, with each the ancestor of the other, and walks up the
    // parents would never end. The call logs an error and leaves root without a parent.
    root->SetParent(a);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "own children"));
}

TEST_F(TransformTest, RotateLookAtAndChangeStamps) {
    Transform* t = Create()->transform();
    // A stamp's number means nothing by itself; it is only compared with a later one to see that
    // something changed.
    std::uint64_t before = t->changeStamp();
    // The argument is a point to face and not a direction, so from the origin forward becomes (0,
    // 0, -1) with length 1.
    t->LookAt(Vector3(0, 0, -10));
    EXPECT_GT(t->changeStamp(), before);
    ExpectNear(t->forward(), Vector3(0, 0, -1));
    t->Rotate(Vector3(0, 90, 0));
    ExpectNear(t->forward(), Vector3(-1, 0, 0));
    // A yaw of 90 degrees takes z to x and x to -z, so a forward of -x ends up at +z.
    t->RotateAround(Vector3::zero, Vector3::up, 90);
    ExpectNear(t->forward(), Vector3(0, 0, 1));
}

// The world pose and the matrix are cached apart. Two like chains take the same changes; one
// is read in between in every order (pose only, matrix only, both), the other only at the
// end: both must end with the same bits, so no read order leaves a stale cache behind.
TEST_F(TransformTest, PoseAndMatrixCachesFollowChangesWhateverWasReadBefore) {
    // Builds three transforms, each the child of the one before, so a change to the first must
    // reach the caches of the other two.
    auto chain = [this](const char* name) {
        std::vector<Transform*> links;
        for (int i = 0; i < 3; ++i) {
            Transform* t = Create(name)->transform();
            if (!links.empty()) {
                t->SetParent(links.back(), false);
            }
            t->SetLocalPosition(Vector3(1.0f + i, 0.5f, -0.25f * i));
            t->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
            links.push_back(t);
        }
        return links;
    };
    const std::vector<Transform*> read = chain("Read");
    const std::vector<Transform*> fresh = chain("Fresh");
    enum class Look { Pose, Matrix, Both };
    const Look looks[] = {Look::Pose, Look::Matrix, Look::Both, Look::Pose, Look::Matrix};
    int step = 0;
    for (Look look : looks) {
        // Step runs from 0 to 14 over the five looks and three links, and the new pose is worked
        // out from it, so successive changes differ.
        for (std::size_t moved = 0; moved < read.size(); ++moved, ++step) {
            for (Transform* t : read) {
                // The values are thrown away: the reads are there to fill one cache, the other or
                // both just before the next change.
                if (look != Look::Matrix) {
                    (void)t->position();
                    (void)t->rotation();
                }
                if (look != Look::Pose) {
                    (void)t->localToWorldMatrix();
                }
            }
            const Vector3 to(0.3f * step, -0.7f * step, 1.1f);
            const Quaternion turn = Quaternion::Euler(7.0f * step, 11.0f * step, 3.0f);
            read[moved]->SetLocalPosition(to);
            fresh[moved]->SetLocalPosition(to);
            // Each chain builds on its own rotation, so both go through the same products in the
            // same order, rounding included.
            read[moved]->SetLocalRotation(read[moved]->localRotation() * turn);
            fresh[moved]->SetLocalRotation(fresh[moved]->localRotation() * turn);
        }
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Vector3 p = read[i]->position();
        const Vector3 q = fresh[i]->position();
        // Plain equality is fair, since both chains did the same arithmetic, and it catches even a
        // slight trace of an old pose.
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << "link " << i;
        const Quaternion r = read[i]->rotation();
        const Quaternion s = fresh[i]->rotation();
        EXPECT_TRUE(r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w) << "link " << i;
        const engine::Matrix4x4& m = read[i]->localToWorldMatrix();
        const engine::Matrix4x4& n = fresh[i]->localToWorldMatrix();
        for (int e = 0; e < 16; ++e) {
            EXPECT_EQ(m[e], n[e]) << "link " << i << " element " << e;
        }
        // Ties the two caches to each other: the matrix must put the link where the pose says it
        // is.
        ExpectNear(m.GetPosition(), p);
    }
}

TEST_F(TransformTest, LayersByNameAndNumber) {
    engine::LayerMask::SetLayerName(8, "Terrain");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Terrain"), 8);
    EXPECT_EQ(engine::LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Unknown"), -1);
    // Bit 0 and bit 8 give 1 + 256 = 257; the unknown name adds no bit, where shifting by its -1
    // would be undefined.
    EXPECT_EQ(engine::LayerMask::GetMask({"Default", "Terrain", "Unknown"}), (1 << 0) | (1 << 8));
    // The names are shared state, so Terrain would otherwise still be known to whatever runs next.
    engine::LayerMask::ResetNames();
    EXPECT_EQ(engine::LayerMask::NameToLayer("Terrain"), -1);
}

TEST_F(TransformTest, RandomIsSeededByTheWorldAndRepeats) {
    engine::Random::InitState(7);
    float a = engine::Random::value();
    int b = engine::Random::Range(0, 10);
    // The same seed repeats the sequence only if the same draws follow in the same order: first
    // value, then Range.
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::value(), a);
    EXPECT_EQ(engine::Random::Range(0, 10), b);
    for (int i = 0; i < 1000; ++i) {
        // Integer arguments exclude the upper end, so only 3, 4 and 5 may come; the float overload
        // below may return either end.
        int r = engine::Random::Range(3, 6);
        EXPECT_TRUE(r >= 3 && r < 6);
        float f = engine::Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
        // The small excess over 1 allows for rounding in the length.
        EXPECT_LE(engine::Random::insideUnitSphere().magnitude(), 1.0001f);
        EXPECT_NEAR(engine::Random::onUnitSphere().magnitude(), 1.0f, 1e-4f);
    }
}

} // namespace

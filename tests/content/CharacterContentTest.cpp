/*
 * Checks the content that characters depend on: layer names and masks, the bones and joints of the
 * ragdoll template, and the ground and lake of the "Game" scene. The fixture registers the
 * content, and the tests read it back through the engine's own look-ups by layer name, template
 * name, bone path and raycast. Only the last test loads a scene, which it probes with a ray and
 * with a falling body that carries a surface sensor.
 */
#include "content/Content.h"
#include "content/Layers.h"
#include "content/Masks.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/characters/SurfaceSensor.h"
#include "game/characters/WaterSensor.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vector3;

class CharacterContentTest : public testing_support::SceneFixture {
protected:
    CharacterContentTest() { content::RegisterContent(world()); }
};

TEST_F(CharacterContentTest, LayersAreNamedAtStartUp) {
    // These three are pinned to exact numbers, while the names below need only exist, as a
    // negative result means an unknown name.
    EXPECT_EQ(engine::LayerMask::NameToLayer("SmallDynamic"), 12);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Terrain"), 8);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Water"), 4);
    for (const char* name :
         {"Character", "BigDynamic", "ComplexStaticObject", "AmbiantSound", "MiniMap"}) {
        EXPECT_GE(engine::LayerMask::NameToLayer(name), 0) << name;
    }
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(content::layers::MiniMap,
                                                         content::layers::Terrain));
    // The mask holds one bit for each layer, so a zero result means that surface checks skip this
    // layer.
    EXPECT_EQ(content::masks::SurfaceLayerMask & (1 << content::layers::IgnoreRaycast), 0);
}

TEST_F(CharacterContentTest, RagdollCopiesJointTheirOwnBonesOnTheRagdollLayer) {
    engine::GameObject* copy = engine::Instantiate(world().GetTemplate("PlayerRagdoll"));
    int joints = 0;
    for (auto* joint : copy->GetComponentsInChildren<engine::CharacterJoint>()) {
        ++joints;
        // Each joint must connect to a bone of this copy, not of the template, and that bone must
        // be an ancestor of the joint's own. A reference left pointing at the template would fail
        // the first IsChildOf.
        ASSERT_NE(joint->connectedBody(), nullptr);
        EXPECT_TRUE(joint->connectedBody()->transform()->IsChildOf(copy->transform()));
        EXPECT_TRUE(joint->transform()->IsChildOf(joint->connectedBody()->transform()));
    }
    EXPECT_EQ(joints, 11); // spine, chest, head, two each of arms, forearms, thighs, shins
    for (const char* path :
         {"metarig/hips", "metarig/hips/spine/chest/neck/head", "metarig/hips/thigh.L/shin.L"}) {
        engine::Transform* bone = copy->transform()->Find(path);
        ASSERT_NE(bone, nullptr) << path;
        // Layer 12 is "SmallDynamic", as the start-up test pins it.
        EXPECT_EQ(bone->gameObject()->layer(), 12) << path;
        EXPECT_NE(bone->GetComponent<engine::Rigidbody>(), nullptr) << path;
    }
    EXPECT_NE(
        copy->transform()->Find("metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/"
                                "WeaponsPlaceholder"),
        nullptr);
}

TEST_F(CharacterContentTest, GameHasSolidGroundAndALake) {
    world().LoadScene("Game");
    Step();
    engine::RaycastHit hit;
    // The ray starts 5 above the ground and is 10 long, so it would reach y = -5 and has room to
    // hit the surface expected at 0.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(40, 5, 40), Vector3::down, hit, 10.0f,
                                         content::masks::GroundLayerMask));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject()->layer(), content::layers::Terrain);

    // A sensor falling into the lake finds its surface.
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform()->SetPosition(Vector3(70, 3, 0));
    body->AddComponent<engine::Rigidbody>();
    // As a trigger the sphere is not held up by what it touches, so the body keeps falling into
    // the water.
    body->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* sensor = body->AddComponent<Game::Character::SurfaceSensor>();
    sensor->SurfaceLayerMask = content::masks::SurfaceLayerMask;
    // From y = 3 to the surface at -0.5 is 3.5 m, about 0.85 s of free fall at Earth gravity, so
    // 1.5 s leaves a margin.
    RunFor(1.5f);
    EXPECT_TRUE(sensor->InWater());
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), -0.5f);
}

} // namespace

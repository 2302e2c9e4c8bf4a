/*
 * Checks that equal input gives bit-equal physics results, and that surface materials change
 * sliding and bouncing by the amounts simple mechanics predicts. The determinism test builds the
 * same pile twice in separate worlds and compares final positions and the order of query results.
 * The material tests slide a crate or drop a ball in a fixture world and compare the distance or
 * height reached with a hand-worked value. Step counts matter throughout, since 0.02 s a step
 * turns them into the times used in those sums.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Holds copies of positions and names, not pointers, because the world that owns the objects ends
// with the run. Names also let objects from two separate worlds be compared.
struct PileResult {
    std::vector<Vector3> positions;
    std::vector<std::string> rayOrder;
    std::vector<std::string> overlapOrder;
};

// A pile of boxes and balls dropped on a floor, in a world of its own.
PileResult RunPile() {
    engine::World world;
    // Leaves the loop of Simulate calls below in charge of time, so both runs take exactly the
    // same steps.
    engine::Physics::SetAutoSimulation(false);
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 1, 20));
    std::vector<engine::Transform*> bodies;
    for (int i = 0; i < 30; ++i) {
        auto* object = engine::GameObject::Create("Body" + std::to_string(i));
        // Bodies start in a loose, staggered column so that they fall onto one another. Body4, for
        // example, starts at (0.6, 4.6, 0), turned by 68 degrees. Everything derives from i, with
        // no random input that could differ between runs.
        object->transform()->SetPosition(Vector3(static_cast<float>(i % 3) * 0.6f,
                                                 1.0f + static_cast<float>(i) * 0.9f,
                                                 static_cast<float>(i % 2) * 0.4f));
        object->transform()->SetRotation(
            engine::Quaternion::Euler(0, static_cast<float>(i) * 17, 0));
        if (i % 2 == 0) {
            object->AddComponent<engine::BoxCollider>();
        } else {
            object->AddComponent<engine::SphereCollider>();
        }
        object->AddComponent<engine::Rigidbody>();
        bodies.push_back(object->transform());
    }
    // 300 steps of 0.02 s make 6 s, time for the pile to fall, collide and spread.
    for (int i = 0; i < 300; ++i) {
        engine::Physics::Simulate(0.02f);
    }
    PileResult result;
    for (engine::Transform* t : bodies) {
        result.positions.push_back(t->position());
    }
    // The ray starts at y = 30, above the highest start height of 27.1. Hits are stored in the
    // order returned, without sorting, because that order is part of what must repeat.
    for (const auto& hit : engine::Physics::RaycastAll(Vector3(0.5f, 30, 0.2f), Vector3::down)) {
        result.rayOrder.push_back(hit.collider->name());
    }
    for (engine::Collider* c : engine::Physics::OverlapSphere(Vector3(0.5f, 1, 0.2f), 3.0f)) {
        result.overlapOrder.push_back(c->name());
    }
    return result;
}

TEST(DeterminismTest, SameWorldAndInputsGiveTheSameRun) {
    PileResult first = RunPile();
    PileResult second = RunPile();
    // A hard stop on unequal sizes, since the loop below indexes both lists with the same i.
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (std::size_t i = 0; i < first.positions.size(); ++i) {
        // Exact float equality is intended: a tolerance would hide small differences that grow
        // from one collision to the next.
        EXPECT_EQ(first.positions[i].x, second.positions[i].x) << i;
        EXPECT_EQ(first.positions[i].y, second.positions[i].y) << i;
        EXPECT_EQ(first.positions[i].z, second.positions[i].z) << i;
    }
    // Two empty lists would compare equal and prove nothing, so the queries must have found
    // something first.
    EXPECT_FALSE(first.rayOrder.empty());
    EXPECT_EQ(first.rayOrder, second.rayOrder);
    EXPECT_GT(first.overlapOrder.size(), 3u);
    EXPECT_EQ(first.overlapOrder, second.overlapOrder);
}

class MaterialTest : public physics_test::PhysicsFixture {
protected:
    // A crate sliding at 5 m/s over a floor; returns how far it got in 2 s.
    float Slide(const std::shared_ptr<engine::PhysicMaterial>& floorMaterial,
                const std::shared_ptr<engine::PhysicMaterial>& swapTo = nullptr) {
        engine::GameObject* floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
        floor->GetComponent<engine::Collider>()->SetSharedMaterial(floorMaterial);
        // A centre at 0.5 puts the crate's underside on the floor's top at 0, so it slides from
        // the start without a drop.
        engine::GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0));
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->SetVelocity(Vector3(5, 0, 0));
        // 20 steps are 0.4 s, which on a frictionless floor is 2 m of travel. The swap then
        // happens while the crate is still moving and touching.
        Simulate(20);
        // Without a second material the floor keeps its first one for the whole 100 steps.
        if (swapTo) {
            floor->GetComponent<engine::Collider>()->SetSharedMaterial(swapTo);
        }
        Simulate(80);
        return crate->transform()->position().x;
    }

    static std::shared_ptr<engine::PhysicMaterial> Material(float friction,
                                                            engine::PhysicMaterialCombine combine) {
        auto material = std::make_shared<engine::PhysicMaterial>("Test");
        // Both frictions get the same value, so the expected distance does not depend on whether
        // the crate is slipping or sticking.
        material->SetDynamicFriction(friction);
        material->SetStaticFriction(friction);
        material->SetFrictionCombine(combine);
        return material;
    }
};

TEST_F(MaterialTest, IceLetsTheCrateSlide) {
    // Minimum against the crate's default 0.6: the floor's 0 wins.
    float ice = Slide(Material(0.0f, engine::PhysicMaterialCombine::Minimum));
    // With no friction the speed stays at 5 m/s, and 2 s of it makes 10 m.
    EXPECT_NEAR(ice, 10.0f, 0.2f);
}

TEST_F(MaterialTest, DefaultFrictionStopsIt) {
    // 0.6 average: a = 0.6 g stops 5 m/s within about 2.1 m.
    float rough = Slide(nullptr);
    EXPECT_NEAR(rough, 25.0f / (2.0f * 0.6f * 9.81f), 0.3f);
}

TEST_F(MaterialTest, SwappingTheMaterialActsOnAContactAlreadyTouching) {
    float swapped = Slide(Material(0.0f, engine::PhysicMaterialCombine::Minimum),
                          Material(1.0f, engine::PhysicMaterialCombine::Maximum));
    // Maximum picks 1.0 over the crate's 0.6, giving 25 / (2 * 9.81), about 1.27 m of braking. If
    // the touching contact kept its old friction, the crate would reach about 10 m.
    EXPECT_LT(swapped, 4.0f); // 2 m on ice, then stopped within about 1.3 m
}

TEST_F(MaterialTest, BouncinessReturnsTheImpact) {
    engine::GameObject* floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    auto bouncy = std::make_shared<engine::PhysicMaterial>("Rubber");
    bouncy->SetBounciness(1.0f);
    bouncy->SetBounceCombine(engine::PhysicMaterialCombine::Maximum);
    floor->GetComponent<engine::Collider>()->SetSharedMaterial(bouncy);
    engine::GameObject* ball = Ball("Ball", Vector3(0, 3, 0));
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Simulate();
        float y = ball->transform()->position().y;
        // The ball starts at 3, so its height counts only after it has come down to the floor,
        // where its centre is near 0.5. Without this flag the start height alone would pass the
        // test.
        landed = landed || y < 0.6f;
        if (landed) {
            highest = std::max(highest, y);
        }
    }
    // The fall and the rebound take about 0.7 s each, so the 3 s of the loop include the first
    // peak. The bound accepts some loss from the starting height of 3.
    EXPECT_GT(highest, 2.5f);
}

} // namespace

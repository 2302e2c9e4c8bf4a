/*
 * Checks how crossings on the vehicle node graph get their traffic light packs. The number of
 * links on a node decides the template, and each pack is named after its node and placed at it.
 * The packs go into one container found by name, which is emptied and reused on each run. A
 * missing node container must stop the run before that emptying.
 */
#include "game/city/TrafficLightsGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/city/Node.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using engine::GameObject;
using engine::Vector3;
using Game::Traffic::Node;
using testing_support::SceneFixture;

class TrafficLightsGeneratorTest : public SceneFixture {
protected:
    Node* NodeUnder(GameObject* parent, const std::string& name, const Vector3& at) {
        GameObject* object = Create(name);
        object->transform()->SetParent(parent->transform(), false);
        // Set after parenting, as a world position, so the node stands at the given point wherever
        // its parent is.
        object->transform()->SetPosition(at);
        return object->AddComponent<Node>();
    }
};

TEST_F(TrafficLightsGeneratorTest, CrossingsGetPacksByTheirLinksUnderTrafficLights) {
    GameObject* vehicleNodes = Create("VehicleNodes");
    Node* triple = NodeUnder(vehicleNodes, "T", {10, 0, 0});
    Node* four = NodeUnder(vehicleNodes, "X", {20, 0, 0});
    Node* road = NodeUnder(vehicleNodes, "R", {30, 0, 0});
    for (int i = 0; i < 3; ++i) {
        triple->NodeLinks.push_back({road, 0.0f});
    }
    for (int i = 0; i < 4; ++i) {
        four->NodeLinks.push_back({road, 0.0f});
    }
    // Two links make a plain stretch of road, which gets no pack. That is why three nodes give
    // only two packs below.
    road->NodeLinks = {{triple, 0.0f}, {four, 0.0f}};
    GameObject* old = Create("Traffic Lights");
    // A leftover child from an earlier run. It must be gone afterwards, or the child count would
    // be three.
    Create("Stale")->transform()->SetParent(old->transform(), false);

    auto* generator = Create("Tools")->AddComponent<TrafficLightsGenerator>();
    generator->VehicleNodesContainer = vehicleNodes;
    generator->TripleTrafficLights = world().CreateTemplate("TripleLights");
    generator->FourthTrafficLights = world().CreateTemplate("FourLights");
    generator->GenerateTrafficLightsPacks();

    GameObject* lights = GameObject::Find("Traffic Lights");
    ASSERT_EQ(lights, old);
    ASSERT_EQ(lights->transform()->childCount(), 2);
    GameObject* first = lights->transform()->GetChild(0)->gameObject();
    GameObject* second = lights->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(first->name(), "T_TripleLights(Clone)");
    EXPECT_EQ(second->name(), "X_FourLights(Clone)");
    EXPECT_EQ(first->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(second->transform()->position(), Vector3(20, 0, 0));

    // Run again: the container is emptied first, so the packs are not doubled.
    generator->GenerateTrafficLightsPacks();
    EXPECT_EQ(GameObject::Find("Traffic Lights")->transform()->childCount(), 2);
}

TEST_F(TrafficLightsGeneratorTest, NoNodesContainerIsAnErrorAndTouchesNoLights) {
    GameObject* lights = Create("Traffic Lights");
    Create("Kept")->transform()->SetParent(lights->transform(), false);
    auto* generator = Create("Tools")->AddComponent<TrafficLightsGenerator>();
    // The exception is caught by hand because its text is checked as well as its type; FAIL covers
    // the case where nothing is thrown.
    try {
        generator->GenerateTrafficLightsPacks();
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Vehicle nodes container not found!");
    }
    // The child survives, so the nodes container is checked before the old lights are cleared.
    EXPECT_EQ(lights->transform()->childCount(), 1);
}

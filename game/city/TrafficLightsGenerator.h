#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"

#include <string>

// Places the traffic-light packs of a road network: one at every crossing node, under the
// scene object "Traffic Lights".
class TrafficLightsGenerator : public engine::Component {
public:
    static constexpr const char* TrafficLightsGameObjectName = "Traffic Lights";

    // A TripleTrafficLights at every node under VehicleNodesContainer with exactly 3 links, a
    // FourthTrafficLights at every node with more, each named after its node; the container
    // is emptied first. Throws std::runtime_error without VehicleNodesContainer.
    void GenerateTrafficLightsPacks();
    // For every scene object named WorkpieceName: an instance of ConfigurateWorkpiecePrefab
    // whose child of that name takes the workpiece's pose, under the container, its light's
    // RedFirst false, true, false, ... in the order found; the workpiece is switched off.
    void GenerateTrafficLightsOnWorkpiece();
    // Drops the emptied entries from the object lists of every light in the scene.
    static void ClearTrafficLightsLinks();

    engine::Ptr<engine::GameObject> VehicleNodesContainer;
    engine::Ptr<engine::GameObject> FourthTrafficLights;
    engine::Ptr<engine::GameObject> TripleTrafficLights;
    std::string WorkpieceName;
    engine::Ptr<engine::GameObject> ConfigurateWorkpiecePrefab;

private:
    // "Traffic Lights" emptied of its children, or a new one.
    static engine::GameObject* TrafficLightsContainer();
};

/*
 * Fills the "Traffic Lights" container in one of two ways: from the road nodes, with a pack chosen
 * by the number of links, or from placed workpieces, whose pose an instance of the template takes
 * over. Both go through TrafficLightsContainer, which destroys what the container held, so each
 * run replaces the result of the one before. ClearTrafficLightsLinks stands apart and tidies the
 * lights already in the scene.
 */
#include "game/city/TrafficLightsGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/city/Node.h"
#include "game/city/TrafficLight.h"

#include <stdexcept>
#include <vector>

engine::GameObject* TrafficLightsGenerator::TrafficLightsContainer() {
    engine::GameObject* container = engine::GameObject::Find(TrafficLightsGameObjectName);
    if (container == nullptr) {
        return engine::GameObject::Create(TrafficLightsGameObjectName);
    }
    // Gathered first, because destroying a child at once changes the list being walked.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < container->transform()->childCount(); ++i) {
        children.push_back(container->transform()->GetChild(i)->gameObject());
    }
    for (engine::GameObject* child : children) {
        engine::Object::DestroyImmediate(child);
    }
    return container;
}

void TrafficLightsGenerator::GenerateTrafficLightsPacks() {
    // Checked before the container is touched, so a failed call leaves the existing lights in
    // place.
    if (!VehicleNodesContainer) {
        throw std::runtime_error("Vehicle nodes container not found!");
    }
    engine::GameObject* container = TrafficLightsContainer();
    for (Game::Traffic::Node* node :
         VehicleNodesContainer->GetComponentsInChildren<Game::Traffic::Node>(true)) {
        const std::size_t links = node->NodeLinks.size();
        // Up to two links is a road's end or a plain bend, which needs no lights.
        if (links <= 2) {
            continue;
        }
        engine::GameObject* pack =
            links == 3 ? TripleTrafficLights.get() : FourthTrafficLights.get();
        if (pack == nullptr) {
            engine::Log::Error("No traffic lights template for node '" + node->name() + "'");
            continue;
        }
        engine::GameObject* lights =
            engine::Instantiate(pack, node->transform()->position(), engine::Quaternion::identity,
                                container->transform());
        lights->SetName(node->name() + "_" + lights->name());
    }
}

void TrafficLightsGenerator::GenerateTrafficLightsOnWorkpiece() {
    engine::GameObject* prefab = ConfigurateWorkpiecePrefab.get();
    if (prefab == nullptr || WorkpieceName.empty()) {
        engine::Log::Error("No workpiece name or traffic lights template to configure");
        return;
    }
    // The search is finished before the first instance is made, since each new instance can bring
    // a child of the same name that would match as well.
    std::vector<engine::GameObject*> workpieces;
    for (engine::Transform* object : engine::FindObjectsOfType<engine::Transform>()) {
        if (object->gameObject()->name() == WorkpieceName) {
            workpieces.push_back(object->gameObject());
        }
    }
    engine::GameObject* container = TrafficLightsContainer();
    bool redFirst = false;
    for (engine::GameObject* workpiece : workpieces) {
        engine::GameObject* lights = engine::Instantiate(prefab, container->transform());
        const engine::Transform* piece = workpiece->transform();
        // The root placed so that its child of the workpiece's name lands on the workpiece.
        engine::Quaternion rotation = piece->rotation();
        engine::Vector3 position = piece->position();
        if (const engine::Transform* anchor = lights->transform()->Find(WorkpieceName)) {
            // Solves root * anchor = workpiece for the root. With no rotation, scale 1, the anchor
            // at (2, 0, 0) and the workpiece at (10, 0, 5), the root goes to (8, 0, 5). Without
            // such a child the root itself takes the workpiece's pose.
            rotation = piece->rotation() * engine::Quaternion::Inverse(anchor->localRotation());
            // Uses the new root rotation, so it has to be worked out after it.
            position = piece->position() -
                       rotation * engine::Vector3::Scale(anchor->localPosition(),
                                                         lights->transform()->localScale());
        }
        lights->transform()->SetPositionAndRotation(position, rotation);
        if (auto* light = lights->GetComponentInChildren<Game::Traffic::TrafficLight>(true)) {
            light->RedFirst = redFirst;
        }
        redFirst = !redFirst;
        workpiece->SetActive(false);
    }
}

void TrafficLightsGenerator::ClearTrafficLightsLinks() {
    for (Game::Traffic::TrafficLight* light :
         engine::FindObjectsOfType<Game::Traffic::TrafficLight>(true)) {
        light->ClearEmptyLinks();
    }
}

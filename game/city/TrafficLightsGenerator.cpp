#include "game/city/TrafficLightsGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"
#include "game/city/Node.h"

#include <stdexcept>
#include <vector>

engine::GameObject* TrafficLightsGenerator::TrafficLightsContainer() {
    engine::GameObject* container = engine::GameObject::Find(TrafficLightsGameObjectName);
    if (container == nullptr) {
        return engine::GameObject::Create(TrafficLightsGameObjectName);
    }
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
    if (!VehicleNodesContainer) {
        throw std::runtime_error("Vehicle nodes container not found!");
    }
    engine::GameObject* container = TrafficLightsContainer();
    for (Game::Traffic::Node* node :
         VehicleNodesContainer->GetComponentsInChildren<Game::Traffic::Node>(true)) {
        const std::size_t links = node->NodeLinks.size();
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

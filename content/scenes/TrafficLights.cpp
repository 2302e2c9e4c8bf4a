/*
 * Builds the traffic lights of the street crossings and registers the template of the traffic
 * driver. A crossing gets one light for each of its two streets, and a light owns three lamps and
 * the trigger boxes that hold traffic. The phases are plain data: each lists a colour, a duration
 * and the objects that belong to it, and the TrafficLight component receives the list. Positions
 * are worked out in world space from the crossing and the street's direction.
 */
#include "content/scenes/TrafficLights.h"

#include "content/Layers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/city/TrafficLight.h"
#include "game/vehicles/TrafficDriver.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Traffic::TrafficLight;
using Color = TrafficLight::TrafficLightColor;

// The four-way crossings of the street grid.
constexpr float kCrossings[][2] = {{-100, -100}, {-100, 100}, {100, -100}, {100, 100}};

// The position is set in world space after parenting, so nested objects take world coordinates
// too. A light at (100, 0, 100) under a pack at the same place stays there; as a local offset it
// would land at (200, 0, 200).
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetPosition(at);
    return child;
}

std::shared_ptr<engine::Material> LampMaterial(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    material->SetName(name);
    material->SetColor(color);
    return material;
}

// A lit quad on the pole, without a collider.
GameObject* Lamp(GameObject& light, const char* name, const Vector3& at,
                 const std::shared_ptr<engine::Material>& material) {
    GameObject* lamp = Child(light, name, at);
    lamp->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Quad));
    lamp->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return lamp;
}

// The box over the two right-hand lanes of the approach travelling along direction.
GameObject* BlockingBox(GameObject& light, const Vector3& crossing, const Vector3& direction) {
    // A quarter turn to the right on the ground: direction (0, 0, 1) gives right (1, 0, 0).
    // Direction must be horizontal and of length 1, or the offsets below are scaled with it.
    const Vector3 right(direction.z, 0.0f, -direction.x);
    // The box is 2 m deep, so the extra 1.0 puts its near face exactly BlockingBoxDistance before
    // the crossing. Shifted 3 m to the right and 6 m wide, it covers 0 to 6 m from the road's
    // centre line and leaves the oncoming lanes free. Raised by 1, it stands on the ground.
    const Vector3 centre =
        crossing - direction * (BlockingBoxDistance + 1.0f) + right * 3.0f + Vector3(0, 1, 0);
    GameObject* box = Child(light, "BlockingBox", centre);
    box->SetLayer(layers::TrafficPseudoObstacles);
    // Turns the box with the street, so its 6 m side lies across the lanes for both axes.
    box->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetSize({6.0f, 2.0f, 2.0f});
    return box;
}

// Axis is the street's direction with length 1. At crossing (100, 0, 100), the X street's pole
// stands at (92, 0, 92) and the Z street's at (108, 0, 92), so the two lights of a crossing do not
// share a corner.
void Light(GameObject& pack, const char* name, const Vector3& crossing, const Vector3& axis,
           bool redFirst) {
    GameObject* object = Child(pack, name, crossing);
    auto* light = object->AddComponent<TrafficLight>();
    light->RedFirst = redFirst;
    // The pole at the corner on the right of the +axis approach.
    const Vector3 pole = crossing - axis * 8.0f + Vector3(axis.z, 0.0f, -axis.x) * 8.0f;
    // Made on the first call and then shared by all lights. Recolouring one of these materials
    // would recolour that lamp at every crossing.
    static const auto red = LampMaterial("LampRed", {1, 0, 0, 1});
    static const auto yellow = LampMaterial("LampYellow", {1, 0.8f, 0, 1});
    static const auto green = LampMaterial("LampGreen", {0, 1, 0, 1});
    GameObject* redLamp = Lamp(*object, "Red", pole + Vector3(0, 4.0f, 0), red);
    GameObject* yellowLamp = Lamp(*object, "Yellow", pole + Vector3(0, 3.5f, 0), yellow);
    GameObject* greenLamp = Lamp(*object, "Green", pole + Vector3(0, 3.0f, 0), green);
    // Red and yellow hold both approaches of this street; the shared yellow holds all four.
    GameObject* boxes[2][2];
    // The first index is the phase, 0 for red and 1 for yellow, and the second is the travel
    // direction. The two phases get separate boxes at the same places, so no object belongs to two
    // phase lists.
    for (int side = 0; side < 2; ++side) {
        const Vector3 direction = side == 0 ? axis : -axis;
        boxes[0][side] = BlockingBox(*object, crossing, direction);
        boxes[1][side] = BlockingBox(*object, crossing, direction);
    }
    // Green lists only its lamp: with no box in its phase, nothing holds the street's traffic.
    light->LightAndObjects = {
        {Color::Red, RedPhaseTime, {redLamp, boxes[0][0], boxes[0][1]}},
        {Color::Yellow, YellowPhaseTime, {yellowLamp, boxes[1][0], boxes[1][1]}},
        {Color::Green, GreenPhaseTime, {greenLamp}},
    };
}

} // namespace

void RegisterTrafficTemplates(engine::World& world) {
    world.RegisterTemplate(TrafficDriverTemplate, [](GameObject& root) {
        // The root is a trigger on its own sensor layer, so it notices other objects without
        // pushing them.
        root.SetLayer(layers::TrafficSensor);
        auto* trigger = root.AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({2.0f, 1.5f, 2.0f});
        auto* engineSound = root.AddComponent<engine::AudioSource>();
        engineSound->SetLoop(true);
        // The engine loop waits for the driver component, which gets the source below, instead of
        // sounding as soon as a copy is made.
        engineSound->SetPlayOnAwake(false);
        engineSound->SetSpatialBlend(1.0f);
        root.AddComponent<Game::Traffic::TrafficDriver>()->EngineAudioSource = engineSound;
    });
}

void BuildTrafficLights(engine::Scene& scene) {
    GameObject* root = GameObject::Create(TrafficLightsRoot, scene);
    for (const auto& crossing : kCrossings) {
        // The pairs in the table are x and z, with the ground at y = 0. The pack's name is made
        // from the same numbers, for example Crossing_-100_100.
        const Vector3 at(crossing[0], 0.0f, crossing[1]);
        GameObject* pack = Child(*root,
                                 "Crossing_" + std::to_string(static_cast<int>(crossing[0])) + "_" +
                                     std::to_string(static_cast<int>(crossing[1])),
                                 at);
        // The two streets start opposed, red first on X and not on Z, so that they are not
        // released together.
        Light(*pack, "LightX", at, Vector3(1, 0, 0), true);
        Light(*pack, "LightZ", at, Vector3(0, 0, 1), false);
    }
}

} // namespace content::scenes

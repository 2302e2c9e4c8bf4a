/*
 * Registers the templates for whoever sits at a vehicle's wheel: seated drivers, autopilots for
 * police cars, tanks and the transformer, and the transformer's own car. It also fits a police car
 * with its siren. Each template is a builder function that puts components on a root object, and
 * shared builders take the differences as arguments or as a template parameter. The builders link
 * to other templates by name in the world, so those must be registered by the time a builder runs.
 */
#include "content/scenes/Drivers.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Audio.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/Robot.h"
#include "content/scenes/Vehicles.h"
#include "content/scenes/Weapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/characters/CarTransformer.h"
#include "game/driving/AutoPilotGunController.h"
#include "game/driving/Autopilot.h"
#include "game/driving/CollisionTrigger.h"
#include "game/driving/PoliceSiren.h"
#include "game/driving/TransformerAutopilot.h"
#include "game/vehicles/DummyDriver.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Sensor = CollisionTrigger::Sensor;

// Parenting without keeping the world pose leaves the child in the parent's space, and the local
// position then places it there.
GameObject* Child(GameObject& root, const char* name, const Vector3& local = Vector3::zero) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root.transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
}

// Civilian and police drivers differ only in the NPC template passed in; the seated body, the
// status prefab and the get-out time are common to both.
void BuildDriver(GameObject& root, const char* npc) {
    engine::World& world = engine::World::Current();
    auto* driver = root.AddComponent<DummyDriver>();
    driver->DriverModel = world.GetTemplate(SeatedDriverBodyTemplate);
    driver->DriverNPC = world.GetTemplate(npc);
    driver->DriverVehStatusPrefab = world.GetTemplate(DriverStatusTemplate);
    driver->getOutAnimationLength = DriverGetOutAnimationLength;
}

// The sensor boxes ride 0.3 m up, clear of the road; the autopilot sizes them to the vehicle.
template <class Pilot = Autopilot> void BuildAutopilot(GameObject& root) {
    // Pilot has to derive from Autopilot, because all the wiring below goes through the base
    // pointer. That is how the transformer's autopilot gets the same sensors and agent as the
    // ordinary one.
    Autopilot* pilot = root.AddComponent<Pilot>();
    auto* engineSound = root.AddComponent<engine::AudioSource>();
    // No clip is assigned and the source does not start by itself; it is only set to loop once
    // something plays.
    engineSound->SetPlayOnAwake(false);
    engineSound->SetLoop(true);
    GameObject* triggers = Child(root, "Triggers", {0.0f, 0.3f, 0.0f});
    for (auto [name, kind] :
         {std::pair{"Front", Sensor::Front}, std::pair{"Right", Sensor::Right},
          std::pair{"Left", Sensor::Left}, std::pair{"RightBlocking", Sensor::RightBlocking},
          std::pair{"LeftBlocking", Sensor::LeftBlocking}}) {
        // The five boxes start with the same size at the same spot, and only the name and
        // SensorType tell them apart.
        GameObject* box = Child(*triggers, name);
        box->SetLayer(layers::IgnoreRaycast);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        // As triggers the boxes report overlaps without pushing on anything, so they can reach
        // into other cars without causing a collision.
        collider->SetIsTrigger(true);
        collider->SetSize({0.5f, 1.5f, 1.0f});
        box->AddComponent<CollisionTrigger>()->SensorType = kind;
    }
    pilot->Triggers = triggers;
    GameObject* agent = Child(root, "Agent");
    auto* navigation = agent->AddComponent<engine::NavMeshAgent>();
    // It only plans: the autopilot drives the body and puts the agent back each frame.
    navigation->SetUpdatePosition(false);
    pilot->NavMeshAgent = navigation;
    // The agent's object starts switched off, so it has to be activated before it can plan a path.
    agent->SetActive(false);
    pilot->DropPassengersBlockingLayer = masks::BlockedLayerMask;
    pilot->MaxDistanceToDrop = 20.0f;
}

// The autopilot must be built first: the gun controller picks it up from the same root with
// GetComponent and would otherwise get null.
void BuildTankAutopilot(GameObject& root) {
    BuildAutopilot<>(root);
    auto* gun = root.AddComponent<AutoPilotGunController>();
    gun->LauncherPrefab = engine::World::Current().GetTemplate(TankCannonTemplate);
    gun->m_AutoPilot = root.GetComponent<Autopilot>();
}

} // namespace

void BuildPoliceSiren(GameObject& root) {
    auto* siren = root.AddComponent<PoliceSiren>();
    // The lights are mirrored 0.3 m either side of the centre line just above the roof. The marks
    // float 20 m up and lie on the minimap layer, apart from the car's own parts.
    siren->BlueLight = Child(root, "BlueLight", {-0.3f, 1.35f, 0.0f});
    siren->RedLight = Child(root, "RedLight", {0.3f, 1.35f, 0.0f});
    siren->BlueMark = Child(root, "BlueMark", {-0.5f, 20.0f, 0.0f});
    siren->RedMark = Child(root, "RedMark", {0.5f, 20.0f, 0.0f});
    // All four parts start switched off, so a police car shows neither lights nor marks until its
    // siren component turns them on.
    for (GameObject* part : {siren->BlueLight.get(), siren->RedLight.get(), siren->BlueMark.get(),
                             siren->RedMark.get()}) {
        part->SetActive(false);
    }
    siren->BlueMark->SetLayer(layers::MiniMap);
    siren->RedMark->SetLayer(layers::MiniMap);
    GameObject* speaker = Child(root, "Siren", {0.0f, 1.3f, 0.0f});
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->SetLoop(true);
    source->SetPlayOnAwake(true);
    siren->SirenAudioSource = source;
    // The clip is handed to the siren component; the audio source itself is given none here.
    siren->SirenSound = audio::Clip("PoliceSiren1");
}

// The seated body comes first because both driver builders look it up by name.
void RegisterDriverTemplates(engine::World& world) {
    world.RegisterTemplate(SeatedDriverBodyTemplate, BuildRobotBones);
    world.RegisterTemplate(CivilianDriverTemplate,
                           [](GameObject& root) { BuildDriver(root, PedestrianNpcTemplate); });
    world.RegisterTemplate(PoliceDriverTemplate,
                           [](GameObject& root) { BuildDriver(root, PoliceNpcTemplate); });
    world.RegisterTemplate(PoliceAutopilotTemplate, BuildAutopilot<>);
    world.RegisterTemplate(TransformerAutopilotTemplate, BuildAutopilot<TransformerAutopilot>);
    // A fast city car that stands up as the wild robot.
    world.RegisterTemplate(TransformerCarTemplate, [&world](GameObject& root) {
        // The builder holds the world by reference, so that world must outlive the registered
        // template. The car is built first, and the transformer component is then added on the
        // finished root.
        BuildTunedCar(root, world, {1500.0f, 0.05f, 0.6f, 150.0f, SportsCarSpecific});
        root.AddComponent<CarTransformer>()->NPCRobotPrefab =
            world.GetTemplate(TransformerRobotNpcTemplate);
    });
    // The tank has its own builder because it needs the gun controller on top of the common
    // autopilot.
    world.RegisterTemplate(TankAutopilotTemplate, BuildTankAutopilot);
}

} // namespace content::scenes

// The weapons' test range: "Game" with targets, a wall and the burning zone beside the start.
#include "content/Layers.h"
#include "content/scenes/Projectiles.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

#include "game/characters/HitEntity.h"
#include "game/combat/DPSMeter.h"
#include "game/npc/RagdollMark.h"
#include "game/weapons/DamageOverTimeArea.h"
#include <utility>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;

GameObject* Placed(engine::Transform* parent, const char* name, int layer, const Vector3& at) {
    GameObject* object = GameObject::Create(name, *parent->gameObject()->scene());
    object->transform()->SetParent(parent, false);
    object->transform()->SetLocalPosition(at);
    object->SetLayer(layer);
    return object;
}

// A standing target of the gangs with the usual 100 health.
void Dummy(engine::Transform* range, const char* name, const Vector3& at) {
    GameObject* dummy = Placed(range, name, layers::Character, at);
    auto* capsule = dummy->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    dummy->AddComponent<HitEntity>()->Faction = Faction::Gang;
}

// A loose body on the ragdolls' layer; blasts push the marked ones from 5 kg, never a plain box.
void Loose(engine::Transform* range, const char* name, const Vector3& at, float mass, bool mark) {
    GameObject* body = Placed(range, name, layers::SmallDynamic, at);
    body->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
    body->AddComponent<engine::Rigidbody>()->SetMass(mass);
    if (mark) {
        body->AddComponent<RagdollMark>();
    }
}

} // namespace

// The robot starts at the origin looking along +z: the dummies stand ahead of it, the thin
// wall and the loose bodies to its right, the burning zone to its left.
void BuildWeaponsRange(engine::Scene& scene) {
    BuildGame(scene);
    engine::Transform* range = GameObject::Create("Range", scene)->transform();
    for (const auto& [name, z] :
         {std::pair{"Dummy2", 2.0f}, {"Dummy4", 4.0f}, {"Dummy10", 10.0f}}) {
        Dummy(range, name, Vector3(0.0f, 0.0f, z));
    }
    GameObject* wall =
        Placed(range, "Wall", layers::ComplexStaticObject, Vector3(6.0f, 1.5f, 10.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4.0f, 3.0f, 0.2f));
    Loose(range, "Ragdoll4kg", Vector3(6.0f, 0.2f, 4.0f), 4.0f, true);
    Loose(range, "Ragdoll5kg", Vector3(6.0f, 0.2f, 5.0f), 5.0f, true);
    Loose(range, "Box5kg", Vector3(6.0f, 0.2f, 6.0f), 5.0f, false);
    BuildBurningZone(scene, range)->transform()->SetLocalPosition(Vector3(-8.0f, 1.0f, 6.0f));
    // The tuning target: it logs the damage it takes every 10 s and never dies.
    GameObject* meter = Placed(range, "DPSMeter", layers::Character, Vector3(-4.0f, 0.0f, 10.0f));
    auto* capsule = meter->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    meter->AddComponent<DPSMeter>()->time = 10.0f;
}

} // namespace content::scenes

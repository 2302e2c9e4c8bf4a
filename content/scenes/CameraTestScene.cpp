#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraManager.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Block(engine::Scene& scene, const char* name, const Vector3& position,
                  const Vector3& size) {
    GameObject* block = GameObject::Create(name, scene);
    block->transform()->SetPosition(position);
    block->transform()->SetLocalScale(size);
    block->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    // Each block its own material: a fade changes the shared material's alpha.
    block->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Diffuse")));
    block->AddComponent<engine::BoxCollider>();
    return block;
}

} // namespace

// The Game scene with a "Player" target 1 m above the ground facing +z, the camera 2 m
// behind it; between them a see-through pillar and a trigger volume, and a wall beyond the
// camera's reach that a longer "Distance" runs into.
void BuildCameraTest(engine::Scene& scene) {
    BuildGame(scene);
    GameObject* player = GameObject::Create("Player", scene);
    player->SetTag("Player");
    player->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    Block(scene, "Pillar", Vector3(0.0f, 1.5f, -1.0f), Vector3(0.3f, 3.0f, 0.3f))
        ->SetTag("CameraTransparent");
    GameObject* trigger =
        Block(scene, "TriggerVolume", Vector3(0.0f, 1.0f, -1.6f), Vector3(3.0f, 3.0f, 0.4f));
    trigger->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Block(scene, "Wall", Vector3(0.0f, 2.0f, -4.1f), Vector3(10.0f, 4.0f, 0.2f));
    for (GameObject* root : scene.GetRootGameObjects()) {
        engine::Transform* view =
            root->name() == "GameCamera" ? root->transform()->Find("CameraManager") : nullptr;
        if (view != nullptr) {
            view->GetComponent<Game::Character::CameraManager>()->CameraTarget =
                player->transform();
        }
    }
}

} // namespace content::scenes

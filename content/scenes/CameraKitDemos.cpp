/*
 * Builds four small scenes that show the camera kit at work and registers their builders with the
 * world. Each builder follows the same order: ground, then the body or box to look at, then the
 * camera rig, which is handed that target's transform, and last the on-screen help and the scene's
 * own example component. The target therefore has to exist before the rig is built. The helpers at
 * the top keep the bodies alike, and one of them also serves as the template for bodies made
 * later.
 */
#include "content/scenes/CameraDemoRig.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/camera/CursorLocking.h"
#include "game/camerademo/DummyDemo.h"
#include "game/camerademo/DummyPlayer.h"
#include "game/camerademo/HelpScreen.h"
#include "game/camerademo/MultiplayerDemo.h"
#include "game/camerademo/SpawnDespawn.h"
#include "game/camerademo/TestCustomInput.h"
#include "game/characters/Player.h"
#include "game/input/InputManager.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ModeType = Game::Character::Modes::Modes::Type;

// A visible 1 x 2 x 1 m box standing on the ground.
void BoxShape(GameObject& root) {
    root.AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    // A new material on every call, so a change to one box's shared material, such as a fade of
    // its alpha, does not show on the other boxes.
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Diffuse")));
}

// The kit's simple body, tagged as the player.
void DummyBody(GameObject& root) {
    // Runs for bodies made through Body and also as the DemoDummyPlayer template, so a change here
    // reaches both the first body of a scene and the ones made from the template.
    root.SetTag("Player");
    BoxShape(root);
    root.AddComponent<Game::Character::CharacterController::DummyPlayer>();
}

GameObject* Body(engine::Scene& scene, const char* name, const Vector3& position) {
    GameObject* body = GameObject::Create(name, scene);
    // Placed before DummyBody adds the components, so they find the object at its final spot from
    // the start.
    body->transform()->SetPosition(position);
    DummyBody(*body);
    return body;
}

HelpScreen* Help(engine::Scene& scene) {
    auto* help = GameObject::Create("HelpScreen", scene)->AddComponent<HelpScreen>();
    // The help takes x 10 and 120 on the row at y 10; the demo menus below start at 330 and 490 on
    // the same row, so move them together.
    help->guiPos = Vector2(10.0f, 10.0f);
    help->showLiveGUIPos = Vector2(120.0f, 10.0f);
    return help;
}

// The simple body with the menu of every mode and the camera effects.
void BuildCameraDummyDemo(engine::Scene& scene) {
    BuildDemoGround(scene);
    GameObject* body = Body(scene, "DummyPlayer", Vector3::zero);
    BuildCameraDemoRig(scene, body->transform());
    BuildDemoProjector(scene);
    GameObject::Create("CursorLocking", scene)
        ->AddComponent<Game::Character::Utils::CursorLocking>();
    Help(scene);
    auto* menu = GameObject::Create("DummyDemo", scene)->AddComponent<DummyDemo>();
    menu->player = body->transform();
    menu->gameModesGUIPos = Vector2(330.0f, 10.0f);
    menu->effectsGUIPos = Vector2(490.0f, 10.0f);
}

// Three player bodies in a row under "Players"; the switcher hands the camera from one to
// another and marks the others remote.
void BuildCameraMultiplayerDemo(engine::Scene& scene) {
    BuildDemoGround(scene);
    GameObject* players = GameObject::Create("Players", scene);
    for (int i = 0; i < MultiplayerDemoPlayers; ++i) {
        GameObject* body = GameObject::Create("Player" + std::to_string(i + 1), scene);
        body->transform()->SetParent(players->transform());
        // Spaced 3 m apart along x: Player1 at 0, Player2 at 3, Player3 at 6.
        body->transform()->SetPosition(Vector3(3.0f * static_cast<float>(i), 0.0f, 0.0f));
        BoxShape(*body);
        // Just the first body starts as the local one; for i = 1 and above the flag is true.
        body->AddComponent<Game::Character::CharacterController::Player>()->SetRemote(i > 0);
    }
    // Child 0 is Player1, the body that was not marked remote, so the camera starts on the local
    // player. This relies on the loop parenting the bodies in order.
    BuildCameraDemoRig(scene, players->transform()->GetChild(0));
    Help(scene);
    auto* menu = GameObject::Create("MultiplayerDemo", scene)->AddComponent<MultiplayerDemo>();
    menu->playersParent = players->transform();
    menu->gameModesGUIPos = Vector2(330.0f, 10.0f);
    menu->effectsGUIPos = Vector2(490.0f, 10.0f);
}

// The simple body and the example that takes it away and brings it back.
void BuildCameraSpawnDespawnDemo(engine::Scene& scene) {
    BuildDemoGround(scene);
    GameObject* body = Body(scene, "DummyPlayer", Vector3::zero);
    BuildCameraDemoRig(scene, body->transform());
    Help(scene);
    auto* example = GameObject::Create("SpawnDespawn", scene)
                        ->AddComponent<Game::Character::Examples::SpawnDespawn>();
    // The template must be registered by now; RegisterCameraKitDemos does that along with the
    // scenes.
    example->CharacterControllerPrefab = engine::World::Current().GetTemplate(DemoDummyPlayer);
    example->CharacterControllerCurrent = body;
    example->position = body->transform()->position();
}

// An orbit viewer around a box, fed through the custom input preset by the mouse.
void BuildCameraCustomInputDemo(engine::Scene& scene) {
    BuildDemoGround(scene);
    GameObject* box = GameObject::Create("Box", scene);
    box->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    BoxShape(*box);
    BuildCameraDemoRig(scene, box->transform(), ModeType::Orbit);
    for (GameObject* root : scene.GetRootGameObjects()) {
        // The input object is looked up by name, so renaming "GameCamera" or "CameraInput" would
        // skip the assignment without a message and leave the preset as the rig set it. An object
        // that is found must carry an InputManager, as the result is used unchecked.
        if (engine::Transform* input =
                root->name() == "GameCamera" ? root->transform()->Find("CameraInput") : nullptr) {
            input->GetComponent<Game::Character::Input::InputManager>()->InputPreset =
                Game::Character::Input::InputPreset::Custom;
        }
    }
    Help(scene);
    GameObject::Create("TestCustomInput", scene)
        ->AddComponent<Game::Character::Examples::TestCustomInput>();
}

} // namespace

void RegisterCameraKitDemos(engine::World& world) {
    world.RegisterTemplate(DemoDummyPlayer, DummyBody);
    world.RegisterScene(CameraDummyDemo, BuildCameraDummyDemo);
    world.RegisterScene(CameraMultiplayerDemo, BuildCameraMultiplayerDemo);
    world.RegisterScene(CameraSpawnDespawnDemo, BuildCameraSpawnDespawnDemo);
    world.RegisterScene(CameraCustomInputDemo, BuildCameraCustomInputDemo);
}

} // namespace content::scenes

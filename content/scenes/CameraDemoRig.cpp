/*
 * Builds the camera side of the demo scenes: the rig, the ground to walk on and the ground marker.
 * The rig is a tree under one root, where each part gets its own child object, and the manager's
 * object also carries the camera. The target must exist before the rig is built, since the manager
 * is given its transform, while anything that takes the rig's camera has to be set up afterwards.
 * The three builders share no state and communicate through the scene alone.
 */
#include "content/scenes/CameraDemoRig.h"

#include "content/scenes/CameraEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/DeadCameraMode.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/DebugCameraMode.h"
#include "game/camera/DebugConfig.h"
#include "game/camera/EmptyCameraMode.h"
#include "game/camera/EmptyConfig.h"
#include "game/camera/FPSCameraMode.h"
#include "game/camera/FPSConfig.h"
#include "game/camera/LookAtCameraMode.h"
#include "game/camera/LookAtConfig.h"
#include "game/camera/OrbitCameraMode.h"
#include "game/camera/OrbitConfig.h"
#include "game/camera/RPGCameraMode.h"
#include "game/camera/RPGConfig.h"
#include "game/camera/RTSCameraMode.h"
#include "game/camera/RTSConfig.h"
#include "game/camera/ThirdPersonCameraMode.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/camerademo/RTSProjector.h"
#include "game/input/CustomInput.h"
#include "game/input/FPSInput.h"
#include "game/input/InputManager.h"
#include "game/input/OrbitInput.h"
#include "game/input/RPGInput.h"
#include "game/input/RTSInput.h"
#include "game/input/ThirdPersonInput.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;
namespace Modes = Game::Character::Modes;
namespace Configs = Game::Character::Config;
namespace Inputs = Game::Character::Input;

// The configuration goes on first, so it is already on the object when the mode wakes. Returning
// the base type lets modes of different classes share one array.
template <class Mode, class Configuration> Modes::CameraMode* AddMode(GameObject* object) {
    object->AddComponent<Configuration>();
    return object->AddComponent<Mode>();
}

} // namespace

// The collision first (a mode's Init reads its instance, and components wake in creation
// order), then the manager, the modes beside it, the effects, and the input slots last.
void BuildCameraDemoRig(engine::Scene& scene, engine::Transform* target, Modes::Modes::Type start) {
    GameObject* rig = GameObject::Create("GameCamera", scene);
    // Parts are attached to a root that is left at its default placement, so a local position set
    // on one of them is also its world position.
    const auto child = [&](const char* name) {
        GameObject* object = GameObject::Create(name, scene);
        object->transform()->SetParent(rig->transform());
        return object;
    };
    GameObject* collision = child("CameraCollision");
    collision->AddComponent<Game::Character::Collision::CameraCollision>();
    collision->AddComponent<Configs::CollisionConfig>();

    GameObject* view = child("CameraManager");
    // A starting view 3 units up and 6 behind the origin.
    view->transform()->SetLocalPosition(engine::Vector3(0.0f, 3.0f, -6.0f));
    view->SetTag("MainCamera");
    auto* camera = view->AddComponent<engine::Camera>();
    auto* manager = view->AddComponent<Game::Character::CameraManager>();
    manager->VelixCamera = camera;
    manager->CameraTarget = target;

    // The initialisers run from left to right, so the mode objects are created in the order
    // written. A new mode needs an entry here, or the search below can't select it.
    Modes::CameraMode* modes[] = {
        AddMode<Modes::ThirdPersonCameraMode, Configs::ThirdPersonConfig>(
            child("ThirdPersonCameraMode")),
        AddMode<Modes::FPSCameraMode, Configs::FPSConfig>(child("FPSCameraMode")),
        AddMode<Modes::RTSCameraMode, Configs::RTSConfig>(child("RTSCameraMode")),
        AddMode<Modes::RPGCameraMode, Configs::RPGConfig>(child("RPGCameraMode")),
        AddMode<Modes::OrbitCameraMode, Configs::OrbitConfig>(child("OrbitCameraMode")),
        AddMode<Modes::LookAtCameraMode, Configs::LookAtConfig>(child("LookAtCameraMode")),
        AddMode<Modes::DebugCameraMode, Configs::DebugConfig>(child("DebugCameraMode")),
        AddMode<Modes::DeadCameraMode, Configs::DeadConfig>(child("DeadCameraMode")),
        AddMode<Modes::EmptyCameraMode, Configs::EmptyConfig>(child("EmptyCameraMode")),
    };
    // Compares what each mode reports about itself, so the array's order doesn't matter for the
    // choice. If none matches, the manager's start mode is left as it was constructed.
    for (Modes::CameraMode* mode : modes) {
        if (mode->Type() == start) {
            manager->ActivateModeOnStart = mode;
        }
    }

    AddCameraEffects(child("EffectManager"));

    GameObject* input = child("CameraInput");
    // The input manager precedes the presets on the same object, so it wakes before them.
    input->AddComponent<Inputs::InputManager>();
    input->AddComponent<Inputs::ThirdPersonInput>();
    input->AddComponent<Inputs::FPSInput>();
    input->AddComponent<Inputs::OrbitInput>();
    input->AddComponent<Inputs::RPGInput>();
    input->AddComponent<Inputs::RTSInput>();
    input->AddComponent<Inputs::CustomInput>();
}

void BuildDemoGround(engine::Scene& scene) {
    GameObject* ground = GameObject::Create("Ground", scene);
    // The box is 1 high and centred at -0.5, which brings its top to -0.5 + 0.5 = 0. The 60 by 60
    // extent reaches 30 units from the origin each way. Changing the thickness means moving the
    // centre too.
    ground->transform()->SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
    ground->transform()->SetLocalScale(engine::Vector3(60.0f, 1.0f, 60.0f));
    ground->AddComponent<engine::BoxCollider>();
    // Baked from the ground at the first step after the load.
    ground->AddComponent<engine::NavMeshSurface>();
}

void BuildDemoProjector(engine::Scene& scene) {
    GameObject* marker = GameObject::Create("RTSProjector", scene);
    auto* projector = marker->AddComponent<engine::Projector>();
    projector->SetMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Diffuse")));
    // Just the projector component is switched off; the object stays active, so the RTSProjector
    // beside it still runs.
    projector->SetEnabled(false);
    auto* rts = marker->AddComponent<RTSProjector>();
    rts->AnimTimeout = 0.5f;
    rts->Distance = 5.0f;
    rts->FovMin = 10.0f;
    rts->FovMax = 20.0f;
}

} // namespace content::scenes

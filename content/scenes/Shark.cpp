/*
 * Assembles a rideable shark in code: the physics body, the trigger volumes that find it and sense
 * water, the points for driver and camera, and the damage status. BuildShark does this for both
 * the plain shark and the robot's shark form, which differ in the vehicle component they get. The
 * controller and the model piece are separate templates that BuildShark looks up by name, so
 * RegisterSharkTemplates has to run before a shark is built. BuildSharkShore then places a sloping
 * beach and one shark beside it, built directly in the scene.
 */
#include "content/scenes/Shark.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Vehicles.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/camera/Modes.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/driving/SharkController.h"
#include "game/vehicles/DrivableShark.h"
#include "game/vehicles/DrivableSharkForTransformer.h"
#include "game/vehicles/SharkSetup.h"
#include "game/vehicles/VehicleSource.h"

#include <cmath>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// The beach ray looks for the ground, not the shark's own shell on BigDynamic.
constexpr int SharkGroundMask = masks::GroundLayerMask & ~masks::Bit(layers::BigDynamic);

// The position is set after the parenting, so it is read as an offset from root and not as a place
// in the world.
GameObject* Child(GameObject& root, const char* name, const Vector3& local) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(root.transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
}

engine::Transform* Point(GameObject& root, const char* name, const Vector3& local) {
    return Child(root, name, local)->transform();
}

// The model piece: the bubbles and the swimming tail, whose pace follows "SpeedMultipler".
void BuildSharkSpecific(GameObject& root) {
    // Registered as a template; BuildShark takes the SharkSpecific component from it as the
    // vehicle's VehicleSpecificPrefab.
    auto* specific = root.AddComponent<SharkSpecific>();
    specific->Name = VehicleList::Shark;
    specific->HasRadio = false;
    // Length, height and width repeat the size of the "Source" trigger in BuildShark (1.4 wide,
    // 1.2 high, 3.2 long); change them together.
    specific->MaxLength = 3.2f;
    specific->MaxHeight = 1.2f;
    specific->MaxWidth = 1.4f;
    GameObject* bubbles = Child(root, "Bubbles", {0.0f, 0.5f, 1.4f});
    auto* particles = bubbles->AddComponent<engine::ParticleSystem>();
    particles->emission().rateOverTime = 5.0f;
    specific->bubblesParticleSystem = particles;
    Child(root, "Tail", {0.0f, 0.5f, -1.5f});
    auto* animator = root.AddComponent<engine::Animator>();
    // Without the asset the error is logged and the animator keeps no controller, but the rest of
    // the piece is still built.
    if (const engine::TextAsset* asset = engine::Resources::LoadText("Animators/Shark")) {
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(asset->text));
    } else {
        engine::Log::Error("Shark: no text asset Animators/Shark");
    }
}

// Becomes the shark's VehicleControllerPrefab. The ground mask is the one the plain shark gets in
// BuildShark, so both look for the same ground and leave out the shark's own layer.
void BuildSharkController(GameObject& root) {
    auto* controller = root.AddComponent<SharkController>();
    controller->CameraModeType = static_cast<int>(Game::Character::Modes::Modes::Type::Shark);
    controller->ConfigName = "Shark";
    controller->GroundLayerMask = SharkGroundMask;
}

} // namespace

// Fills an empty root with a complete shark. The world must already hold the SharkSpecific
// template, because its component is read from it here without a null check.
void BuildShark(GameObject& root, engine::World& world, bool transformerForm) {
    root.SetLayer(layers::BigDynamic);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(1000.0f);
    rigidbody->SetDrag(2.0f);
    rigidbody->SetAngularDrag(2.0f);
    // The solid hull. Centred half its height up, it spans y 0 to 1 and z -1.5 to 1.5, so the
    // object's origin lies on the belly and the child offsets below are measured from there.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({1.2f, 1.0f, 3.0f});
    box->SetCenter({0.0f, 0.5f, 0.0f});
    // Held as the base type so that the points, prefabs and limits further down are set once for
    // both forms.
    DrivableVehicle* shark = nullptr;
    if (transformerForm) {
        shark = root.AddComponent<DrivableSharkForTransformer>();
    } else {
        auto* swimmer = root.AddComponent<DrivableShark>();
        // Equal to the drag given to the rigidbody above; the two belong together when the
        // swimming speed is tuned.
        swimmer->RigidbodyMaxDrag = 2.0f;
        swimmer->GroundLayerMask = SharkGroundMask;
        shark = swimmer;
    }

    // Found by the player's sensor; half its length is also the beach ray's reach.
    GameObject* source = Child(root, "Source", Vector3::zero);
    source->SetLayer(layers::IgnoreRaycast);
    auto* sourceBox = source->AddComponent<engine::BoxCollider>();
    // Larger than the hull by 0.1 on each side: 1.4 against 1.2 across, 1.2 against 1.0 in height
    // and 3.2 against 3.0 along. A trigger, so it detects without pushing anything.
    sourceBox->SetSize({1.4f, 1.2f, 3.2f});
    sourceBox->SetCenter({0.0f, 0.5f, 0.0f});
    sourceBox->SetIsTrigger(true);
    source->AddComponent<VehicleSource>();

    GameObject* water = Child(root, "WaterSensor", {0.0f, 0.5f, 0.0f});
    water->SetLayer(layers::IgnoreRaycast);
    auto* waterBox = water->AddComponent<engine::BoxCollider>();
    // A small cube at the middle of the hull, so contact with water is judged about the body's
    // centre and not at its belly or back.
    waterBox->SetSize({0.5f, 0.5f, 0.5f});
    waterBox->SetIsTrigger(true);
    shark->WaterSensor = water->AddComponent<Game::Character::WaterSensor>();

    shark->MaxSpeed = 80.0f;
    shark->CameraTarget = Point(root, "CameraTarget", {0.0f, 1.0f, 0.0f});
    // Matches the centre of the hull box, half a metre above the belly.
    shark->VehiclePoints.CenterOfMass = Point(root, "CenterOfMass", {0.0f, 0.5f, 0.0f});
    shark->VehiclePoints.DriverPosition = Point(root, "DriverPosition", {0.0f, 1.0f, 0.0f});
    shark->VehiclePoints.TrafficDriverPosition =
        Point(root, "TrafficDriverPosition", {0.0f, 1.0f, 0.0f});
    // List order follows the number in each name. Point 1 is on the right and the other four are
    // on the left; with the hull's side at 0.6, a point at 1.4 leaves 0.8 m between the body and
    // whoever steps up to it.
    shark->VehiclePoints.EnterFromPositions = {
        Point(root, "EnterPoint0", {-1.4f, 0.0f, 0.0f}),
        Point(root, "EnterPoint1", {1.4f, 0.0f, 0.0f}),
        Point(root, "EnterPoint2", {-2.0f, 0.0f, 0.3f}),
        Point(root, "EnterPoint3", {-1.4f, 0.0f, 0.8f}),
        Point(root, "EnterPoint4", {-1.6f, 0.0f, -0.6f}),
    };
    shark->VehiclePoints.JumpOutPosition = Point(root, "JumpOutPoint", {-2.0f, 0.5f, 0.0f});
    shark->VehicleControllerPrefab = world.GetTemplate(SharkControllerTemplate);
    // The controller is passed as a whole template object, but this field wants the component,
    // hence the lookup on the template.
    shark->VehicleSpecificPrefab =
        world.GetTemplate(SharkSpecificTemplate)->GetComponent<VehicleSpecific>();
    shark->ExitLeftMinDistance = 1.5f;
    shark->ExitRightMinDistance = 1.5f;

    GameObject* smokePoint = Child(root, "SmokePoint", {0.0f, 1.0f, 0.0f});
    GameObject* health = Child(root, "VehicleStatus", Vector3::zero);
    auto* status = health->AddComponent<VehicleStatus>();
    // The hull box, not the source or water triggers, which are larger or smaller than the body.
    status->MainCollider = box;
    status->SmokePoint = smokePoint;
    status->CarSmokes = {
        {VehicleStatus::SmokeState::Low, world.GetTemplate(CarSmokeLow)},
        {VehicleStatus::SmokeState::Medium, world.GetTemplate(CarSmokeMedium)},
        {VehicleStatus::SmokeState::Critical, world.GetTemplate(CarSmokeCritical)},
    };
    status->Explosion = world.GetTemplate(TestCarExplosion);
    status->ReplacementDestroyTime = 5.0f;
}

void RegisterSharkTemplates(engine::World& world) {
    world.RegisterTemplate(SharkControllerTemplate, BuildSharkController);
    world.RegisterTemplate(SharkSpecificTemplate, BuildSharkSpecific);
    // The lambda holds the world by reference, because a template builder receives just the root
    // while BuildShark also needs the world for its lookups.
    world.RegisterTemplate(SharkTemplate,
                           [&world](GameObject& root) { BuildShark(root, world, false); });
    world.RegisterTemplate(RobotSharkForm,
                           [&world](GameObject& root) { BuildShark(root, world, true); });
}

void BuildSharkShore(engine::Scene& scene) {
    // From the ground's edge at (50, 0) down to (74, -8), a third in slope, 20 m wide.
    const Vector3 top(50.0f, 0.0f, 0.0f);
    const Vector3 bottom(74.0f, -8.0f, 0.0f);
    // From (24, -8) with length about 25.3, the direction is (0.949, -0.316). Turning it a quarter
    // gives the normal (0.316, 0.949), which points up out of the slope.
    const Vector3 along = (bottom - top).normalized();
    const Vector3 normal(-along.y, along.x, 0.0f);
    const float length = Vector3::Distance(top, bottom);
    GameObject* beach = GameObject::Create(Beach, scene);
    beach->SetLayer(layers::Terrain);
    // The slab is 1 m thick, so its centre goes half a metre below the surface along the normal:
    // from (62, -4) to about (61.84, -4.47). Without this shift the top face would stand half a
    // metre proud of the ground's edge.
    Vector3 centre = (top + bottom) * 0.5f - normal * 0.5f;
    // Both end points have z 0, so the place along the shore is set here; 20 m of width around -20
    // covers z -30 to -10.
    centre.z = -20.0f;
    beach->transform()->SetPosition(centre);
    // Radians to degrees: the slope comes out at about -18.4, a turn about z that tips the slab's
    // far end down.
    const float degrees = std::atan2(along.y, along.x) * 57.29578f;
    beach->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    beach->transform()->SetLocalScale({length, 1.0f, 20.0f});
    beach->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
    beach->AddComponent<engine::MeshRenderer>();
    beach->AddComponent<engine::BoxCollider>(); // a unit cube, scaled with the object

    // In the shallows below the surface (y = -0.5), nose along the shore; parked, it sinks
    // onto the beach.
    GameObject* shark = GameObject::Create(SharkTemplate, scene);
    // At x 66 the beach surface is at y -5.33, and at the hull's landward side, x 65.4, it is at
    // -5.13. A belly at -5 therefore starts just clear of the slope, and z -25 lies within the
    // beach's width.
    shark->transform()->SetPosition({66.0f, -5.0f, -25.0f});
    BuildShark(*shark, engine::World::Current(), false);
}

} // namespace content::scenes

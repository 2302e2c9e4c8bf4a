/*
 * Builds a preview stage from primitive shapes and tells the registered shop items where and how
 * to appear on it. RegisterShopRoom gives the world a scene builder and a set of model templates.
 * BuildShopRoom lays out furniture, framings, spots and dummies, then passes them to the preview
 * manager as pairs keyed by position enums. ApplyPreviewVariables writes the same enums, a pose
 * and a template into the items, so both halves meet in the enum values and the "Preview/" names.
 * It fetches templates by name, so RegisterShopRoom has to run first.
 */
#include "content/scenes/ShopRoom.h"

#include "content/scenes/Garage.h"
#include "content/scenes/Items.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Robot.h"
#include "content/scenes/Shop.h"
#include "content/scenes/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/characters/PreviewHandTarget.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PreviewIKHandler.h"
#include "game/shop/PreviewStuffHelper.h"
#include "game/shop/ShopManager.h"
#include "game/store/DummyShopController.h"
#include "game/store/PrevewAnimationController.h"
#include "game/store/PreviewManager.h"
#include "game/store/PreviewRotator.h"

#include <map>
#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The shop keeps its own constant for this scene name. If the two strings drift apart, the build
// stops here instead of the shop asking for a scene nobody registered.
static_assert(std::string_view(ShopRoomScene) == ShopManager::PreviewRoomScene);

// The room shares the city's coordinates: 1 km below the ground and without colliders, no
// city query meets it.
const Vector3 RoomOrigin(0.0f, -1000.0f, 0.0f);

// The corners of the room, all facing +z, where the framings stand.
const Vector3 WardrobeAt(-5.0f, 0.0f, 0.0f);
// The corners are in the room's local space, so moving RoomOrigin moves them all together.
// Framings, furniture and spots are offsets from these points; shifting a corner carries its
// camera along.
const Vector3 WeaponryAt(0.0f, 0.0f, 0.0f);
const Vector3 CounterAt(5.0f, 0.0f, 0.0f);
const Vector3 GarageAt(11.0f, 0.0f, 0.0f);
// The stand is 4 wide around x = 11, so it covers 9 to 13; at 8.5 the robot stands just beside it
// and not on it.
const Vector3 GarageRobotAt(8.5f, 0.0f, 0.5f);

// Makes a new material on each call, so changing the colour of one object later does not tint
// another that began with the same colour.
std::shared_ptr<engine::Material> Colour(const char* name, const Color& colour) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetName(name);
    material->SetColor(colour);
    return material;
}

// The position is in the parent's space: SetParent with false keeps the local values, and a scaled
// parent scales the offset too. Under the 1.15 dummy, a child at height 1.3 ends up 1.495 above
// the dummy's origin.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(at);
    return child;
}

// Scales the object itself, so anything parented under it would be stretched as well. Callers that
// need further children put the shape on a child of its own, as PreviewModel does.
void Shape(GameObject& object, PrimitiveType shape, const Vector3& scale, const Color& colour) {
    object.transform()->SetLocalScale(scale);
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::GetPrimitive(shape));
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        Colour(object.name().c_str(), colour));
}

// A drawn box of the room, without a collider.
void Furniture(GameObject& room, const char* name, const Vector3& centre, const Vector3& size,
               const Color& colour) {
    // The position is the box's centre, so a piece standing on the floor needs half its height as
    // y: the wardrobe is 2.2 high and sits at 1.1.
    Shape(*Child(room, name, centre), PrimitiveType::Cube, size, colour);
}

// A framing: where the camera stands and which way it looks.
engine::Transform* Framing(GameObject& holder, const char* name, const Vector3& at,
                           const Vector3& lookAt) {
    // The view direction is the difference of two points in the holder's space, so they must not
    // coincide. The counter framing gives (0, 1.05, 0) - (0, 1.6, 2.5) = (0, -0.55, -2.5): towards
    // -z and slightly down.
    GameObject* framing = Child(holder, name, at);
    framing->transform()->SetLocalRotation(engine::Quaternion::LookRotation(lookAt - at));
    return framing->transform();
}

// Reads and parses the controller text anew for each dummy, so the dummies do not share one
// controller object. The result is null when the asset is missing, and the caller has to check for
// it.
std::shared_ptr<engine::AnimatorController> DummyAnimator() {
    const engine::TextAsset* asset = engine::Resources::LoadText(PreviewDummyAnimator);
    if (asset == nullptr) {
        engine::Log::Error(std::string("ShopRoom: no text asset ") + PreviewDummyAnimator);
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

// A robot dummy: the bones and body, what it wears things on, the hand that holds a previewed
// weapon, its pose and its two-handed hold.
GameObject* Dummy(GameObject& spot, const char* name, float size, const Color& colour) {
    // The dummy sits at the spot's origin, so turning the spot turns the dummy in place. Its size
    // is a uniform scale on the root and so carries over to bones, hand placeholder and hand
    // targets.
    GameObject* dummy = Child(spot, name, Vector3::zero);
    dummy->transform()->SetLocalScale(Vector3::one * size);
    auto* animator = dummy->AddComponent<engine::Animator>();
    // Hidden while the shop is closed, it keeps the pose last written: the pose is written
    // only when it changes.
    animator->SetKeepAnimatorControllerStateOnDisable(true);
    animator->SetAvatar(RobotAvatar());
    // Without a controller the dummy is still built complete and merely has no poses to play; the
    // error is already logged.
    if (auto controller = DummyAnimator()) {
        animator->SetRuntimeAnimatorController(controller);
    }
    // The bones come first, since the steps below hang things on them and look up the hand by its
    // bone path.
    BuildRobotBones(*dummy);
    BuildRobotBodyMeshes(*dummy);
    // Recolours the body while it is the only thing on the dummy; what is attached later keeps its
    // own material. The true also takes in renderers on inactive children.
    for (auto* renderer : dummy->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderer->SetSharedMaterial(Colour(name, colour));
    }
    auto* stuff = dummy->AddComponent<PreviewStuffHelper>();
    DressStuffHelper(*stuff, *dummy);
    // The path has to match the bone names made by BuildRobotBones exactly. If a bone is renamed,
    // Find yields null, the placeholder is not created and the helper's field stays unset, with no
    // message.
    if (engine::Transform* hand =
            dummy->transform()->Find("metarig/hips/spine/chest/shoulder.R/upper_arm.R/"
                                     "forearm.R/hand.R")) {
        GameObject* placeholder = GameObject::Create("PreviewWeaponPlaceholder");
        placeholder->transform()->SetParent(hand, false);
        placeholder->transform()->SetLocalPosition({0.05f, 0.0f, 0.0f});
        stuff->PreviewWeaponPlaceholder = placeholder->transform();
    }
    dummy->AddComponent<PrevewAnimationController>();
    auto* ik = dummy->AddComponent<PreviewIKHandler>();
    GameObject* targets = Child(*dummy, "IKTargets", Vector3::zero);
    // Resting places for the left hand and its elbow, in the dummy's own space: in front of the
    // chest and a little to the side. Two-handed models bring a grip and hint of their own.
    ik->leftIKHandTarget = Child(*targets, "LeftHandTarget", {-0.2f, 1.3f, 0.4f})->transform();
    ik->leftIKHandHint = Child(*targets, "LeftHandHint", {-0.4f, 1.2f, 0.1f})->transform();
    return dummy;
}

void BuildShopRoom(engine::Scene& scene) {
    // The visible room first: its dummies wake before the manager hides it.
    GameObject* room = GameObject::Create(ShopObjectName, scene);
    room->transform()->SetPosition(RoomOrigin);
    // Above the room and towards +z, the side the cameras look from, so the faces they see are
    // lit.
    GameObject* light = Child(*room, "Light", {3.0f, 6.0f, 6.0f});
    light->AddComponent<engine::Light>()->SetType(engine::LightType::Point);

    // The floor is 0.1 thick and centred at -0.05, which puts its top at y = 0, the height of the
    // corners. Around x = 3 with a width of 24 it runs from -9 to 15, under every corner.
    Furniture(*room, "Floor", {3.0f, -0.05f, 0.0f}, {24.0f, 0.1f, 10.0f}, Color(0.3f, 0.3f, 0.3f));
    Furniture(*room, "Wardrobe", WardrobeAt + Vector3(0.0f, 1.1f, -1.0f), {2.0f, 2.2f, 0.5f},
              Color(0.5f, 0.35f, 0.2f));
    Furniture(*room, "WeaponRack", WeaponryAt + Vector3(0.0f, 1.1f, -1.0f), {2.0f, 2.2f, 0.3f},
              Color(0.25f, 0.25f, 0.3f));
    Furniture(*room, "Counter", CounterAt + Vector3(0.0f, 0.5f, 0.0f), {1.6f, 1.0f, 0.6f},
              Color(0.6f, 0.5f, 0.4f));
    Furniture(*room, "GarageStand", GarageAt + Vector3(0.0f, 0.05f, 0.0f), {4.0f, 0.1f, 4.0f},
              Color(0.2f, 0.2f, 0.2f));

    // The holder has no offset, rotation or scale, so a framing's local values are also room
    // coordinates. The camera's starting pose below relies on that.
    GameObject* framings = Child(*room, "CameraFramings", Vector3::zero);
    using Cam = PreviewCameraPositions;
    // The order matters: the camera's start is taken from this array by index. New framings belong
    // at the end, or that index has to move with them.
    const std::pair<Cam, engine::Transform*> cams[] = {
        {Cam::Сounter, Framing(*framings, "Counter", CounterAt + Vector3(0.0f, 1.6f, 2.5f),
                               CounterAt + Vector3(0.0f, 1.05f, 0.0f))},
        {Cam::Wardrobe, Framing(*framings, "Wardrobe", WardrobeAt + Vector3(0.0f, 1.2f, 3.5f),
                                WardrobeAt + Vector3(0.0f, 1.0f, 0.0f))},
        {Cam::Weaponry, Framing(*framings, "Weaponry", WeaponryAt + Vector3(0.0f, 1.3f, 2.6f),
                                WeaponryAt + Vector3(0.0f, 1.2f, 0.0f))},
        {Cam::Garage, Framing(*framings, "Garage", GarageAt + Vector3(0.0f, 2.2f, 6.5f),
                              GarageAt + Vector3(0.0f, 0.8f, 0.0f))},
        {Cam::WardrobeHead,
         Framing(*framings, "WardrobeHead", WardrobeAt + Vector3(0.0f, 1.7f, 1.4f),
                 WardrobeAt + Vector3(0.0f, 1.65f, 0.0f))},
        {Cam::WardrobeLegs,
         Framing(*framings, "WardrobeLegs", WardrobeAt + Vector3(0.0f, 0.6f, 1.8f),
                 WardrobeAt + Vector3(0.0f, 0.35f, 0.0f))},
        {Cam::GarageRobot,
         Framing(*framings, "GarageRobot", GarageRobotAt + Vector3(0.0f, 1.2f, 2.5f),
                 GarageRobotAt + Vector3(0.0f, 1.0f, 0.0f))},
        {Cam::CounterHigh, Framing(*framings, "CounterHigh", CounterAt + Vector3(0.0f, 2.6f, 2.0f),
                                   CounterAt + Vector3(0.0f, 1.05f, 0.0f))},
    };

    GameObject* cameraObject = Child(*room, "PreviewCamera", Vector3::zero);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Starts at the depth the manager uses for a closed shop, so the camera does not come up as if
    // the shop were open.
    camera->SetDepth(PreviewManager::ClosedCameraDepth);
    // Index 2 is the Weaponry framing, which matches the spot where the dummies start. Copying
    // local values works because the camera and the framings' holder share the room as parent.
    const engine::Transform* start = cams[2].second;
    cameraObject->transform()->SetLocalPosition(start->localPosition());
    cameraObject->transform()->SetLocalRotation(start->localRotation());

    using Spot = PreviewDummyPositions;
    GameObject* spots = Child(*room, "DummySpots", Vector3::zero);
    // The order matters here too: entry 1, Weaponry, is picked below as the dummies' first parent.
    // The garage entry uses the robot's place beside the stand, not the stand's centre.
    const std::pair<Spot, GameObject*> dummySpots[] = {
        {Spot::Wardrobe, Child(*spots, "Wardrobe", WardrobeAt)},
        {Spot::Weaponry, Child(*spots, "Weaponry", WeaponryAt)},
        {Spot::Garage, Child(*spots, "Garage", GarageRobotAt)},
    };
    using Item = PreviewItemPositions;
    GameObject* itemSpots = Child(*room, "ItemSpots", Vector3::zero);
    // The heights follow the furniture: the counter is 1.0 high and the stand 0.1, so an item's
    // origin lies level with the surface below it. Change them along with the furniture sizes.
    const std::pair<Item, GameObject*> itemSpotList[] = {
        {Item::Сounter, Child(*itemSpots, "Counter", CounterAt + Vector3(0.0f, 1.0f, 0.0f))},
        {Item::Garage, Child(*itemSpots, "Garage", GarageAt + Vector3(0.0f, 0.1f, 0.0f))},
    };

    // Both dummies are created on the same spot and overlap until one of them is hidden or moved.
    GameObject* weaponry = dummySpots[1].second;
    GameObject* robot = Dummy(*weaponry, RobotDummyName, 1.0f, Color(0.25f, 0.45f, 0.8f));
    GameObject* alternative =
        Dummy(*weaponry, AlternativeDummyName, 1.15f, Color(0.7f, 0.3f, 0.3f));

    // A root object of the scene, not a child of the room: the manager hides the room, and as a
    // child it would be deactivated along with it.
    GameObject* director = GameObject::Create(PreviewManagerObject, scene);
    auto* preview = director->AddComponent<PreviewManager>();
    preview->ShopObject = room;
    preview->PreviewCamera = camera;
    preview->PreviewDummy = robot;
    preview->CameraLerpMult = 5.0f;
    preview->FadeOutSpeedMultipler = 5;
    preview->UseFadeOut = true;
    // The manager gets transforms, not copied coordinates, so the framing objects must live as
    // long as it does. A camera position absent from the list has no framing to go to.
    for (const auto& [position, framing] : cams) {
        preview->CamPositionsToTransforms.push_back({position, framing});
    }
    auto* rotator = director->AddComponent<PreviewRotator>();
    for (const auto& [position, spot] : dummySpots) {
        preview->DummyPositionsToTransforms.push_back({position, spot->transform()});
        // The dummy turns with the spot it stands on.
        rotator->RotatableTransforms.emplace_back(spot->transform());
    }
    // Item spots go to the manager but not to the rotator, so only the dummies' spots are
    // registered for turning.
    for (const auto& [position, spot] : itemSpotList) {
        preview->ItemPositionsToTransforms.push_back({position, spot->transform()});
    }
    auto* dummies = director->AddComponent<DummyShopController>();
    // These are the live dummies of this room, not templates, and the first is also the manager's
    // PreviewDummy.
    dummies->DummyPrefabs = {robot, alternative};
}

// A drawn model to show in the room, kept as a template; a two-handed gun carries its left
// hand's grip and elbow hint.
void PreviewModel(engine::World& world, const std::string& name, PrimitiveType shape,
                  const Vector3& scale, const Color& colour, bool twoHanded) {
    // The builder captures by value because it can run long after the arguments are gone;
    // capturing by reference would leave it with dangling names and sizes.
    world.RegisterTemplate("Preview/" + name, [=](GameObject& root) {
        // Shifted by half its length, the model starts at the root and extends along +x, so a gun
        // held at its root points away from the hand. The scale stays on this child and does not
        // distort the grip beside it.
        Shape(*Child(root, "Mesh", {scale.x * 0.5f, 0.0f, 0.0f}), shape, scale, colour);
        if (!twoHanded) {
            return;
        }
        // The grip lies at 70% of the length and the hint at half, lower and to the side. For the
        // shotgun, 0.9 long, the mesh centre is at x = 0.45, the grip at 0.63 and the hint at
        // (0.45, -0.2, -0.2).
        auto* grip = Child(root, "LeftHandGrip", {scale.x * 0.7f, 0.0f, 0.0f})
                         ->AddComponent<IKanimations::PreviewHandTarget>();
        grip->LeftHandHintOnWeapon =
            Child(root, "LeftHandHint", {scale.x * 0.5f, -0.2f, -0.2f})->transform();
    });
}

// One row per weapon. The id becomes part of the template's name, so it must be unique; size.x is
// the length along which the grip is placed.
struct WeaponPreview {
    int id;
    PreviewAnimType pose;
    Vector3 size;
    bool twoHanded;
};

// Read twice, once to register the templates and once to assign them, so a new row here covers
// both. A weapon without a row still gets the weaponry framing and the rifle pose, but no model.
const WeaponPreview WeaponPreviews[] = {
    {BatItemID, PreviewAnimType::BaseBoll, {0.8f, 0.06f, 0.06f}, false},
    {GlockItemID, PreviewAnimType::Pistol, {0.2f, 0.12f, 0.04f}, false},
    {ShotgunItemID, PreviewAnimType::Shotgun, {0.9f, 0.08f, 0.06f}, true},
    {MinigunItemID, PreviewAnimType::Minigun, {1.0f, 0.2f, 0.2f}, true},
    {RPGItemID, PreviewAnimType::RPG, {1.1f, 0.14f, 0.14f}, true},
    {LauncherItemID, PreviewAnimType::RPG, {0.8f, 0.12f, 0.12f}, true},
    {BlasterItemID, PreviewAnimType::Pistol, {0.3f, 0.14f, 0.05f}, false},
    {BFGItemID, PreviewAnimType::Rifle, {1.0f, 0.25f, 0.15f}, true},
};

// The kinds shown on the counter or the garage stand, with their model.
const std::map<ItemsTypes, const char*> CounterModels = {
    {ItemsTypes::PatronContainer, "Ammo"},
    {ItemsTypes::Medicine, "Medicine"},
    {ItemsTypes::PowerUp, "PowerUp"},
    {ItemsTypes::Bonus, "Bonus"},
    {ItemsTypes::Pack, "Pack"},
    {ItemsTypes::Vehicle, "Car"},
};

// Must run before ApplyPreviewVariables asks for these templates. The plain names below have to
// equal the values in CounterModels; they are matched as strings at run time, so the compiler will
// not notice a typo.
void RegisterPreviewModels(engine::World& world) {
    for (const WeaponPreview& weapon : WeaponPreviews) {
        PreviewModel(world, "Weapon" + std::to_string(weapon.id), PrimitiveType::Cube, weapon.size,
                     Color(0.2f, 0.2f, 0.2f), weapon.twoHanded);
    }
    PreviewModel(world, "Ammo", PrimitiveType::Cube, {0.3f, 0.2f, 0.2f}, Color(0.4f, 0.5f, 0.2f),
                 false);
    PreviewModel(world, "Medicine", PrimitiveType::Cube, {0.3f, 0.2f, 0.2f}, Color::white, false);
    PreviewModel(world, "PowerUp", PrimitiveType::Sphere, {0.25f, 0.25f, 0.25f},
                 Color(0.3f, 0.9f, 0.9f), false);
    PreviewModel(world, "Bonus", PrimitiveType::Cylinder, {0.25f, 0.03f, 0.25f},
                 Color(1.0f, 0.85f, 0.2f), false);
    PreviewModel(world, "Pack", PrimitiveType::Cube, {0.4f, 0.3f, 0.3f}, Color(0.7f, 0.4f, 0.2f),
                 false);
    PreviewModel(world, "Car", PrimitiveType::Cube, {2.0f, 1.2f, 4.0f}, Color(0.8f, 0.1f, 0.1f),
                 false);
}

// Sets just these three fields. The item's position and model are left as they were, so kinds
// shown on the counter or stand set those separately.
void Framed(::PreviewVariables& preview, PreviewDummyPositions dummy, PreviewCameraPositions camera,
            PreviewAnimType pose) {
    preview.DummyPosition = dummy;
    preview.CameraPosition = camera;
    preview.PreviewAnimation = pose;
}

// A worn item's framing: the head pieces close up on the head, the boots on the legs.
void Skin(GameItem& item) {
    using Cam = PreviewCameraPositions;
    // Starts from the item's kind and lets particular ids override it. Boots, for example, begin
    // with the full wardrobe view and end with WardrobeLegs and the Legs pose.
    const int id = item.ID;
    Cam camera = Cam::Wardrobe;
    PreviewAnimType pose =
        item.Type == ItemsTypes::Clothes ? PreviewAnimType::Body : PreviewAnimType::Hands;
    if (id == HelmetItemID || id == GlassesItemID || id == MaskItemID) {
        camera = Cam::WardrobeHead;
        pose = PreviewAnimType::Idle;
    } else if (id == BootsItemID) {
        camera = Cam::WardrobeLegs;
        pose = PreviewAnimType::Legs;
    } else if (id == LeftBraceletItemID || id == RightBraceletItemID) {
        // Bracelets change the pose alone and keep the full wardrobe view.
        pose = PreviewAnimType::Braslet;
    }
    Framed(item.PreviewVariables, PreviewDummyPositions::Wardrobe, camera, pose);
}

// An ability without a case of its own gets the laser pose, so a new one shows that until it is
// added here.
PreviewAnimType AbilityPose(int id) {
    switch (id) {
    case HomingRocketsItemID:
        return PreviewAnimType::ShowMeThatShit;
    case FlightItemID:
        return PreviewAnimType::IronFly;
    case RopeItemID:
        return PreviewAnimType::ShootRope;
    case SuperKickItemID:
        return PreviewAnimType::SuperKick;
    case SuperLandingItemID:
        return PreviewAnimType::SuperLanding;
    case WallClimbItemID:
        return PreviewAnimType::ClimbWalls;
    default:
        return PreviewAnimType::LaserTrans;
    }
}

} // namespace

// Registers builders only; no room object is created here.
void RegisterShopRoom(engine::World& world) {
    world.RegisterScene(ShopRoomScene, BuildShopRoom);
    RegisterPreviewModels(world);
}

// The name is what links this child to the room's dummy, so pass one of the two dummy name
// constants. It is made inactive so that it does not show on the model in play.
GameObject* AddShopDummy(GameObject& model, const char* dummyName) {
    GameObject* dummy = Child(model, dummyName, Vector3::zero);
    dummy->SetActive(false);
    return dummy;
}

void ApplyPreviewVariables() {
    // Without a registry there is nothing to fill in, and the call returns without a message;
    // calling it too early therefore leaves the items unframed.
    ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        return;
    }
    engine::World& world = engine::World::Current();
    using Cam = PreviewCameraPositions;
    using Spot = PreviewDummyPositions;
    // The true includes items whose objects are inactive, which would otherwise keep their old
    // preview values.
    for (GameItem* item : items->gameObject()->GetComponentsInChildren<GameItem>(true)) {
        ::PreviewVariables& preview = item->PreviewVariables;
        // Divisions group other entries and have nothing to show, so their preview values stay
        // untouched.
        if (item->ShopVariables.isDivision) {
            continue;
        }
        switch (item->Type) {
        case ItemsTypes::Weapon:
            // The rifle pose is the fallback, written first so that a matching row can replace it:
            // the pistol-like Glock ends with Pistol, an unlisted weapon keeps Rifle.
            Framed(preview, Spot::Weaponry, Cam::Weaponry, PreviewAnimType::Rifle);
            for (const WeaponPreview& weapon : WeaponPreviews) {
                if (weapon.id == item->ID) {
                    preview.PreviewModel =
                        world.GetTemplate("Preview/Weapon" + std::to_string(weapon.id));
                    preview.PreviewAnimation = weapon.pose;
                }
            }
            break;
        case ItemsTypes::Clothes:
        case ItemsTypes::Accessory:
            Skin(*item);
            break;
        case ItemsTypes::Ability:
            Framed(preview, Spot::Wardrobe, Cam::Wardrobe, AbilityPose(item->ID));
            break;
        case ItemsTypes::Vehicle:
            // The dummy goes to its place beside the stand while the item position puts the
            // vehicle on it, so the two do not overlap at one spot.
            Framed(preview, Spot::Garage, Cam::Garage, PreviewAnimType::Idle);
            preview.ItemPosition = PreviewItemPositions::Garage;
            break;
        case ItemsTypes::ColorChanger:
            // Its model is the player's own shop dummy, taken when the registry starts.
            Framed(preview, Spot::Garage, Cam::GarageRobot, PreviewAnimType::Idle);
            preview.ItemPosition = PreviewItemPositions::Garage;
            break;
        // Ammo, medicine and the other kinds without a case go on the counter. The dummy is sent
        // to the weaponry, out of the counter's view.
        default:
            Framed(preview, Spot::Weaponry, Cam::Сounter, PreviewAnimType::Idle);
            preview.ItemPosition = PreviewItemPositions::Сounter;
            break;
        }
        // Done after the switch for all kinds alike. Kinds missing from the map keep the model
        // they have, so the weapon models set above are not overwritten.
        const auto model = CounterModels.find(item->Type);
        if (model != CounterModels.end()) {
            preview.PreviewModel = world.GetTemplate(std::string("Preview/") + model->second);
        }
    }
}

} // namespace content::scenes

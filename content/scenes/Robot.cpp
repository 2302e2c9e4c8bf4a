/*
 * Builds the humanoid robot in code: its bone tree, its ragdoll bodies, its visible primitives,
 * its avatars and its clothing attachment points. One bone table feeds both the plain skeleton and
 * the ragdoll, so the two share names and proportions. The bones must be built before body meshes
 * or clothing points are added, because those steps look them up by name or path under "metarig".
 * A renamed bone therefore has to be changed in the table, the avatar map, the mesh pieces and the
 * paths together.
 */
#include "content/scenes/Robot.h"

#include "content/Layers.h"
#include "engine/anim/Avatar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/RagdollStatus.h"
#include "game/shop/StuffHelper.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content::scenes {

namespace {

// Selects the collider in AddCollider; None also means that the bone gets no Rigidbody and no
// joint.
enum class Shape { None, Box, Capsule, Sphere };

// One row of the skeleton. Positions add up along the parents: the left foot is at 1.0 - 0.05 -
// 0.45 - 0.45 = 0.05 m and its toe 0.05 lower, at ground level.
struct Bone {
    const char* name;
    // Has to name an earlier row; a name not found yet puts the bone directly under the root
    // object.
    const char* parent; // "" for the tree's root
    float x, y, z;      // local position
    Shape shape;        // the ragdoll's collider; None: no body
    // Read only for bones with a shape. The twelve bodies add up to 69.
    float mass;
};

// The robot stands 1.8 m tall, hips at 1 m.
constexpr Bone kBones[] = {
    {"metarig", "", 0, 0, 0, Shape::None, 0},
    {"hips", "metarig", 0, 1.0f, 0, Shape::Box, 12},
    {"spine", "hips", 0, 0.15f, 0, Shape::Box, 10},
    {"chest", "spine", 0, 0.2f, 0, Shape::Box, 12},
    {"neck", "chest", 0, 0.25f, 0, Shape::None, 0},
    {"FistsPlaceholder", "chest", 0, 0, 0, Shape::None, 0},
    {"head", "neck", 0, 0.1f, 0, Shape::Sphere, 5},
    {"head_end", "head", 0, 0.2f, 0, Shape::None, 0},
    {"shoulder.R", "chest", 0.1f, 0.2f, 0, Shape::None, 0},
    {"upper_arm.R", "shoulder.R", 0.12f, 0, 0, Shape::Capsule, 3},
    {"forearm.R", "upper_arm.R", 0.28f, 0, 0, Shape::Capsule, 2},
    {"hand.R", "forearm.R", 0.25f, 0, 0, Shape::None, 0},
    {"WeaponsPlaceholder", "hand.R", 0.05f, 0, 0, Shape::None, 0},
    {"HookPlaceholder", "hand.R", 0.05f, 0, 0, Shape::None, 0},
    {"shoulder.L", "chest", -0.1f, 0.2f, 0, Shape::None, 0},
    {"upper_arm.L", "shoulder.L", -0.12f, 0, 0, Shape::Capsule, 3},
    {"forearm.L", "upper_arm.L", -0.28f, 0, 0, Shape::Capsule, 2},
    {"hand.L", "forearm.L", -0.25f, 0, 0, Shape::None, 0},
    {"LeftWeaponsPlaceholder", "hand.L", -0.05f, 0, 0, Shape::None, 0},
    {"thigh.L", "hips", -0.1f, -0.05f, 0, Shape::Capsule, 6},
    {"shin.L", "thigh.L", 0, -0.45f, 0, Shape::Capsule, 4},
    {"foot.L", "shin.L", 0, -0.45f, 0, Shape::None, 0},
    {"toe.L", "foot.L", 0, -0.05f, 0.12f, Shape::None, 0},
    {"thigh.R", "hips", 0.1f, -0.05f, 0, Shape::Capsule, 6},
    {"shin.R", "thigh.R", 0, -0.45f, 0, Shape::Capsule, 4},
    {"foot.R", "shin.R", 0, -0.45f, 0, Shape::None, 0},
    {"toe.R", "foot.R", 0, -0.05f, 0.12f, Shape::None, 0},
};

// Sizes depend on the shape alone, so hips, spine and chest share one box size and arms and legs
// one capsule size. A longer bone in the table does not lengthen its collider.
void AddCollider(engine::GameObject& part, Shape shape) {
    switch (shape) {
    case Shape::Box:
        part.AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.3f, 0.2f, 0.2f));
        break;
    case Shape::Capsule: {
        auto* capsule = part.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.06f);
        capsule->SetHeight(0.4f);
        break;
    }
    case Shape::Sphere:
        part.AddComponent<engine::SphereCollider>()->SetRadius(0.12f);
        break;
    case Shape::None:
        break;
    }
}

// Creates the table's bones under the root. With ragdoll set, each bone also moves to the
// SmallDynamic layer, and those with a shape get a collider, a body and, where a body exists above
// them, a joint. It doesn't look for existing bones, so a second call on the same root adds a
// second tree.
void Build(engine::GameObject& root, bool ragdoll) {
    // Bones come after their parents in the table.
    std::vector<std::pair<std::string_view, engine::Transform*>> made;
    // The empty parent name matches no bone, which is how "metarig" ends up under the root. The
    // stored names are views of the table's string literals and stay valid.
    const auto parentOf = [&](std::string_view name) {
        for (const auto& [madeName, transform] : made) {
            if (madeName == name) {
                return transform;
            }
        }
        return root.transform();
    };
    for (const Bone& bone : kBones) {
        engine::GameObject* part = engine::GameObject::Create(bone.name);
        // Parented without keeping the world position, since the table's offset is local to the
        // parent.
        part->transform()->SetParent(parentOf(bone.parent), false);
        made.emplace_back(bone.name, part->transform());
        part->transform()->SetLocalPosition(engine::Vector3(bone.x, bone.y, bone.z));
        if (!ragdoll) {
            continue;
        }
        // Set before the shape test, so that bones without a collider are on the ragdoll's layer
        // too.
        part->SetLayer(layers::SmallDynamic);
        if (bone.shape == Shape::None) {
            continue;
        }
        AddCollider(*part, bone.shape);
        part->AddComponent<engine::Rigidbody>()->SetMass(bone.mass);
        // Tied to the nearest bone above that has a body; the hips hang free.
        for (engine::Transform* above = part->transform()->parent(); above != nullptr;
             above = above->parent()) {
            // Bones without a body are stepped over: the head skips the neck and joins the chest,
            // and an upper arm skips its shoulder. Parents are built first, so their bodies
            // already exist. The climb continues past the root, so the hips stay free only while
            // neither the root nor anything above it has a Rigidbody.
            if (auto* body = above->GetComponent<engine::Rigidbody>()) {
                auto* joint = part->AddComponent<engine::CharacterJoint>();
                joint->SetConnectedBody(body);
                joint->SetSwing1Limit({40.0f});
                joint->SetSwing2Limit({40.0f});
                // Stops at the nearest body; going on would add a further joint for each body
                // higher up.
                break;
            }
        }
    }
}

using BoneMap = std::vector<std::pair<engine::HumanBodyBones, std::string>>;

// Pairs the engine's human bones with the table's names. The strings have to match the table
// exactly. Toes are left out here because only NpcAvatar maps them.
BoneMap RobotBoneMap() {
    using engine::HumanBodyBones;
    return {
        {HumanBodyBones::Hips, "hips"},
        {HumanBodyBones::Spine, "spine"},
        {HumanBodyBones::Chest, "chest"},
        {HumanBodyBones::Neck, "neck"},
        {HumanBodyBones::Head, "head"},
        {HumanBodyBones::RightShoulder, "shoulder.R"},
        {HumanBodyBones::RightUpperArm, "upper_arm.R"},
        {HumanBodyBones::RightLowerArm, "forearm.R"},
        {HumanBodyBones::RightHand, "hand.R"},
        {HumanBodyBones::LeftShoulder, "shoulder.L"},
        {HumanBodyBones::LeftUpperArm, "upper_arm.L"},
        {HumanBodyBones::LeftLowerArm, "forearm.L"},
        {HumanBodyBones::LeftHand, "hand.L"},
        {HumanBodyBones::LeftUpperLeg, "thigh.L"},
        {HumanBodyBones::LeftLowerLeg, "shin.L"},
        {HumanBodyBones::LeftFoot, "foot.L"},
        {HumanBodyBones::RightUpperLeg, "thigh.R"},
        {HumanBodyBones::RightLowerLeg, "shin.R"},
        {HumanBodyBones::RightFoot, "foot.R"},
    };
}

} // namespace

// Finds the bones by name at any depth under "metarig", so it also works on a rig with other bones
// in between. A bone that isn't found sets its field to null, replacing what was there.
void LinkStuffBones(StuffHelper& stuff, engine::GameObject& root) {
    // A std::function, because a lambda cannot call itself by name. The search is depth first and
    // returns the first match; it tests only descendants, not the starting transform. Capturing by
    // reference is fine as the function is not used after this call.
    std::function<engine::Transform*(engine::Transform*, std::string_view)> below =
        [&below](engine::Transform* parent, std::string_view name) -> engine::Transform* {
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            if (child->name() == name) {
                return child;
            }
            if (engine::Transform* found = below(child, name)) {
                return found;
            }
        }
        return nullptr;
    };
    auto bone = [&](const char* name) -> engine::Transform* {
        // Starting at the rig keeps objects elsewhere under the root, such as those with similar
        // names, out of the search.
        engine::Transform* rig = root.transform()->Find("metarig");
        return rig != nullptr ? below(rig, name) : nullptr;
    };
    stuff.Spine = bone("spine");
    stuff.Chest = bone("chest");
    stuff.RightUpperArm = bone("upper_arm.R");
    stuff.RightForeArm = bone("forearm.R");
    stuff.LeftUpperArm = bone("upper_arm.L");
    stuff.LeftForeArm = bone("forearm.L");
}

// Links the bones, then creates the empty objects that worn items attach to and one renderer for
// each body slot. Unlike LinkStuffBones it uses full paths, so it depends on the exact parent
// chain of the table. Each call creates new objects without removing earlier ones, so call it once
// for a root.
void DressStuffHelper(StuffHelper& stuff, engine::GameObject& root) {
    LinkStuffBones(stuff, root);
    // Returns null when the path leads nowhere, leaving that placeholder unset while the others
    // are still made. A new object keeps its default local transform and so sits at the bone
    // itself.
    const auto place = [&root](const char* bonePath, const char* name) -> engine::Transform* {
        engine::Transform* bone = root.transform()->Find(bonePath);
        if (bone == nullptr) {
            return nullptr;
        }
        engine::GameObject* placeholder = engine::GameObject::Create(name);
        placeholder->transform()->SetParent(bone, false);
        return placeholder->transform();
    };
    constexpr const char* Head = "metarig/hips/spine/chest/neck/head";
    constexpr const char* LeftArm = "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L";
    constexpr const char* RightArm = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R";
    const std::string left(LeftArm);
    const std::string right(RightArm);
    stuff.HatPlaceholder = place("metarig/hips/spine/chest/neck/head/head_end", "HatPlaceholder");
    stuff.GlassPlaceholder = place(Head, "GlassPlaceholder");
    stuff.MaskPlaceholder = place(Head, "MaskPlaceholder");
    stuff.LeftBraceletPlaceholder = place(LeftArm, "LeftBraceletPlaceholder");
    stuff.RightBraceletPlaceholder = place(RightArm, "RightBraceletPlaceholder");
    stuff.LeftHucklePlaceholder = place("metarig/hips/thigh.L/shin.L", "LeftHucklePlaceholder");
    stuff.RightHucklePlaceholder = place("metarig/hips/thigh.R/shin.R", "RightHucklePlaceholder");
    // The joined path is a temporary that lives until the end of this statement, long enough for
    // the lookup inside place.
    stuff.LeftPalmPlaceholder = place((left + "/hand.L").c_str(), "LeftPalmPlaceholder");
    stuff.RightPalmPlaceholder = place((right + "/hand.R").c_str(), "RightPalmPlaceholder");
    stuff.LeftToePlaceholder = place("metarig/hips/thigh.L/shin.L/foot.L", "LeftToePlaceholder");
    stuff.RightToePlaceholder = place("metarig/hips/thigh.R/shin.R/foot.R", "RightToePlaceholder");

    // One skinned renderer a body slot, drawn over the body until its slot is dressed.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetName("RobotSkin");
    // The slot objects hang from the root, not from bones, so they don't follow a single limb. The
    // cube is scaled to 0.5 high around 1.2 m and covers heights from 0.95 to 1.45 m.
    const auto renderer = [&](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetParent(root.transform(), false);
        object->transform()->SetLocalPosition({0.0f, 1.2f, 0.0f});
        object->transform()->SetLocalScale({0.45f, 0.5f, 0.3f});
        // Shown by the clothes worn in its slot.
        object->SetActive(false);
        auto* skinned = object->AddComponent<engine::SkinnedMeshRenderer>();
        skinned->SetSharedMesh(engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
        // All eleven slots share this one material, so a change made to it shows on each of them
        // until a slot is given another.
        skinned->SetSharedMaterials({material});
        return skinned;
    };
    // A reference, so the assignments below write into the helper itself.
    SlotRenderer& slots = stuff.SlotRenderers;
    slots.HeadRenderer = renderer("HeadRenderer");
    slots.FaceRenderer = renderer("FaceRenderer");
    slots.BodyRenderer = renderer("BodyRenderer");
    slots.ArmsRenderer = renderer("ArmsRenderer");
    slots.ForearmsRenderer = renderer("ForearmsRenderer");
    slots.HandsRenderer = renderer("HandsRenderer");
    slots.ThighsRenderer = renderer("ThighsRenderer");
    slots.ShinsRenderer = renderer("ShinsRenderer");
    slots.FootsRenderer = renderer("FootsRenderer");
    slots.ExternalBodyRenderer = renderer("ExternalBodyRenderer");
    slots.ExternalFootsRenderer = renderer("ExternalFootsRenderer");
}

std::shared_ptr<engine::Avatar> RobotAvatar() {
    return engine::Avatar::CreateHuman("RobotAvatar", RobotBoneMap());
}

// Starts from the robot's map, so both avatars agree on every bone except the added toes.
std::shared_ptr<engine::Avatar> NpcAvatar() {
    BoneMap bones = RobotBoneMap();
    // The get-up lines the body up between the toes and the head.
    bones.emplace_back(engine::HumanBodyBones::LeftToes, "toe.L");
    bones.emplace_back(engine::HumanBodyBones::RightToes, "toe.R");
    return engine::Avatar::CreateHuman("NpcAvatar", bones);
}

// Leaves out colliders, bodies and layers; the bones keep the layer they are created with.
void BuildRobotBones(engine::GameObject& root) {
    Build(root, false);
}

// Hangs a primitive on each listed bone, so the body moves with the skeleton or the ragdoll. It
// returns the single material used by all the pieces, which lets the caller recolour the whole
// body at once.
std::shared_ptr<engine::Material> BuildRobotBodyMeshes(engine::GameObject& root) {
    using engine::PrimitiveType;
    using engine::Vector3;
    struct Piece {
        const char* bone;
        PrimitiveType shape;
        // Primitives are centred on their origin, so a limb is shifted by about half its length.
        // The right upper arm is 2 * 0.15 = 0.3 m long around 0.14 and reaches from -0.01 to 0.29,
        // just past the forearm's start at 0.28. Left arms use the negated offset.
        Vector3 position; // from the bone
        Vector3 scale;    // primitives are 1 m across (capsules 2 m long, along y)
        bool alongX;      // an arm: the capsule turned to lie along the bone
    };
    static const Piece pieces[] = {
        {"hips", PrimitiveType::Cube, {0, 0.05f, 0}, {0.32f, 0.2f, 0.2f}, false},
        {"spine", PrimitiveType::Cube, {0, 0.1f, 0}, {0.28f, 0.2f, 0.18f}, false},
        {"chest", PrimitiveType::Cube, {0, 0.12f, 0}, {0.42f, 0.3f, 0.24f}, false},
        {"head", PrimitiveType::Sphere, {0, 0.12f, 0}, {0.26f, 0.26f, 0.26f}, false},
        {"upper_arm.R", PrimitiveType::Capsule, {0.14f, 0, 0}, {0.1f, 0.15f, 0.1f}, true},
        {"forearm.R", PrimitiveType::Capsule, {0.125f, 0, 0}, {0.09f, 0.13f, 0.09f}, true},
        {"upper_arm.L", PrimitiveType::Capsule, {-0.14f, 0, 0}, {0.1f, 0.15f, 0.1f}, true},
        {"forearm.L", PrimitiveType::Capsule, {-0.125f, 0, 0}, {0.09f, 0.13f, 0.09f}, true},
        {"thigh.L", PrimitiveType::Capsule, {0, -0.225f, 0}, {0.14f, 0.24f, 0.14f}, false},
        {"shin.L", PrimitiveType::Capsule, {0, -0.225f, 0}, {0.12f, 0.24f, 0.12f}, false},
        {"foot.L", PrimitiveType::Cube, {0, -0.03f, 0.05f}, {0.12f, 0.06f, 0.24f}, false},
        {"thigh.R", PrimitiveType::Capsule, {0, -0.225f, 0}, {0.14f, 0.24f, 0.14f}, false},
        {"shin.R", PrimitiveType::Capsule, {0, -0.225f, 0}, {0.12f, 0.24f, 0.12f}, false},
        {"foot.R", PrimitiveType::Cube, {0, -0.03f, 0.05f}, {0.12f, 0.06f, 0.24f}, false},
    };
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetName("RobotBody");
    material->SetColor(engine::Color(0.25f, 0.45f, 0.8f, 1.0f));
    // The same colour also goes under the property named "Color", read back from the material so
    // that the two agree.
    material->SetColor("Color", material->color());
    engine::Transform* rig = root.transform()->Find("metarig");
    for (const Piece& piece : pieces) {
        engine::Transform* bone = nullptr;
        // Without a rig the list is empty, every piece is skipped and the material is still
        // returned. Passing true includes inactive bones.
        for (engine::Transform* found : rig != nullptr
                                            ? rig->GetComponentsInChildren<engine::Transform>(true)
                                            : std::vector<engine::Transform*>{}) {
            if (found->name() == piece.bone) {
                bone = found;
                break;
            }
        }
        if (bone == nullptr) {
            continue;
        }
        // The ".mesh" suffix keeps the piece's name different from its bone's, so later searches
        // by bone name don't stop at a mesh.
        engine::GameObject* mesh = engine::GameObject::Create(std::string(piece.bone) + ".mesh");
        // Taken from the bone, so pieces on a ragdoll land on its layer and pieces on a plain
        // skeleton stay on theirs.
        mesh->SetLayer(bone->gameObject()->layer());
        mesh->transform()->SetParent(bone, false);
        mesh->transform()->SetLocalPosition(piece.position);
        if (piece.alongX) {
            // A quarter turn about z lays the capsule's y axis along x. The scale applies in the
            // capsule's own axes, so its y value is still the length.
            mesh->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
        }
        mesh->transform()->SetLocalScale(piece.scale);
        mesh->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::Mesh::GetPrimitive(piece.shape));
        mesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    return material;
}

// Build puts only the bones on the ragdoll's layer, so the root is set here. The status is added
// last because the hips exist only after Build.
void BuildRobotRagdoll(engine::GameObject& root) {
    root.SetLayer(layers::SmallDynamic);
    Build(root, true);
    // What enemies aim at while the player lies as this ragdoll.
    if (engine::Transform* hips = root.transform()->Find("metarig/hips")) {
        hips->gameObject()->AddComponent<RagdollStatus>();
    }
}

// The same bodies and joints as BuildRobotRagdoll, but without a RagdollStatus on the hips.
void BuildHumanRagdollBones(engine::GameObject& root) {
    root.SetLayer(layers::SmallDynamic);
    Build(root, true);
}

} // namespace content::scenes

#pragma once

#include <memory>

namespace engine {
class Avatar;
class GameObject;
class Material;
} // namespace engine

class StuffHelper;

// The robot's bone tree and its ragdoll. Every player model and ragdoll mirrors these names
// ("metarig", "metarig/hips", ...), which the ragdoll swap matches part by part.
namespace content::scenes {

// Adds "metarig" with the bones (and the weapon and hook placeholders) under root.
void BuildRobotBones(engine::GameObject& root);
// A plain visible body on those bones: primitive shapes, drawn only (no colliders), each on a
// child "<bone>.mesh" of its bone so it follows the pose. Returns the body's one material,
// which paint colours ("Color", set to its base colour).
std::shared_ptr<engine::Material> BuildRobotBodyMeshes(engine::GameObject& root);
// The same tree with a body, a collider and a joint to the bone above on every limb part,
// all on the ragdoll layer.
void BuildRobotRagdoll(engine::GameObject& root);
// The same bodies and joints without the player's ragdoll health: an NPC ragdoll carries its
// own on the root.
void BuildHumanRagdollBones(engine::GameObject& root);
// The model's attach points on those bones under root: spine, chest and both arms.
void LinkStuffBones(StuffHelper& stuff, engine::GameObject& root);
// The bone links, and the accessory placeholders under the bones and one skinned renderer a
// body slot under root, each named after its field.
void DressStuffHelper(StuffHelper& stuff, engine::GameObject& root);
// The humanoid avatar of that tree: each humanoid bone mapped to its bone's name.
[[nodiscard]] std::shared_ptr<engine::Avatar> RobotAvatar();
// The robot's avatar with the toes mapped, for NPC bodies and their ragdolls.
[[nodiscard]] std::shared_ptr<engine::Avatar> NpcAvatar();

} // namespace content::scenes

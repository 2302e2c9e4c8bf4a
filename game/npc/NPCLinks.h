#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/npc/ActionType.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine
class WeaponForSmartHumanoidNPC;

// The model references and the combat temperament of an NPC template.
class SpecificNPCLinks : public engine::Component {
public:
    engine::Ptr<engine::GameObject> Hips;
    engine::Ptr<engine::GameObject> Head;
    engine::Ptr<engine::GameObject> LeftHand;
    engine::Ptr<engine::GameObject> RightHand;
    std::vector<engine::Ptr<engine::Collider>> ModelColliders;
    ActionType SmartActionType = ActionType::Neutral;
    // The kit template whose pooled copy the combat brain's holder arms the NPC with.
    engine::Ptr<WeaponForSmartHumanoidNPC> UsingWeapons;
    // How long a fleeing NPC sprints.
    float SmartSprintTime = 2.0f;
};

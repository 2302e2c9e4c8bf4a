#pragma once

#include "engine/core/Component.h"
#include "game/npc/ActionType.h"

// The model references and the combat temperament of an NPC template. For now the
// temperament the alarms read; the bone and weapon links come with the NPC roots.
class SpecificNPCLinks : public engine::Component {
public:
    ActionType SmartActionType = ActionType::Neutral;
    float SmartSprintTime = 2.0f;
};

#pragma once

#include "game/quests/Achievement.h"

// A hundred people killed by the player; destroyed vehicles and kills by others do not count.
class KillAchievement : public Achievement {
public:
    void Init() override;
    void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, HitEntity* victim,
                        HitEntity* killer) override;
};

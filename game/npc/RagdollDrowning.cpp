#include "game/npc/RagdollDrowning.h"

#include "engine/core/Transform.h"

void RagdollDrowning::Init(engine::Transform* hips, float hight) {
    Hips = hips;
    WaterHight = hight;
}

#include "game/characters/HitEntity.h"

void HitEntity::OnHit(DamageType, HitEntity*, float, const engine::Vector3&, const engine::Vector3&,
                      float) {}

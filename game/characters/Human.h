#pragma once

#include "game/characters/HitEntity.h"

// The humanoid body. For now only the ragdoll swap's entry point.
class Human : public HitEntity {
public:
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
};

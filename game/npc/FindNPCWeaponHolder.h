#pragma once

#include "engine/core/Ptr.h"

namespace engine {
class Animator;
}

class SmartHumanoidWeaponController;

// The holder the NPC animator hooks strike and shoot through: the one of the combat brain the
// NPC on the animator's object runs. A remembered holder is dropped first once its brain no
// longer runs for that NPC (back in its pool), so the next entry finds the current one.
void FindNPCWeaponHolder(engine::Animator* animator,
                         engine::Ptr<SmartHumanoidWeaponController>& holder);

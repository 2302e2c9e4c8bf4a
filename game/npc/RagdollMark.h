#pragma once

#include "engine/core/Component.h"

// Tags a dead body's ragdoll: explosions tell ragdolls by it.
class RagdollMark : public engine::Component {};

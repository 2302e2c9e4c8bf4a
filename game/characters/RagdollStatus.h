#pragma once

#include "game/characters/HitEntity.h"

// The health of a ragdoll. For now what enemies aim at while the player lies as a ragdoll.
class RagdollStatus : public Game::Character::CharacterController::HitEntity {};

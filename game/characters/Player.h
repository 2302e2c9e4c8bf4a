#pragma once

#include "game/characters/Human.h"

// The player's body.
class Player : public Human {};

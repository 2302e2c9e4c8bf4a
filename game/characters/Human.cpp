#include "game/characters/Human.h"

void Human::ReplaceOnRagdoll(bool, bool) {}

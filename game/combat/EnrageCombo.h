#pragma once

#include "game/combat/ComboManager.h"

// A timed effect with nothing but its visual effect.
class EnrageCombo : public ComboManager::BaseComboEffect {};

#pragma once

#include "engine/core/Reflection.h"

// The four graphics levels a player chooses among.
enum class QualityLvls { Low = 0, Mid = 1, High = 2, Ultra = 3 };

void Reflect(engine::TypeBuilder<QualityLvls>& type);

#pragma once

#include "game/weapons/PointHitEffect.h"

// The sparks impact shown on every hit of a machine.
class SparksHitEffect : public PointHitEffect<SparksHitEffect> {};

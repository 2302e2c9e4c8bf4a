#pragma once

#include "game/weapons/PointHitEffect.h"

// The blood impact shown on every hit of a body of flesh.
class BloodHitEffect : public PointHitEffect<BloodHitEffect> {};

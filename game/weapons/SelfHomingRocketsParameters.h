#pragma once

#include "engine/core/Component.h"

// Marks the point on a robot model the ability's rockets leave from by default.
class SelfHomingRocketsParameters : public engine::Component {};

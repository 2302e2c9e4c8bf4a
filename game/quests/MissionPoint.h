#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// A mission's point in its level: where something stands and how it faces (the boss's way
// points among them).
struct MissionPoint {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
};

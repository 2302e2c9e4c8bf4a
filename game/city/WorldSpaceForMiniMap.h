#pragma once

#include "engine/core/Component.h"

// Marks the map's world rectangle; only the editor drew it.
class WorldSpaceForMiniMap : public engine::Component {};

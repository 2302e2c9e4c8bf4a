#pragma once

#include "engine/core/Component.h"

// Marks the full map's legend panel; it has no behaviour of its own.
class MapLegendManager : public engine::Component {};

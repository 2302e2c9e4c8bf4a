#pragma once

#include "engine/core/Component.h"

// Kept so that scenes can hold it; it has no behaviour.
class DebugController : public engine::Component {};

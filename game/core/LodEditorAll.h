#pragma once

#include "engine/core/Component.h"

// Kept so that scenes can hold it; it has no behaviour.
class LodEditorAll : public engine::Component {};

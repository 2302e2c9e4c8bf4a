#pragma once

#include "engine/core/Component.h"

// Holds combo controllers and buffs that must not follow a pooled weapon: at start it moves
// its object under the scene's ComboManager.
class CombosPlaceholder : public engine::Component {
public:
    void Start() override;
};

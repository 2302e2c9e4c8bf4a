#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"

namespace Game::GlobalComponent::Qwest {

// The settings toggle of the HUD's quest arrow.
class QwestArrowToggle : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);
    // Stores the setting and re-points the arrow.
    void Toggle(bool isChecked);
};

} // namespace Game::GlobalComponent::Qwest

#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Toggle;
}

namespace Game::GlobalComponent::Training {

// The settings' hint switch: on shows every hint again, off stores that hints are skipped.
class TrainingToggle : public engine::Component {
public:
    // The toggle's handler by name: "OnToggle".
    static void RegisterMethods(engine::MethodTable& table);

    void OnEnable() override;
    void OnToggle(bool on);

    engine::Ptr<engine::ui::Toggle> toggle;
};

} // namespace Game::GlobalComponent::Training

#pragma once

#include "engine/core/Component.h"
#include "engine/input/CrossPlatformInputManager.h"

#include <memory>
#include <string>

// An axis that HUD buttons set (pedals, the climb buttons, the radio switch), registered
// while the component is enabled.
class ControlButtonManager : public engine::Component {
public:
    std::string AxisName = "Vertical";

    void OnEnable() override;
    void OnDisable() override;
    // Called by button events bound in the scene.
    void SetAxis(float value);

    [[nodiscard]] const std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis>&
    Axis() const {
        return VirtualAxis;
    }

    static void RegisterMethods(engine::MethodTable& table);

private:
    std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis> VirtualAxis;
};

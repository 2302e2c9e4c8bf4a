#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/ControlsType.h"

namespace engine {
class Animator;
}

// Base of the control panels: the key the panel registers under and its animator. The
// manager closes the old panel before the new one opens.
class ControlPanel : public engine::Component {
public:
    ::ControlsType ControlsType = ::ControlsType::None;
    engine::Ptr<engine::Animator> panelAnimator;

    // After the panel became the visible one.
    virtual void OnOpen() {}
    // Before another panel replaces it.
    virtual void OnClose() {}

    [[nodiscard]] ::ControlsType GetPanelType() const { return ControlsType; }
    // The animator of the panel's own object, fetched on first use.
    [[nodiscard]] engine::Animator* GetPanelAnimator();
};

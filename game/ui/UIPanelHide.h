#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

// Fades a panel out while any of the observed objects is up (another panel over it), and back
// in when none is; in real time, so it works over a paused game.
class UIPanelHide : public engine::Component {
public:
    // Takes the canvas group of its own object when none is set.
    void OnEnable() override;
    void Update() override;

    engine::Ptr<engine::CanvasGroup> m_AnimationTarget;
    std::vector<engine::Ptr<engine::GameObject>> m_ObservObjects;
    bool hide = false;
};

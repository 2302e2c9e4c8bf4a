#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class CanvasGroup;
}

// Shows or hides a panel through its canvas group, without deactivating it.
class UIHiderComponent : public engine::Component {
public:
    // Alpha 1 and interactable, or alpha 0 and not.
    void SetVisible(bool value);

    engine::Ptr<engine::CanvasGroup> m_CanvasGroup;
};

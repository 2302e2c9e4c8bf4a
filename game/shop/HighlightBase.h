#pragma once

#include "game/shop/PanelAction.h"

#include <string>

namespace Game::GlobalComponent::Qwest {
class BaseTask;
}

// One guide over the interface for a quest task. The manager runs the current one every frame
// while it is inited and ends it once all its conditions are done; this base guides nothing.
class HighlightBase {
public:
    virtual ~HighlightBase() = default;

    virtual void Init(Game::GlobalComponent::Qwest::BaseTask* /*curBaseTask*/) {}
    virtual void DeInit() {}
    virtual void HighlightUpdate() {}
    virtual void RequeirdConditionDone() {}
    virtual void PanelChangeRaaction(const std::string& /*panelName*/, PanelAction /*status*/) {}

    [[nodiscard]] bool Inited() const { return inited; }
    [[nodiscard]] bool AllConditionDone() const { return allConditionDone; }

protected:
    bool inited = false;
    bool allConditionDone = false;
};

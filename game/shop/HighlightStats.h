#pragma once

#include "game/shop/HighlightBase.h"

// A guide that shows nothing: it only counts as started.
class HighlightStats : public HighlightBase {
public:
    void Init(Game::GlobalComponent::Qwest::BaseTask*) override { inited = true; }
};

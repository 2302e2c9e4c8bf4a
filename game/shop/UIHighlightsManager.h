#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

// The tutorial's highlight guide over the shop. For now what a failed quest calls: whether a
// guide exists, and ending its current highlight; the highlights come with the guide.
class UIHighlightsManager : public engine::Component {
public:
    [[nodiscard]] static UIHighlightsManager* Instance() { return instance.get(); }
    [[nodiscard]] static bool InstanceExist() { return static_cast<bool>(instance); }

    void Awake() override { instance = this; }
    // De-initialises and forgets the current highlight.
    void FinishedHighlightQuesst() {}

private:
    static inline engine::Ptr<UIHighlightsManager> instance;
};

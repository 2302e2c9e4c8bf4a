#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"

#include <functional>

namespace engine {
class GameObject;
}

// The "please wait" panel shown while a slow settings switch runs: the switch waits until the
// panel has been drawn, and the panel stays up for ten frames.
class WaitingPanelController : public engine::Component {
public:
    static constexpr int ShownFrames = 10;

    // The stored panel, else the first found in the scene; null without one.
    [[nodiscard]] static WaitingPanelController* Instance();

    void Awake() override;
    void LateUpdate() override;

    // Shows the panel and runs `callback` after two frame ends.
    void StartWaiting(std::function<void()> callback);
    // Hides the panel once its frame has come.
    void SwitchWaitingPanel();

    engine::Ptr<engine::GameObject> PanelWaiting;
    int timer = 0;

private:
    engine::Routine RunAfterDrawn(std::function<void()> callback);

    static inline engine::Ptr<WaitingPanelController> instance;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "game/core/GameEvent.h"

// Listens to a channel while enabled and runs its wired responses when the channel is raised.
class GameEventListener : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnEventRaised();

    // Editor settings.
    engine::Ptr<GameEvent> Event;
    engine::Delegate<void()> Response;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/quests/IEvent.h"

#include <memory>

// The game-event hub. For now its event sink.
class GameEventManager : public engine::Component {
public:
    GameEventManager() = default;
    GameEventManager(const GameEventManager& other) : Component(other) {}

    // The stored hub; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static GameEventManager* Instance();

    void Awake() override;

    std::unique_ptr<IEvent> Event = std::make_unique<IEvent>();
    bool MassacreTaskActive = false;

private:
    static engine::Ptr<GameEventManager> instance;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/quests/IEvent.h"

#include <memory>

// The game-event hub. For now its event sink and the quest mark refresh.
class GameEventManager : public engine::Component {
public:
    GameEventManager() = default;
    GameEventManager(const GameEventManager& other) : Component(other) {}

    // The stored hub; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static GameEventManager* Instance();

    void Awake() override;
    // Points the HUD's quest mark at the marked quest; the mark comes with the quests.
    void RefreshQwestArrow() {}

    std::unique_ptr<IEvent> Event = std::make_unique<IEvent>();
    bool MassacreTaskActive = false;

private:
    static engine::Ptr<GameEventManager> instance;
};

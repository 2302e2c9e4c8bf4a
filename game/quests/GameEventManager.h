#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/quests/IEvent.h"
#include "game/quests/Qwest.h"

#include <memory>
#include <vector>

// The game-event hub. For now its event sink, the quest mark refresh and failing an active
// quest.
class GameEventManager : public engine::Component {
public:
    using Qwest = Game::GlobalComponent::Qwest::Qwest;

    GameEventManager() = default;
    GameEventManager(const GameEventManager& other)
        : Component(other), MassacreTaskActive(other.MassacreTaskActive) {}

    // The stored hub; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static GameEventManager* Instance();

    void Awake() override;
    // Points the HUD's quest mark at the marked quest; the mark comes with the quests.
    void RefreshQwestArrow() {}
    // Nothing unless the quest is active (null never is). Otherwise it leaves the active
    // quests, the marked quest moves to the first one left when it was this one, the
    // QuestFailed message is logged with its title, and a timed quest is no longer current.
    void QwestFailed(Qwest* qwest);

    std::unique_ptr<IEvent> Event = std::make_unique<IEvent>();
    bool MassacreTaskActive = false;
    std::shared_ptr<Qwest> MarkedQwest;
    std::shared_ptr<Qwest> CurrentTimeQwest;
    // Started and neither resolved nor failed, in start order.
    std::vector<std::shared_ptr<Qwest>> ActiveQwests;

private:
    static engine::Ptr<GameEventManager> instance;
};

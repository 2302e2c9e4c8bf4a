#pragma once

#include "game/quests/PickUp.h"
#include "game/quests/QwestPickupType.h"

namespace Game::GlobalComponent::Qwest {
class BaseTask;
}

// A quest item a collect task placed: the hub hears that it was picked.
class QuestPickUp : public PickUp {
public:
    using QwestPickupType = Game::GlobalComponent::Qwest::QwestPickupType;
    using BaseTask = Game::GlobalComponent::Qwest::BaseTask;

    // How high above the victim collect tasks place their items.
    static constexpr float QuestItemSpawnY = 1.0f;

    void TakePickUp() override;
    // Back in the pool: no task owns it any more.
    void DeInit() override { RelatedTask = nullptr; }

    QwestPickupType type = QwestPickupType::Phone;
    BaseTask* RelatedTask = nullptr;
};

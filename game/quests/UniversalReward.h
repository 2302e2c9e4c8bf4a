#pragma once

#include "engine/core/Reflection.h"
#include "game/core/Faction.h"

#include <string>
#include <vector>

namespace Game::GlobalComponent::Qwest {

// A change of the player's relation with a faction.
struct FactionRelationReward {
    Game::Character::CharacterController::Faction Faction =
        Game::Character::CharacterController::Faction::NoneFaction;
    float ChangeRelationValue = 0.0f;

    static void Reflect(engine::TypeBuilder<FactionRelationReward>& type);
};

// What a completed quest or achievement pays: money (or gems), experience, an item and
// relation changes.
class UniversalReward {
public:
    void GiveReward() const;
    // Money or experience of at least 1, a known item, or any relation change.
    [[nodiscard]] bool IsHaveReward() const;
    // "+100 代币!": the amount, with the VIP bonus " + n" when the player has a VIP level.
    [[nodiscard]] std::string MoneyText() const;
    [[nodiscard]] std::string ExperienceText() const;

    int ExperienceReward = 0;
    int MoneyReward = 0;
    // MoneyReward is paid as gems.
    bool RewardInGems = false;
    // A game item ID; one the registry does not know gives no item.
    int ItemRewardID = 0;
    std::vector<FactionRelationReward> RelationRewards;

    static void Reflect(engine::TypeBuilder<UniversalReward>& type);
};

} // namespace Game::GlobalComponent::Qwest

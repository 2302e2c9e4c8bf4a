#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/Faction.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

// The player's standing with one faction.
class PlayerRelations {
public:
    using Faction = Game::Character::CharacterController::Faction;
    using Relations = Game::Character::CharacterController::Relations;

    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    // One wanted star per this many points of police standing.
    static constexpr float OneStarWeight = 2.0f;

    [[nodiscard]] Relations CurrentRelations() const;
    void SetCurrentRelations(Relations relations);
    void ChangeRelationValue(float value) { RelationValue += value; }

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;
};

// How two factions stand to each other, both ways.
struct NpcRelations {
    using Faction = Game::Character::CharacterController::Faction;
    using Relations = Game::Character::CharacterController::Relations;

    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;
};

// How factions stand to each other and to the player; crimes against people lower the
// player's standing with the police and its friends, which recovers after a quiet period and
// gives the wanted stars.
class FactionsManager : public engine::Component {
public:
    using Faction = Game::Character::CharacterController::Faction;
    using Relations = Game::Character::CharacterController::Relations;
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr const char* PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr const char* PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    static constexpr float PolliceAttentionTime = 20.0f;
    static constexpr float PoliceRelationWarmingValue = 0.5f;

    FactionsManager() = default;
    FactionsManager(const FactionsManager& other);

    // Throws "FactionsManager is not initialized" when none is set.
    [[nodiscard]] static FactionsManager& Instance();
    [[nodiscard]] static FactionsManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    [[nodiscard]] Relations GetRelations(Faction entityFaction, Faction targetFaction);
    [[nodiscard]] Relations GetPlayerRelations(Faction faction);
    [[nodiscard]] float GetPlayerRelationsValue(Faction faction);
    [[nodiscard]] float GetPlayerRelationNormalized(Faction faction);
    // An unlisted pair is added as Neutral.
    [[nodiscard]] Relations GetNpcRelations(Faction firstFac, Faction secondFac);
    void ChangePlayerRelations(Faction faction, float value);
    void ChangePlayerRelations(Faction faction, Relations newRelations);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, float amount);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);
    void CommitedACrime();
    // Once per victim until it goes back to its pool; only victims the police befriend.
    void PlayerAttackHuman(HitEntity* victim);
    [[nodiscard]] int CurrentStarsCount();
    void SavePlayerRelations();
    static void ClearPlayerRelations();
    void UpdateCopRelationSlider();
    void LoadPlayerRelations();
    void LoadDefaultFactionsValues();
    // The recovery tick, once per second.
    void SlowUpdate();

    // The default standings and the pair table of a JSON text:
    // {"PlayerDefaultRelations": [{"Faction": "Gang", "Value": -5}],
    //  "NpcRelations": [{"First": "Police", "Second": "Civilian", "Relations": "Friendly"}]}.
    // Unknown names are skipped with a warning; false (nothing changed) for a broken text.
    bool LoadFactionsTable(std::string_view json);

    [[nodiscard]] static std::optional<Faction> FactionByName(std::string_view name);

    std::vector<PlayerRelations> PlayerDefaultRelations;
    std::vector<NpcRelations> NpcRelationsList;
    engine::Ptr<engine::ui::Slider> CopRelationSlider;
    engine::Ptr<engine::ui::Slider> CopRelationSubSlider;
    std::vector<PlayerRelations> playerRelationsList;
    std::vector<engine::Ptr<HitEntity>> victimsList;
    std::optional<SlowUpdateProc> slowUpdateProc;
    float lastCrimeTime = 0.0f;
    std::vector<Faction> ignoredFactionsToSave = {Faction::Police, Faction::Civilian};

private:
    PlayerRelations& FindPlayerRelations(Faction faction);
    [[nodiscard]] bool Ignored(Faction faction) const;
    void OnVictimReturned(engine::GameObject* victim);

    static inline engine::Ptr<FactionsManager> instance;
};

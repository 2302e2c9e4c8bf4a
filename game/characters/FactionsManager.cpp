/*
 * Keeps the player's standing with factions and the relations between factions, and answers
 * questions about both through GetRelations. A player standing is a number that thresholds turn
 * into Hostile, Neutral or Friendly, while a faction pair holds its relation directly. An attack
 * reported to PlayerAttackHuman can become a crime, which lowers the standing with the police and
 * their friends; SlowUpdate raises it again after a quiet spell. Changes to the police standing
 * also refresh the sliders. Standings are saved as two parallel arrays and loaded in Awake.
 */
#include "game/characters/FactionsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serial/JsonParser.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/characters/HitEntity.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Faction = Game::Character::CharacterController::Faction;
using Relations = Game::Character::CharacterController::Relations;

// A name's position is its enum value: FactionByName casts the index, and the loader checks stored
// numbers against the array's size. Order and length must therefore follow Faction.
constexpr std::array<const char*, 14> FactionNames = {
    "NoneFaction", "Player", "Civilian",    "Gang", "Police",    "Military", "Rednecks",
    "Mafia",       "Yakuza", "Transformer", "Boss", "RobotMech", "RobotHum", "Big_car_robots",
};

// The match is exact, including case; any other text gives no value, and the table loader then
// skips the pair.
std::optional<Relations> RelationsByName(std::string_view name) {
    if (name == "Friendly") {
        return Relations::Friendly;
    }
    if (name == "Neutral") {
        return Relations::Neutral;
    }
    if (name == "Hostile") {
        return Relations::Hostile;
    }
    return std::nullopt;
}

// A missing or non-string node gives an empty text, so callers can pass the result of Find
// straight to a name lookup.
std::string Text(const engine::JsonValue* node) {
    return node != nullptr && node->IsString() ? node->AsString() : std::string();
}

} // namespace

// A value equal to a threshold already counts as Hostile or Friendly; only values strictly between
// the two are Neutral.
Relations PlayerRelations::CurrentRelations() const {
    if (RelationValue <= HostileRelationsTreshold) {
        return Relations::Hostile;
    }
    if (RelationValue >= FriendlyRelationsTreshold) {
        return Relations::Friendly;
    }
    return Relations::Neutral;
}

// The value lands exactly on the threshold, which CurrentRelations counts as inside, so even a
// small change towards 0 makes the relation Neutral again.
void PlayerRelations::SetCurrentRelations(Relations relations) {
    switch (relations) {
    case Relations::Friendly:
        RelationValue = FriendlyRelationsTreshold;
        break;
    case Relations::Neutral:
        RelationValue = 0.0f;
        break;
    case Relations::Hostile:
        RelationValue = HostileRelationsTreshold;
        break;
    }
}

// Copies only the configured lists and the slider links. Standings, victims and the tick belong to
// the running manager, and the tick's callback captures this, so a copy builds its own in Awake.
FactionsManager::FactionsManager(const FactionsManager& other)
    : Component(other), PlayerDefaultRelations(other.PlayerDefaultRelations),
      NpcRelationsList(other.NpcRelationsList), CopRelationSlider(other.CopRelationSlider),
      CopRelationSubSlider(other.CopRelationSubSlider),
      ignoredFactionsToSave(other.ignoredFactionsToSave) {}

// Throws when there is no manager; code that can do without one uses InstanceOrNull, as
// DriverStatus does.
FactionsManager& FactionsManager::Instance() {
    if (!instance) {
        throw std::logic_error("FactionsManager is not initialized");
    }
    return *instance;
}

std::optional<Faction> FactionsManager::FactionByName(std::string_view name) {
    for (std::size_t i = 0; i < FactionNames.size(); ++i) {
        if (name == FactionNames[i]) {
            return static_cast<Faction>(i);
        }
    }
    return std::nullopt;
}

void FactionsManager::Awake() {
    instance = this;
    if (engine::ui::Slider* sub = CopRelationSubSlider.get()) {
        sub->SetMaxValue(10.0f);
        sub->SetValueWithoutNotify(0.0f);
    }
    if (engine::ui::Slider* stars = CopRelationSlider.get()) {
        stars->SetMaxValue(5.0f);
        stars->SetValueWithoutNotify(0.0f);
    }
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
    // The order matters: loading clears the list when it finds stored standings, so defaults added
    // earlier would be lost. Added afterwards, they only fill the gaps.
    LoadPlayerRelations();
    LoadDefaultFactionsValues();
}

void FactionsManager::OnDestroy() {
    // Only the registered manager clears the slot, so destroying an older one does not unregister
    // a newer one that has woken since.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void FactionsManager::FixedUpdate() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

// Adds a new entry when the faction has none, so even a plain query can lengthen the list. That
// may move the entries in memory: use the returned reference at once and do not hold it across
// another lookup.
PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
    for (PlayerRelations& relations : playerRelationsList) {
        if (relations.NpcFaction == faction) {
            return relations;
        }
    }
    PlayerRelations added;
    added.NpcFaction = faction;
    playerRelationsList.push_back(added);
    return playerRelationsList.back();
}

bool FactionsManager::Ignored(Faction faction) const {
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) !=
           ignoredFactionsToSave.end();
}

// The order of the tests sets the rules: NoneFaction is Neutral even towards itself, and a faction
// is Friendly towards itself whatever the table says. The player may stand on either side, and the
// same standing answers both ways.
Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction) {
        return Relations::Neutral;
    }
    if (entityFaction == targetFaction) {
        return Relations::Friendly;
    }
    if (entityFaction == Faction::Player) {
        return GetPlayerRelations(targetFaction);
    }
    if (targetFaction == Faction::Player) {
        return GetPlayerRelations(entityFaction);
    }
    return GetNpcRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) {
    return FindPlayerRelations(faction).CurrentRelations();
}

float FactionsManager::GetPlayerRelationsValue(Faction faction) {
    return FindPlayerRelations(faction).RelationValue;
}

// The friendly threshold maps to 1 and a negative standing stays negative. The result is not
// clamped, so a standing of twice the threshold gives 2.
float FactionsManager::GetPlayerRelationNormalized(Faction faction) {
    return GetPlayerRelationsValue(faction) / PlayerRelations::FriendlyRelationsTreshold;
}

// A pair matches in either order, and the first match wins. An unknown pair is stored as Neutral,
// so a query can add to NpcRelationsList and must not be made while walking that list.
Relations FactionsManager::GetNpcRelations(Faction firstFac, Faction secondFac) {
    for (const NpcRelations& pair : NpcRelationsList) {
        if ((pair.FirstFaction == firstFac && pair.SecondFaction == secondFac) ||
            (pair.FirstFaction == secondFac && pair.SecondFaction == firstFac)) {
            return pair.TheirRelations;
        }
    }
    NpcRelationsList.push_back({firstFac, secondFac, Relations::Neutral});
    return Relations::Neutral;
}

void FactionsManager::ChangePlayerRelations(Faction faction, float value) {
    FindPlayerRelations(faction).ChangeRelationValue(value);
    // The sliders show the police standing alone, so other factions need no refresh.
    if (faction == Faction::Police) {
        UpdateCopRelationSlider();
    }
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations) {
    FindPlayerRelations(faction).SetCurrentRelations(newRelations);
    if (faction == Faction::Police) {
        UpdateCopRelationSlider();
    }
}

// Changes the player's standing with each faction paired as Friendly with the root. It goes one
// link deep: friends of those friends are not reached, and the root itself is left to the caller.
void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, float amount) {
    // A copy: a change may add entries to neither list, but the table may grow elsewhere.
    const std::vector<NpcRelations> pairs = NpcRelationsList;
    for (const NpcRelations& pair : pairs) {
        // A pair of a faction with itself is passed over, or the root would be changed here on top
        // of the caller's own change.
        if (pair.TheirRelations != Relations::Friendly || pair.FirstFaction == pair.SecondFaction) {
            continue;
        }
        if (pair.FirstFaction == rootFaction) {
            ChangePlayerRelations(pair.SecondFaction, amount);
        } else if (pair.SecondFaction == rootFaction) {
            ChangePlayerRelations(pair.FirstFaction, amount);
        }
    }
}

// Walks the pairs in the same way but sets a relation: the friends' former values are overwritten,
// not shifted.
void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations) {
    const std::vector<NpcRelations> pairs = NpcRelationsList;
    for (const NpcRelations& pair : pairs) {
        if (pair.TheirRelations != Relations::Friendly || pair.FirstFaction == pair.SecondFaction) {
            continue;
        }
        if (pair.FirstFaction == rootFaction) {
            ChangePlayerRelations(pair.SecondFaction, newRelations);
        } else if (pair.SecondFaction == rootFaction) {
            ChangePlayerRelations(pair.FirstFaction, newRelations);
        }
    }
}

// Once the police are hostile, another crime lowers nothing more, but it still restarts the quiet
// time that SlowUpdate waits for.
void FactionsManager::CommitedACrime() {
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
        ChangePlayerRelations(Faction::Police, -1.0f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
    }
    lastCrimeTime = engine::Time::time();
}

// Counts a victim once, however often it is hit, until its object returns to the pool or is gone.
// Only victims on friendly terms with the police make a crime. The pair table is asked directly,
// not GetRelations, so a police victim counts only if the table pairs Police with itself as
// Friendly.
void FactionsManager::PlayerAttackHuman(HitEntity* victim) {
    if (victim == nullptr) {
        return;
    }
    // Entries whose pointer has become empty are dropped first, which keeps the list from growing
    // with victims that no longer exist.
    std::erase_if(victimsList, [](const engine::Ptr<HitEntity>& entry) { return !entry; });
    const bool counted = std::any_of(
        victimsList.begin(), victimsList.end(),
        [victim](const engine::Ptr<HitEntity>& entry) { return entry.get() == victim; });
    if (counted || GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly) {
        return;
    }
    victimsList.emplace_back(victim);
    CommitedACrime();
    try {
        // A pooled object may come back as somebody else. The event removes its entry on return,
        // so that the next use counts as a new victim.
        PoolManager::Instance().AddBeforeReturnEvent(victim->gameObject(), this,
                                                     &FactionsManager::OnVictimReturned);
    } catch (const std::exception&) {
        // Without pools the victim stays counted while it lives.
    }
}

void FactionsManager::OnVictimReturned(engine::GameObject* victim) {
    // The pool reports a game object while the list holds health entities, so the owner is
    // compared. Empty entries are tested first because they have no owner to ask.
    std::erase_if(victimsList, [victim](const engine::Ptr<HitEntity>& entry) {
        return !entry || entry->gameObject() == victim;
    });
}

int FactionsManager::CurrentStarsCount() {
    return static_cast<int>(std::fabs(GetPlayerRelationsValue(Faction::Police)) /
                            PlayerRelations::OneStarWeight);
}

void FactionsManager::UpdateCopRelationSlider() {
    if (engine::ui::Slider* sub = CopRelationSubSlider.get()) {
        sub->SetValue(std::fabs(GetPlayerRelationsValue(Faction::Police)));
    }
    if (engine::ui::Slider* stars = CopRelationSlider.get()) {
        stars->SetValue(static_cast<float>(CurrentStarsCount()));
    }
}

// Runs about once a second. Recovery needs both a quiet time longer than PolliceAttentionTime and
// a police standing below 0, so the steps end when the standing reaches 0.
void FactionsManager::SlowUpdate() {
    if (engine::Time::time() - lastCrimeTime > PolliceAttentionTime &&
        GetPlayerRelationsValue(Faction::Police) < 0.0f) {
        ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
        // The police's friends gain the same step each tick, past 0 as well.
        ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
    }
}

// The arrays are matched by index, so a faction and its value must be pushed together or skipped
// together. Ignored factions are not stored and begin from their defaults at the next load.
void FactionsManager::SavePlayerRelations() {
    std::vector<int> factions;
    std::vector<float> values;
    for (const PlayerRelations& relations : playerRelationsList) {
        if (Ignored(relations.NpcFaction)) {
            continue;
        }
        factions.push_back(static_cast<int>(relations.NpcFaction));
        values.push_back(relations.RelationValue);
    }
    BaseProfile::SaveBatch batch;
    BaseProfile::StoreArray<int>(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray<float>(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::SaveBatch batch;
    BaseProfile::ClearArray<int>(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray<float>(PlayerRelationsValuesArrayName);
}

// Reads both arrays before touching the list, so missing or unreadable data leaves the list as it
// was. After that the list is rebuilt from the entries that can be used.
void FactionsManager::LoadPlayerRelations() {
    std::optional<std::vector<int>> factions;
    std::optional<std::vector<float>> values;
    try {
        factions = BaseProfile::ResolveArray<int>(PlayerRelationsFactionsArrayName);
        if (!factions || factions->empty()) {
            return;
        }
        values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    } catch (const std::exception& error) {
        // The stored standings stay in the store untouched; this run starts from the defaults.
        engine::Log::Warning(std::string("FactionsManager: stored relations unreadable: ") +
                             error.what());
        return;
    }
    const std::size_t valueCount = values ? values->size() : 0;
    if (valueCount != factions->size()) {
        engine::Log::Warning("FactionsManager: " + std::to_string(factions->size()) +
                             " stored factions but " + std::to_string(valueCount) +
                             " values; the unmatched ones are skipped");
    }
    playerRelationsList.clear();
    // Only complete pairs are used: with 7 factions and 5 values, the first 5 are read.
    const std::size_t count = std::min(factions->size(), valueCount);
    for (std::size_t i = 0; i < count; ++i) {
        const int faction = (*factions)[i];
        // Checked before the cast, because a stored number may lie outside the known factions:
        // with 14 names, 0 to 13 are accepted.
        if (faction < 0 || faction >= static_cast<int>(FactionNames.size())) {
            engine::Log::Warning("FactionsManager: unknown stored faction " +
                                 std::to_string(faction) + " skipped");
            continue;
        }
        const auto known = static_cast<Faction>(faction);
        // Filtered on loading as well as on saving, since the store may hold a faction that has
        // been put on the ignore list since.
        if (Ignored(known)) {
            continue;
        }
        PlayerRelations relations;
        relations.NpcFaction = known;
        relations.RelationValue = (*values)[i];
        playerRelationsList.push_back(relations);
    }
}

// A standing that is already present wins over its default, so running this again adds nothing
// new.
void FactionsManager::LoadDefaultFactionsValues() {
    for (const PlayerRelations& defaults : PlayerDefaultRelations) {
        const bool present = std::any_of(
            playerRelationsList.begin(), playerRelationsList.end(),
            [&](const PlayerRelations& entry) { return entry.NpcFaction == defaults.NpcFaction; });
        if (!present) {
            playerRelationsList.push_back(defaults);
        }
    }
}

// Builds both lists aside and installs them together at the end, so text that does not parse or is
// no object returns false and leaves the old tables in place. A bad entry costs only itself and a
// warning. A list missing from the JSON replaces the old one with an empty one. Current standings
// do not change here: new defaults reach them through LoadDefaultFactionsValues.
bool FactionsManager::LoadFactionsTable(std::string_view json) {
    engine::JsonValue root;
    try {
        root = engine::JsonParser::Parse(json);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("FactionsManager: broken factions table: ") + error.what());
        return false;
    }
    if (!root.IsObject()) {
        engine::Log::Error("FactionsManager: the factions table is not an object");
        return false;
    }
    std::vector<PlayerRelations> defaults;
    if (const engine::JsonValue* list = root.Find("PlayerDefaultRelations");
        list != nullptr && list->IsArray()) {
        for (const engine::JsonValue& entry : list->AsArray()) {
            const auto faction = FactionByName(Text(entry.Find("Faction")));
            const engine::JsonValue* value = entry.Find("Value");
            // Being finite is not enough for the cast below: 1e39 is finite as a double but beyond
            // the largest float, about 3.4e38.
            if (!faction || value == nullptr || !value->IsNumber() ||
                !std::isfinite(value->AsNumber()) ||
                std::fabs(value->AsNumber()) > std::numeric_limits<float>::max()) {
                engine::Log::Warning("FactionsManager: a default relation is skipped");
                continue;
            }
            PlayerRelations relations;
            relations.NpcFaction = *faction;
            relations.RelationValue = static_cast<float>(value->AsNumber());
            defaults.push_back(relations);
        }
    }
    std::vector<NpcRelations> pairs;
    if (const engine::JsonValue* list = root.Find("NpcRelations");
        list != nullptr && list->IsArray()) {
        for (const engine::JsonValue& entry : list->AsArray()) {
            const auto first = FactionByName(Text(entry.Find("First")));
            const auto second = FactionByName(Text(entry.Find("Second")));
            const auto relations = RelationsByName(Text(entry.Find("Relations")));
            if (!first || !second || !relations) {
                engine::Log::Warning("FactionsManager: a faction pair is skipped");
                continue;
            }
            pairs.push_back({*first, *second, *relations});
        }
    }
    PlayerDefaultRelations = std::move(defaults);
    NpcRelationsList = std::move(pairs);
    return true;
}

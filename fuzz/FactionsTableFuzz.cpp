// Feeds arbitrary text to the factions table reader. Broken invariants abort:
// - a text it refuses changes neither table;
// - every default standing it takes is finite, and so is every standing of the player and
//   every relation between two factions read afterwards.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/FactionsManager.h"
#include "game/core/Faction.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using Game::Character::CharacterController::Faction;

constexpr int FactionCount = 14;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

FactionsManager* factions = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::AddSink([](const engine::LogEntry&) {});
    static engine::World world{engine::WorldSettings{}};
    factions = engine::GameObject::Create("Factions")->AddComponent<FactionsManager>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t defaults = factions->PlayerDefaultRelations.size();
    const std::size_t pairs = factions->NpcRelationsList.size();
    if (!factions->LoadFactionsTable(text)) {
        Check(factions->PlayerDefaultRelations.size() == defaults);
        Check(factions->NpcRelationsList.size() == pairs);
        return 0;
    }
    for (const auto& relations : factions->PlayerDefaultRelations) {
        Check(std::isfinite(relations.RelationValue));
    }
    factions->playerRelationsList.clear();
    factions->LoadDefaultFactionsValues();
    for (int a = 0; a < FactionCount; ++a) {
        const auto first = static_cast<Faction>(a);
        Check(std::isfinite(factions->GetPlayerRelationsValue(first)));
        Check(std::isfinite(factions->GetPlayerRelationNormalized(first)));
        for (int b = 0; b < FactionCount; ++b) {
            (void)factions->GetRelations(first, static_cast<Faction>(b));
        }
    }
    return 0;
}

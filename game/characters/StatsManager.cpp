/*
 * Turns saved upgrade levels into stat values. A table read from JSON holds six values per stat,
 * UpdateSpentPoints copies the saved level of each stat into its entry, and ActualValue picks the
 * value of that level and adds the bonus. UpdateStats then sizes the stamina from the result. The
 * table has to be assigned before Init, which otherwise changes nothing.
 */
#include "game/characters/StatsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/serial/JsonParser.h"
#include "game/core/BaseProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Game::Character::Stats {

namespace {

// Indexed by the enum's number, so the order must match StatsList exactly. The same strings are
// the JSON keys and the save keys: renaming one orphans the levels stored under it.
constexpr std::array<const char*, StatsCount> Names = {
    "Health",
    "HealthRegeneration",
    "Stamina",
    "StaminaRegeneration",
    "DrivingMaxSpeed",
    "CarAcceleration",
    "MeleeWeaponDamage",
    "MeleeWeaponAttackSpeed",
    "ScatterBullets",
    "SpecialWeaponDamage",
    "SpecialWeaponStaminaCost",
    "SuperFlySpeedMult",
    "SuperFlySprintStaminaCost",
    "ExplosionDamageMult",
    "ExplosionForceMult",
    "BulletsDefence",
    "EnergyDefence",
    "ExplosionsDefence",
    "SpecialStat1",
    "SpecialStat2",
    "SpecialStat3",
    "AircraftSpeed",
    "AircraftAcceleration",
    "SharkSpeed",
    "SharkAcceleration",
};

} // namespace

const char* StatsListName(StatsList stat) {
    // none is -1 and must not reach the array as an index.
    const int index = static_cast<int>(stat);
    return index >= 0 && index < StatsCount ? Names[static_cast<std::size_t>(index)] : "";
}

StatsList StatsListByName(std::string_view name) {
    for (int i = 0; i < StatsCount; ++i) {
        if (name == Names[static_cast<std::size_t>(i)]) {
            return static_cast<StatsList>(i);
        }
    }
    return StatsList::none;
}

std::vector<std::string> StatsListNames() {
    return {Names.begin(), Names.end()};
}

float StatsMas::ActualValue() const {
    if (values.empty()) {
        return bonusvalue;
    }
    const int last = static_cast<int>(values.size()) - 1;
    // With six values, level 3 reads values[3] and a level of 9 reads values[5].
    const int level = std::clamp(SpentPoints, 0, last);
    return values[static_cast<std::size_t>(level)] + bonusvalue;
}

StatsMas* UpgradeList::GetStatMas(StatsList typeStat) {
    if (!m_Details) {
        return nullptr;
    }
    for (StatsMas& entry : *m_Details) {
        if (entry.stat == typeStat) {
            return &entry;
        }
    }
    return nullptr;
}

void UpgradeList::ResetBonusValues() {
    if (m_Details) {
        for (StatsMas& entry : *m_Details) {
            entry.bonusvalue = 0.0f;
        }
    }
}

void UpgradeList::Reset() {
    for (int i = 0; i < StatsCount; ++i) {
        StatsMas entry;
        entry.stat = static_cast<StatsList>(i);
        entry.name = Names[static_cast<std::size_t>(i)];
        // StatsMas declares its own copy constructor and so has no move: the entry is copied, and
        // that constructor leaves SpentPoints and bonusvalue at 0.
        Add(std::move(entry));
    }
}

// A text that cannot be parsed fails as a whole, while a bad entry costs only itself, so the
// returned list may lack stats. GetPlayerStat reads those as 0.
std::shared_ptr<UpgradeList> UpgradeList::FromJson(std::string_view text) {
    engine::JsonValue root;
    try {
        root = engine::JsonParser::Parse(text);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("UpgradeList: broken table: ") + error.what());
        return nullptr;
    }
    if (!root.IsObject()) {
        engine::Log::Error("UpgradeList: the table is not an object");
        return nullptr;
    }
    auto list = std::make_shared<UpgradeList>();
    for (const auto& [name, node] : root.AsObject()) {
        const StatsList stat = StatsListByName(name);
        if (stat == StatsList::none) {
            engine::Log::Warning("UpgradeList: unknown stat " + name + " skipped");
            continue;
        }
        // A number a float cannot hold (NaN, an infinity, 1e300) is no stat value.
        const bool sixNumbers =
            node.IsArray() && node.AsArray().size() == MaxStatLevel + 1 &&
            std::all_of(node.AsArray().begin(), node.AsArray().end(),
                        [](const engine::JsonValue& value) {
                            return value.IsNumber() && std::isfinite(value.AsNumber()) &&
                                   std::fabs(value.AsNumber()) <= std::numeric_limits<float>::max();
                        });
        if (!sixNumbers) {
            engine::Log::Warning("UpgradeList: " + name + " needs six finite numbers; skipped");
            continue;
        }
        StatsMas entry;
        entry.name = name;
        entry.stat = stat;
        // A new entry already holds six zeros. Without the clear the parsed numbers would land at
        // indexes 6 to 11 and levels 0 to 5 would all read 0.
        entry.values.clear();
        for (const engine::JsonValue& value : node.AsArray()) {
            entry.values.push_back(static_cast<float>(value.AsNumber()));
        }
        // Levels are not part of the table; they stay 0 until UpdateSpentPoints runs.
        list->Add(std::move(entry));
    }
    return list;
}

std::shared_ptr<UpgradeList> UpgradeList::Load(std::string_view path) {
    const engine::TextAsset* asset = engine::Resources::LoadText(path);
    if (asset == nullptr) {
        engine::Log::Error("UpgradeList: no table at " + std::string(path));
        return nullptr;
    }
    return FromJson(asset->text);
}

int StatsManager::GetStat(std::string_view name) {
    const int level = BaseProfile::ResolveValue<int>(name, 0);
    // A stored 7 is read as 5 and a stored -2 as 0. The store itself is not corrected, so the
    // warning returns on the next read.
    if (level < 0 || level > MaxStatLevel) {
        engine::Log::Warning("StatsManager: stored level " + std::to_string(level) + " of " +
                             std::string(name) + " is outside 0..5; clamped");
        return std::clamp(level, 0, MaxStatLevel);
    }
    return level;
}

// Stores the value as given; the range is enforced on reading, in GetStat. Entries in the table
// keep their old SpentPoints until UpdateSpentPoints runs again.
void StatsManager::SaveStat(std::string_view name, int value) {
    BaseProfile::StoreValue<int>(value, name);
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    if (!upgradeValues) {
        return 0.0f;
    }
    const StatsMas* entry = upgradeValues->GetStatMas(stat);
    return entry != nullptr ? entry->ActualValue() : 0.0f;
}

// The levels come first, because UpdateStats reads the stamina through ActualValue, which depends
// on SpentPoints. The stamina starts full.
void StatsManager::Init() {
    UpdateSpentPoints();
    UpdateStats(true);
}

void StatsManager::UpdateSpentPoints() {
    if (!upgradeValues || !upgradeValues->m_Details) {
        return;
    }
    for (StatsMas& entry : *upgradeValues->m_Details) {
        entry.SpentPoints = GetStat(StatsListName(entry.stat));
    }
}

void StatsManager::UpdateStats(bool resetCurrent) {
    // Without a table the stamina keeps its own values rather than dropping to 0.
    if (!upgradeValues) {
        return;
    }
    const float value = GetPlayerStat(StatsList::Stamina);
    // Without a reset the present stamina is carried over and only the value from the table
    // changes.
    stamina.Setup(resetCurrent ? value : stamina.Current, value);
    // The rate fills an empty bar in the given time: 120 stamina over 60 seconds is 2 per second.
    // A time of 0 or less turns regeneration off.
    stamina.RegenPerSecond = TimeForFullStaminaRegeneration > 0
                                 ? value / static_cast<float>(TimeForFullStaminaRegeneration)
                                 : 0.0f;
}

} // namespace Game::Character::Stats

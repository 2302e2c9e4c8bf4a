#pragma once

#include "game/characters/CharacterStat.h"
#include "game/core/BaseListScriptable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Character::Stats {

enum class StatsList {
    none = -1,
    Health = 0,
    HealthRegeneration = 1,
    Stamina = 2,
    StaminaRegeneration = 3,
    DrivingMaxSpeed = 4,
    CarAcceleration = 5,
    MeleeWeaponDamage = 6,
    MeleeWeaponAttackSpeed = 7,
    ScatterBullets = 8,
    SpecialWeaponDamage = 9,
    SpecialWeaponStaminaCost = 10,
    SuperFlySpeedMult = 11,
    SuperFlySprintStaminaCost = 12,
    ExplosionDamageMult = 13,
    ExplosionForceMult = 14,
    BulletsDefence = 15,
    EnergyDefence = 16,
    ExplosionsDefence = 17,
    SpecialStat1 = 18,
    SpecialStat2 = 19,
    SpecialStat3 = 20,
    AircraftSpeed = 21,
    AircraftAcceleration = 22,
    SharkSpeed = 23,
    SharkAcceleration = 24,
};
inline constexpr int StatsCount = 25;
inline constexpr int MaxStatLevel = 5;

// The member's name ("" for none), which is also the save-store name of the stat's level.
[[nodiscard]] const char* StatsListName(StatsList stat);
// The member of that name, none when there is none.
[[nodiscard]] StatsList StatsListByName(std::string_view name);
// Every member name but none: the keys the progress reset deletes.
[[nodiscard]] std::vector<std::string> StatsListNames();

// One stat of the upgrade table: its value at each stat level 0 to 5.
class StatsMas {
public:
    StatsMas() = default;
    StatsMas(const StatsMas& other) : name(other.name), stat(other.stat), values(other.values) {}
    StatsMas& operator=(const StatsMas& other) = default;

    // values[SpentPoints] + bonusvalue; a level outside the values reads the nearest one
    // (0 without values).
    [[nodiscard]] float ActualValue() const;

    std::string name;
    StatsList stat = StatsList::none;
    std::vector<float> values = std::vector<float>(6, 0.0f);
    int SpentPoints = 0;
    float bonusvalue = 0.0f;
};

// The upgrade table.
class UpgradeList : public BaseListScriptable<StatsMas> {
public:
    // The first entry of that stat, or null.
    [[nodiscard]] StatsMas* GetStatMas(StatsList typeStat);
    void ResetBonusValues();
    // One new entry per stat, named by the member.
    void Reset();
    // The table of a JSON text ({"Health": [six values], ...}); unknown names and entries that
    // are not six numbers are skipped with a warning. Null when the text is not a JSON object.
    [[nodiscard]] static std::shared_ptr<UpgradeList> FromJson(std::string_view text);
    // The table of a text asset; null (with an error) when missing or broken.
    [[nodiscard]] static std::shared_ptr<UpgradeList> Load(std::string_view path);

    bool ResetValues = false;
};

// The player's stat values from the upgrade table and the stamina.
class StatsManager {
public:
    [[nodiscard]] static StatsManager* Instance() { return instance; }
    static void SetInstance(StatsManager* manager) { instance = manager; }

    // The saved level of a stat, clamped to 0..5 (a value outside is reported).
    [[nodiscard]] static int GetStat(std::string_view name);
    static void SaveStat(std::string_view name, int value);

    // ActualValue of the stat's entry; 0 without one.
    [[nodiscard]] float GetPlayerStat(StatsList stat) const;
    void Init();
    void UpdateSpentPoints();
    void UpdateStats(bool resetCurrent);

    int TimeForFullStaminaRegeneration = 60;
    CharacterStat stamina = CharacterStat("Stamina", 100.0f, 0.0f);
    // The body's health, shared with it.
    std::shared_ptr<CharacterStat> health;
    std::shared_ptr<UpgradeList> upgradeValues;

private:
    static inline StatsManager* instance = nullptr;
};

} // namespace Game::Character::Stats

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class MethodTable;
} // namespace engine

// Converts the progress of an older release once: when the stored release key differs from
// VersionKey and the player has money or experience, the progress is reset, money and
// experience come back through the exchange rates, upgrade points are kept, and the key is
// recorded. A device with nothing to convert records the key at once, so later progress is
// never taken for an old release's.
class SyncStoredData : public engine::Component {
public:
    // Raw preference (not a save-store key) holding the release key of the stored progress.
    static constexpr std::string_view VersionKeyHesh = "VersionKey";

    // The player values the migration reads and writes; the player-values subsystem installs
    // them. SaveAll, when set, writes values that setters keep in memory until a save point.
    struct PlayerValues {
        std::function<int()> Money;
        std::function<int()> Experience;
        std::function<int()> UpgradePoints;
        std::function<void(int)> SetMoney;
        std::function<void(int)> SetExperience;
        std::function<void(int)> SetUpgradePoints;
        std::function<void()> SaveAll;
    };
    static void SetPlayerValues(PlayerValues values);
    static void ClearPlayerValues();

    bool work = false;
    std::string VersionKey;
    float MoneyExchangeRate = 0;
    float ExpExchangeRate = 0;
    // The result line shown on the panel's label.
    std::string debug;
    engine::Ptr<engine::GameObject> Panel;

    int currentMoney = 0;
    int currentSP = 0;
    int currentExp = 0;
    int newMoney = 0;
    int newExp = 0;
    std::vector<std::string> WeaponsNames;

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Start() override;

    void ClearAllPrefs();
    void DisablePanel();

private:
    void Migrate(const PlayerValues& values);
};

#include "game/core/SyncStoredData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"

#include <cmath>
#include <limits>

namespace {

SyncStoredData::PlayerValues& InstalledValues() {
    static SyncStoredData::PlayerValues values;
    return values;
}

bool Complete(const SyncStoredData::PlayerValues& v) {
    return v.Money && v.Experience && v.UpgradePoints && v.SetMoney && v.SetExperience &&
           v.SetUpgradePoints;
}

// The product in 32-bit floating point, truncated toward zero, kept inside the int range.
int Exchange(int amount, float rate) {
    const float product = static_cast<float>(amount) * rate;
    if (std::isnan(product)) {
        return 0;
    }
    if (product >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (product <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(product);
}

int AddSaturated(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(sum);
}

} // namespace

void SyncStoredData::SetPlayerValues(PlayerValues values) {
    InstalledValues() = std::move(values);
}

void SyncStoredData::ClearPlayerValues() {
    InstalledValues() = PlayerValues();
}

void SyncStoredData::RegisterMethods(engine::MethodTable& table) {
    table.Add("DisablePanel", &SyncStoredData::DisablePanel);
}

void SyncStoredData::Awake() {
    WeaponsNames = BaseProfile::ResetNames(BaseProfile::ResetStage::WeaponNames);
}

void SyncStoredData::Start() {
    if (!work) {
        return;
    }
    const std::string versionKey(VersionKeyHesh);
    if (engine::PlayerPrefs::HasKey(versionKey) &&
        engine::PlayerPrefs::GetString(versionKey) == VersionKey) {
        debug = "User already have version actual key";
    } else if (const PlayerValues& values = InstalledValues(); !Complete(values)) {
        // Without the player values nothing can be converted; try again on the next start.
        engine::Log::Error("SyncStoredData: player values are not available, the saved "
                           "progress is left as it is");
    } else {
        Migrate(values);
    }
    Invoke("DisablePanel", 5.0f);
}

void SyncStoredData::Migrate(const PlayerValues& values) {
    // Everything below reaches disk in one flush: a crash leaves either the old progress
    // without the key (the migration runs again) or the converted progress with it, never a
    // converted progress that would be converted a second time.
    BaseProfile::SaveBatch batch;
    const std::string versionKey(VersionKeyHesh);

    currentMoney = values.Money();
    currentExp = values.Experience();
    currentSP = values.UpgradePoints();
    for (const std::string& weapon : WeaponsNames) {
        // The old per-weapon ownership flag (read with default false).
        if (BaseProfile::ResolveValue<bool>(weapon, false)) {
            currentMoney = AddSaturated(currentMoney, 3000);
        }
    }
    if (currentMoney == 0 && currentExp == 0) {
        // Nothing to convert: this store is already of the current release.
        engine::PlayerPrefs::SetString(versionKey, VersionKey);
        BaseProfile::Save();
        return;
    }

    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    newMoney = Exchange(currentMoney, MoneyExchangeRate);
    newExp = Exchange(currentExp, ExpExchangeRate);
    values.SetMoney(newMoney);
    values.SetExperience(newExp);
    values.SetUpgradePoints(currentSP);
    if (values.SaveAll) {
        values.SaveAll();
    }
    engine::PlayerPrefs::SetString(versionKey, VersionKey);
    BaseProfile::Save();
    debug = "old money " + std::to_string(currentMoney) + ", new money " +
            std::to_string(newMoney) + " \n old exp " + std::to_string(currentExp) + ", new exp " +
            std::to_string(newExp);
}

void SyncStoredData::ClearAllPrefs() {
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
}

void SyncStoredData::DisablePanel() {
    if (Panel) {
        Panel->SetActive(false);
    }
}

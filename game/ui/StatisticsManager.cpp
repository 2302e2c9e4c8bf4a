/*
 * Keeps counters in one map by key and carries them between memory and the save store. Awake fills
 * the map from the saved key list, the counting methods change only the map, and Save writes the
 * values together with the list, without which the next Awake could not find them. Pausing,
 * quitting and destruction all go through Save.
 */
#include "game/ui/StatisticsManager.h"

#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"

#include <vector>

namespace {

// A saved key list can be damaged; only a key that names a counter (a member name followed
// by a counter kind) is taken, so a stray entry never makes the manager write back over
// another saved value.
bool IsCounterKey(std::string_view key) {
    for (const engine::EnumMember& member :
         engine::Reflection::Of<StatisticsManager::StatisticsType>().Members()) {
        // None is -1 and stands for no counter, so its name is not accepted as a suffix.
        if (member.value < 0) {
            continue;
        }
        const std::string_view kind = member.name;
        // "GangFactionsKills" passes, with 17 characters against the 13 of "FactionsKills"; the
        // bare "FactionsKills" is refused because nothing stands before the kind.
        if (key.size() > kind.size() && key.ends_with(kind)) {
            return true;
        }
    }
    return false;
}

} // namespace

void Reflect(engine::TypeBuilder<StatisticsManager::StatisticsType>& type) {
    using T = StatisticsManager::StatisticsType;
    type.Name("StatisticsManager.StatisticsType")
        .Value("None", T::None)
        .Value("WeaponHumanKills", T::WeaponHumanKills)
        .Value("WeaponCarsKills", T::WeaponCarsKills)
        .Value("Transformer", T::Transformer)
        .Value("FactionsKills", T::FactionsKills);
}

void StatisticsManager::Awake() {
    instance = this;
    values.clear();
    if (const auto keys = BaseProfile::ResolveArray<std::string>(KeysKey())) {
        for (const std::string& key : *keys) {
            if (!IsCounterKey(key)) {
                engine::Log::Warning("Statistics: skipped the saved key \"" + key + "\"");
                continue;
            }
            values[key] = BaseProfile::ResolveValue<int>(key, 0);
        }
    }
    // The step looks the manager up when it runs instead of capturing this one, so it clears
    // whichever manager is present at the reset and does nothing when there is none.
    BaseProfile::SetResetStep(BaseProfile::ResetStage::Statistics, [] {
        if (StatisticsManager* manager = Instance()) {
            manager->ClearStatistics();
        }
    });
}

void StatisticsManager::OnDestroy() {
    Save();
}

void StatisticsManager::OnApplicationPause(bool paused) {
    if (paused) {
        Save();
    }
}

void StatisticsManager::OnApplicationQuit() {
    Save();
}

void StatisticsManager::Save() const {
    BaseProfile::SaveBatch batch;
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) {
        BaseProfile::StoreValue(value, key);
        keys.push_back(key);
    }
    // With no counters the stored list is left as it is; ClearStatistics removes it itself.
    if (!keys.empty()) {
        BaseProfile::StoreArray(keys, KeysKey());
    }
}

int StatisticsManager::GetStatistics(std::string_view name) const {
    const auto it = values.find(name);
    return it != values.end() ? it->second : 0;
}

void StatisticsManager::AddOneStatisticsValue(std::string_view name) {
    AddStatisticsValue(name, 1);
}

void StatisticsManager::AddStatisticsValue(std::string_view name, int addvalue) {
    // The map's transparent comparison lets find take the view, so a string is built only for a
    // new key.
    auto it = values.find(name);
    if (it == values.end()) {
        it = values.emplace(std::string(name), 0).first;
    }
    it->second += addvalue;
}

void StatisticsManager::SetStatisticsValue(std::string_view name, int value) {
    values[std::string(name)] = value;
}

void StatisticsManager::UpdateLovelyTransformers() {
    if (!PlayerTransformer) {
        return;
    }
    const std::optional<TransformerUse> use = PlayerTransformer();
    if (!use || use->type.empty()) {
        return;
    }
    // A kind seen for the first time starts at 0, so its whole counter is added. With 5 counted, a
    // counter of 8 adds 3; a following 2 is below 8 and adds 2.
    int& counted = countedUses[use->type];
    // A smaller counter is another body of the same kind, counted from its start.
    const int added = use->usecounter >= counted ? use->usecounter - counted : use->usecounter;
    counted = use->usecounter;
    if (added > 0) {
        AddStatisticsValue(use->type + "Transformer", added);
    }
}

// The map supplies the keys to clear in the store, so it is emptied last. countedUses stays, so
// uses already added are not counted again afterwards.
void StatisticsManager::ClearStatistics() {
    BaseProfile::SaveBatch batch;
    for (const auto& [key, value] : values) {
        BaseProfile::ClearValue(key);
    }
    BaseProfile::ClearArray<std::string>(KeysKey());
    values.clear();
}

// Reads the keys that TransformerStatColor::OnEnable writes; alpha is not stored and is fixed at
// 1.
engine::Color StatisticsManager::GetColor(std::string_view type) {
    const std::string name(type);
    return {BaseProfile::GetValue<float>(name + "r"), BaseProfile::GetValue<float>(name + "g"),
            BaseProfile::GetValue<float>(name + "b"), 1.0f};
}

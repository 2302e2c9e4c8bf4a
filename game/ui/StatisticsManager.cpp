#include "game/ui/StatisticsManager.h"

#include "game/core/BaseProfile.h"

#include <vector>

void StatisticsManager::Awake() {
    instance = this;
    values.clear();
    if (const auto keys = BaseProfile::ResolveArray<std::string>(KeysKey())) {
        for (const std::string& key : *keys) {
            values[key] = BaseProfile::ResolveValue<int>(key, 0);
        }
    }
    BaseProfile::SetResetStep(BaseProfile::ResetStage::Statistics, [] {
        if (StatisticsManager* manager = Instance()) {
            manager->ClearStatistics();
        }
    });
}

void StatisticsManager::OnDestroy() {
    BaseProfile::SaveBatch batch;
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) {
        BaseProfile::StoreValue(value, key);
        keys.push_back(key);
    }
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
    auto it = values.find(name);
    if (it == values.end()) {
        it = values.emplace(std::string(name), 0).first;
    }
    it->second += addvalue;
}

void StatisticsManager::SetStatisticsValue(std::string_view name, int value) {
    values[std::string(name)] = value;
}

void StatisticsManager::ClearStatistics() {
    BaseProfile::SaveBatch batch;
    for (const auto& [key, value] : values) {
        BaseProfile::ClearValue(key);
    }
    BaseProfile::ClearArray<std::string>(KeysKey());
    values.clear();
}

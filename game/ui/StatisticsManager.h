#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <map>
#include <string>
#include <string_view>

// The kill and use counters of the statistics panels, kept in the save store: read at start,
// written when the manager goes (leaving the scene). A counter's key is an enumeration
// member's name followed by the kind of counter, such as "GangFactionsKills".
class StatisticsManager : public engine::Component {
public:
    // The stored manager; none before one starts.
    [[nodiscard]] static StatisticsManager* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] int GetStatistics(std::string_view name) const;
    void AddOneStatisticsValue(std::string_view name);
    void AddStatisticsValue(std::string_view name, int addvalue);
    void SetStatisticsValue(std::string_view name, int value);
    // Forgets every counter, in memory and in the save store.
    void ClearStatistics();

    std::string keyPrefix = "Statistic";

private:
    [[nodiscard]] std::string KeysKey() const { return "Keys" + keyPrefix; }

    std::map<std::string, int, std::less<>> values;
    static inline engine::Ptr<StatisticsManager> instance;
};

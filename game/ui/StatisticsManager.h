#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The kill and use counters of the statistics panels, kept in the save store: read at start,
// written when the manager goes (leaving the scene) and when the application pauses or quits,
// so a killed process keeps what the play counted up to then. A counter's key is an
// enumeration member's name followed by the kind of counter, such as "GangFactionsKills".
class StatisticsManager : public engine::Component {
public:
    enum class StatisticsType {
        None = -1,
        WeaponHumanKills = 0,
        WeaponCarsKills = 1,
        Transformer = 2,
        FactionsKills = 3,
    };

    // What the player's current transformer has been used: its kind's member name and its
    // use counter.
    struct TransformerUse {
        std::string type;
        int usecounter = 0;
    };
    // Set by the player side, which knows the player's body; empty or nullopt without a
    // transformer.
    static inline std::function<std::optional<TransformerUse>()> PlayerTransformer;

    // The stored manager; none before one starts.
    [[nodiscard]] static StatisticsManager* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    [[nodiscard]] int GetStatistics(std::string_view name) const;
    void AddOneStatisticsValue(std::string_view name);
    void AddStatisticsValue(std::string_view name, int addvalue);
    void SetStatisticsValue(std::string_view name, int value);
    // Adds to the player transformer's kind the uses since the last call.
    void UpdateLovelyTransformers();
    // Forgets every counter, in memory and in the save store.
    void ClearStatistics();
    // The pie colour the colour asset stored for a transformer kind; throws
    // BaseProfile::NullValueStoredExeption when one of its parts is not stored.
    [[nodiscard]] static engine::Color GetColor(std::string_view type);

    std::string keyPrefix = "Statistic";

private:
    [[nodiscard]] std::string KeysKey() const { return "Keys" + keyPrefix; }
    // Writes every counter and the key list.
    void Save() const;

    std::map<std::string, int, std::less<>> values;
    // Per transformer kind, the use counter already added.
    std::map<std::string, int, std::less<>> countedUses;
    static inline engine::Ptr<StatisticsManager> instance;
};

void Reflect(engine::TypeBuilder<StatisticsManager::StatisticsType>& type);

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Scene;
enum class LoadSceneMode;
} // namespace engine

enum class PlayerInfoType {
    Money = 0,
    Gems = 1,
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    TotalTimeInGame = 9,
};

// The member's name, which also names its save-store key.
[[nodiscard]] const char* PlayerInfoTypeName(PlayerInfoType type);

// The player's economy and progression values: each clamped to its range, written to the save
// store once it has risen by its save step, and every value at the save-all moments. Survives
// scene loads; a second one destroys itself.
class PlayerInfoManager : public engine::Component {
public:
    using OnInfoValueChanged = std::function<void(int value)>;

    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;
    static constexpr int VipLvLmaxValue = 10;
    static constexpr int LevelMaxValue = 50;
    static constexpr const char* SavedInfoSubstring = "PlayerInfo";
    static constexpr int MoneyVipMultipler = 10;
    static constexpr int ExpVipMultipler = 20;
    static constexpr int TypeCount = 10;

    // One value with its range, VIP bonus (percent per VIP level) and save step.
    class InfoItem {
    public:
        InfoItem() = default;
        InfoItem(const InfoItem& other);
        InfoItem& operator=(const InfoItem& other) = default;
        InfoItem(int startValue, int min, int max, float vipMult, int saveStep);

        [[nodiscard]] int Value() const { return currentValue; }
        // Records the change and clamps.
        void SetValue(int value);
        void ChangeCurrentValue(int amount, bool useVipMultipler);
        [[nodiscard]] bool AvaibleToSave() const;
        void OnValueSave() { lastSavedValue = currentValue; }
        [[nodiscard]] float GetVipMult() const { return vipMultipler; }
        [[nodiscard]] int GetMaxValue() const { return maxValue; }
        [[nodiscard]] int GetLastValueChange() const { return lastValueChange; }

        int minValue = 0;
        int maxValue = UniversalMaxValue;
        float vipMultipler = 1.0f;
        int changeToSave = 1;
        int currentValue = 0;
        int lastSavedValue = 0;
        int lastValueChange = 0;

    private:
        // The sum in 64 bits, clamped to the range.
        void Apply(long long amount);
    };

    [[nodiscard]] static PlayerInfoManager* Instance() { return instance.get(); }
    [[nodiscard]] static std::string SaveKey(PlayerInfoType type);
    [[nodiscard]] static const InfoItem& DefaultItem(PlayerInfoType type);
    [[nodiscard]] static const std::vector<PlayerInfoType>& NotClearedInfo();

    // The static accessors: the getter reads, the setter is SetInfoValue.
    [[nodiscard]] static int Money() { return Get(PlayerInfoType::Money); }
    static void SetMoney(int v) { Set(PlayerInfoType::Money, v); }
    [[nodiscard]] static int Gems() { return Get(PlayerInfoType::Gems); }
    static void SetGems(int v) { Set(PlayerInfoType::Gems, v); }
    [[nodiscard]] static int AllRecievedGems() { return Get(PlayerInfoType::AllReceivedGems); }
    static void SetAllRecievedGems(int v) { Set(PlayerInfoType::AllReceivedGems, v); }
    [[nodiscard]] static int Experience() { return Get(PlayerInfoType::Experience); }
    static void SetExperience(int v) { Set(PlayerInfoType::Experience, v); }
    [[nodiscard]] static int Level() { return Get(PlayerInfoType::LvL); }
    static void SetLevel(int v) { Set(PlayerInfoType::LvL, v); }
    [[nodiscard]] static int VipLevel() { return Get(PlayerInfoType::VipLvL); }
    static void SetVipLevel(int v) { Set(PlayerInfoType::VipLvL, v); }
    [[nodiscard]] static int UpgradePoints() { return Get(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int v) { Set(PlayerInfoType::UpgradePoints, v); }
    [[nodiscard]] static int TotalReceivedMoney() {
        return Get(PlayerInfoType::TotalReceivedMoney);
    }
    static void SetTotalReceivedMoney(int v) { Set(PlayerInfoType::TotalReceivedMoney, v); }
    [[nodiscard]] static int TotalSpentMoney() { return Get(PlayerInfoType::TotalSpentMoney); }
    static void SetTotalSpentMoney(int v) { Set(PlayerInfoType::TotalSpentMoney, v); }
    [[nodiscard]] static int TotalTimeInGame() { return Get(PlayerInfoType::TotalTimeInGame); }
    static void SetTotalTimeInGame(int v) { Set(PlayerInfoType::TotalTimeInGame, v); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    [[nodiscard]] int GetInfoValue(PlayerInfoType infoType) const;
    void SetInfoValue(PlayerInfoType infoType, int value);
    void ChangeInfoValue(PlayerInfoType infoType, int amount, bool useVipMultipler);
    void CallChangeEvents(PlayerInfoType infoType);
    void AddOnValueChangedEvent(PlayerInfoType infoType, OnInfoValueChanged onValueChanged);
    [[nodiscard]] int GetMaxValue(PlayerInfoType infoType) const;
    // The bonus in percent: the type's multiplier times the VIP level.
    [[nodiscard]] float GetVipMult(PlayerInfoType infoType) const;
    void SaveAllInfoValues();
    void AddSpendMoney(int money);
    // The progress reset: every value but the lifetime totals back to its start; gems to the
    // gems ever received.
    static void ClearPlayerInfo();

    void InitInfoDictionary();
    // The save-all moment of the pause panel.
    void OnPausePanelOpen() { SaveAllInfoValues(); }

    std::map<PlayerInfoType, InfoItem> InfoItems;
    std::map<PlayerInfoType, std::vector<OnInfoValueChanged>> infoEvents;

private:
    static int Get(PlayerInfoType type);
    static void Set(PlayerInfoType type, int value);
    InfoItem& Item(PlayerInfoType type);
    void SaveItemInfoValue(PlayerInfoType infoType);
    void AfterChange(PlayerInfoType infoType);
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene* scene);
    void AddReceivedMoney(int value);
    void SaveRecievedGems(int value);

    static inline engine::Ptr<PlayerInfoManager> instance;
    bool subscribed = false;
};

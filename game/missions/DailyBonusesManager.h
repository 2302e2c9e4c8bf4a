#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/missions/DailyBonus.h"
#include "game/missions/DailyBonusUIButton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Transform;
} // namespace engine
namespace engine::ui {
class ScrollRect;
}

// The daily gift: once a calendar day a panel offers the next gift of a cycle; taking it pays
// it, moves the cycle on (back to the first after the last) and stores the day. Missed days
// do not reset the cycle.
class DailyBonusesManager : public engine::Component {
public:
    static constexpr const char* currentBonusIndexKey = "BonusIndex";
    static constexpr const char* bonusReceivingTimeKey = "BonusReceiving";

    // Lines of a gift's contents, in the order shown: text and icon.
    using RewardLines = std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>>;

    // The stored manager, or the scene's one found on first use.
    [[nodiscard]] static DailyBonusesManager* Instance();
    // The take button's handler by name: "ProceedCurrentBonus".
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    // Offers the gift when one is due today.
    void Start() override;
    void OnDestroy() override;

    // Reads the stored index and day, once.
    void Init();
    // A gift is due today (and the cycle has one).
    [[nodiscard]] bool SomeBonusAvailable() const;

    // Pauses the game, turns the back key off and shows the cycle. Nothing for an empty cycle.
    void ShowBonusesPanel();
    void HideBonusesPanel();
    void GenerateBonusList();
    // Highlights the entry and shows what its day gives.
    void SelectBonusUIButton(DailyBonusUIButton* bonusButton);
    void ShowBonusInfo(int bonusID);
    void ShowBonusReward(const RewardLines& output, bool isAvailable);
    void ClearRewardContainer();
    // The list's entry at that child index; none when there is none.
    [[nodiscard]] DailyBonusUIButton* BonusButtonByIndex(int index) const;
    // The gift of this offer; none for an empty cycle.
    [[nodiscard]] const DailyBonus* GetTodayBonus() const;
    // The take button: pays today's gift, stores the next index and today's date, hides.
    // Nothing is paid when no gift is due (a second tap).
    void ProceedCurrentBonus();
    void ProceedBonus(const DailyBonus& bonus);

    [[nodiscard]] int CurrentBonusIndex() const { return currentBonusIndex; }
    [[nodiscard]] int TodayBonusIndex() const { return todayBonusIndex; }
    [[nodiscard]] std::int64_t BonusReceivingTime() const { return bonusReceivingTime; }
    [[nodiscard]] DailyBonusUIButton* CurrentSelected() const { return currentSelected.get(); }

    std::vector<DailyBonus> Bonuses;
    // Its content holds the entries; its parent is the panel shown and hidden.
    engine::Ptr<engine::ui::ScrollRect> BonusListRect;
    // An entry, carrying DailyBonusUIButton.
    engine::Ptr<engine::GameObject> EmptyBonus;
    // A content line, carrying BonusInfoPrimitive; taken from the pool.
    engine::Ptr<engine::GameObject> InfoPrimitivePrefab;
    engine::Ptr<engine::GameObject> GetBonusButton;
    engine::Ptr<engine::Transform> ContentContainer;

private:
    [[nodiscard]] engine::GameObject* Panel() const;
    [[nodiscard]] engine::Transform* ListContent() const;
    // A stored index past the end of a cycle that was shortened since starts it again.
    [[nodiscard]] int Wrapped(int index) const;

    int currentBonusIndex = 0;
    int todayBonusIndex = 0;
    std::int64_t bonusReceivingTime = 0;
    engine::Ptr<DailyBonusUIButton> currentSelected;
    bool inited = false;

    static inline engine::Ptr<DailyBonusesManager> instance;
};

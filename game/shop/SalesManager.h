#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

// The day's discounts: once a calendar day, at the shop's start-up, a few registry items are
// drawn for a sale; the choice is kept in the profile so that a restart on the same day finds
// it again. A game that runs past midnight keeps its sales until the next start-up.
class SalesManager : public engine::Component {
public:
    static constexpr const char* CurrentSalesName = "CurrentSales";
    static constexpr const char* SalesUpdateTimeName = "SalesUpdateTime";
    // One update draws at most this often, so that too few eligible items end it.
    static constexpr int MaxDraws = 10000;

    // The stored manager, else the first one found in the scene (stored).
    [[nodiscard]] static SalesManager* Instance();

    void OnDestroy() override;

    // Once: the stored day (a first start stamps today), then the day's sales.
    void Init();
    // Today's stored sales, or a new draw on another day.
    void UpdateSales();

    // The item's discount in percent; 0 when it is not on sale.
    [[nodiscard]] static float GetSale(int itemID);
    // The same, and its badge: SalesSprites[0] for 10, [1] for 20, [2] for 30, none otherwise.
    int GetSale(int itemID, std::shared_ptr<engine::Sprite>& sprite) const;
    // Item ID to percent; kept over scene loads of one run.
    [[nodiscard]] static const std::map<int, int>& CurrentSales() { return currentSales; }

    bool DebugLog = false;
    std::vector<std::shared_ptr<engine::Sprite>> SalesSprites;
    int SalesCount = 2;
    std::vector<int> SalesValues{10, 20, 30};

private:
    std::int64_t lastSalesUpdateTime = 0;
    bool inited = false;

    static inline std::map<int, int> currentSales;
    static inline engine::Ptr<SalesManager> instance;
};

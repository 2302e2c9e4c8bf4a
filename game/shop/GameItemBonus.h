#pragma once

#include "engine/core/Reflection.h"
#include "game/shop/GameItem.h"

enum class BonusTypes { VIP = 0, Money = 1, WeaponSlot = 2 };
void Reflect(engine::TypeBuilder<BonusTypes>& type);

// A bonus: money, a VIP level, or the unlock of a weapon slot.
class GameItemBonus : public GameItem {
public:
    // Money only while it stays within the cap, a VIP level only above the current one; a
    // slot unlock always.
    [[nodiscard]] bool CanBeBought() const override;
    // [type] matches the type, [type, value] both; any other count never.
    [[nodiscard]] bool SameParametrWithOther(const Parameters& parametrs) const override;

    BonusTypes BonusType = BonusTypes::VIP;
    int BonusValue = 1;
};

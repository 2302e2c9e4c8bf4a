#pragma once

#include "engine/core/Reflection.h"
#include "game/shop/GameItem.h"

#include <vector>

class GameItemAbility;

// Where a skin sits on the robot: body slots (0-11) are drawn by the body's skinned renderers,
// accessory slots (100-110) by models placed under the body's placeholders.
enum class SkinSlot {
    Head = 0,
    Face = 1,
    Body = 2,
    Arms = 3,
    Forearms = 4,
    Hands = 5,
    Thighs = 6,
    Shins = 7,
    Foots = 8,
    ExternalBody = 9,
    ExternalFoots = 10,
    ExternalForearms = 11,
    Hat = 100,
    Glass = 101,
    Mask = 102,
    LeftBracelet = 103,
    RightBracelet = 104,
    LeftHuckle = 105,
    RightHuckle = 106,
    LeftPalm = 107,
    RightPalm = 108,
    LeftToe = 109,
    RightToe = 110,
};
void Reflect(engine::TypeBuilder<SkinSlot>& type);

// Something the robot wears: the slots it takes (its first one is where it is drawn) and the
// abilities that come off with it.
class GameItemSkin : public GameItem {
public:
    std::vector<SkinSlot> OccupiedSlots;
    std::vector<engine::Ptr<GameItemAbility>> RelatedAbilitys;
};

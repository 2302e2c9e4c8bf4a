/*
 * Gives reflection a text name for each body and accessory slot, so code that works through the
 * type description can pair names with values. The names follow the enumerators and are separate
 * from the keys a loadout stores skins under: Thighs is "Thighs" here but "UpperLegsID" there. A
 * slot added to the enum needs its own entry here.
 */
#include "game/shop/GameItemSkin.h"

void Reflect(engine::TypeBuilder<SkinSlot>& type) {
    type.Name("SkinSlot")
        .Value("Head", SkinSlot::Head)
        .Value("Face", SkinSlot::Face)
        .Value("Body", SkinSlot::Body)
        .Value("Arms", SkinSlot::Arms)
        .Value("Forearms", SkinSlot::Forearms)
        .Value("Hands", SkinSlot::Hands)
        .Value("Thighs", SkinSlot::Thighs)
        .Value("Shins", SkinSlot::Shins)
        .Value("Foots", SkinSlot::Foots)
        .Value("ExternalBody", SkinSlot::ExternalBody)
        .Value("ExternalFoots", SkinSlot::ExternalFoots)
        .Value("ExternalForearms", SkinSlot::ExternalForearms)
        .Value("Hat", SkinSlot::Hat)
        .Value("Glass", SkinSlot::Glass)
        .Value("Mask", SkinSlot::Mask)
        .Value("LeftBracelet", SkinSlot::LeftBracelet)
        .Value("RightBracelet", SkinSlot::RightBracelet)
        .Value("LeftHuckle", SkinSlot::LeftHuckle)
        .Value("RightHuckle", SkinSlot::RightHuckle)
        .Value("LeftPalm", SkinSlot::LeftPalm)
        .Value("RightPalm", SkinSlot::RightPalm)
        .Value("LeftToe", SkinSlot::LeftToe)
        .Value("RightToe", SkinSlot::RightToe);
}

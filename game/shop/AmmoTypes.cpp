/*
 * Lists the enumerators, None included, under their own spelling for the reflection system; an
 * enumerator added to the enum needs its own line here, as nothing derives the list.
 */
#include "game/shop/AmmoTypes.h"

void Reflect(engine::TypeBuilder<AmmoTypes>& type) {
    type.Name("AmmoTypes")
        .Value("None", AmmoTypes::None)
        .Value("mm9", AmmoTypes::mm9)
        .Value("Magnum357", AmmoTypes::Magnum357)
        .Value("NATO556mm", AmmoTypes::NATO556mm)
        .Value("mm762", AmmoTypes::mm762)
        .Value("cal12", AmmoTypes::cal12)
        .Value("火箭", AmmoTypes::火箭)
        .Value("归位火箭", AmmoTypes::归位火箭)
        .Value("手雷", AmmoTypes::手雷)
        .Value("电池", AmmoTypes::电池)
        .Value("高压电池", AmmoTypes::高压电池)
        .Value("医疗包", AmmoTypes::医疗包)
        .Value("生化枪", AmmoTypes::生化枪);
}

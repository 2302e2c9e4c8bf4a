#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Image;
}

// One entry of the daily gift's list: tapping it shows what that day gives.
class DailyBonusUIButton : public engine::Component {
public:
    // The entry's button handler by name: "OnClick".
    static void RegisterMethods(engine::MethodTable& table);

    void OnClick();

    // The index of its gift in the cycle.
    int BonusID = 0;
    engine::Ptr<engine::ui::Image> Image;
};

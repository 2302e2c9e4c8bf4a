#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/shop/DialogSlotHelper.h"

namespace engine::ui {
class Text;
}

// A gem offer button of the shop's gem dialog; the free one offers gems for a video.
class DialogBuyGemsSlotHelper : public DialogSlotHelper {
public:
    static constexpr int VideoGemsReward = 500;

    // The buttons' handlers: "OnClick", "VideoGems".
    static void RegisterMethods(engine::MethodTable& table);

    // Asks for a rewarded video; when it pays, the gems grow and the dialog is hidden.
    void VideoGems();

    engine::Ptr<engine::ui::Text> ValueText;
    engine::Ptr<engine::ui::Text> PriceText;
    bool ForFree = false;
};

#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/ShopDialogPanel.h"
#include "game/store/DialogBuyGemsSlotHelper.h"

#include <memory>

namespace engine::ui {
class Image;
}

// The shop's gem dialog, opened when gems are short: every gem offer is shown, and the free
// one asks the rewarded help for free gems.
class BuyGemsDialogPanel : public ShopDialogPanel {
public:
    static constexpr const char* FreeText = "免费!";

    // The free slot asks for a free-gems offer; the help pays the reward itself.
    void ProceedSlot(DialogSlotHelper* helper) override;
    bool CheckAvailable(DialogSlotHelper* helper, GameItem* item) override;
    // The free slot's price reads "免费!" and shows the free-gems sprite.
    std::shared_ptr<engine::Sprite> GetImage(DialogSlotHelper* helper) override;
    // The offer's answer; nothing to do.
    void Refresh(bool /*success*/) {}

    // Holds the free-gems sprite.
    engine::Ptr<engine::ui::Image> FreeGemsIcon;
};

/*
 * Registers the gem button's handlers and credits the reward for a video. VideoGems itself only
 * makes the request; the balance, the dialog and the shop are changed in the callback handed to
 * AndroidTool.
 */
#include "game/store/DialogBuyGemsSlotHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/services/AndroidTool.h"
#include "game/shop/ShopDialogPanel.h"
#include "game/shop/ShopManager.h"

#include <algorithm>
#include <climits>

void DialogBuyGemsSlotHelper::RegisterMethods(engine::MethodTable& table) {
    DialogSlotHelper::RegisterMethods(table);
    table.Add("VideoGems", &DialogBuyGemsSlotHelper::VideoGems);
}

void DialogBuyGemsSlotHelper::VideoGems() {
    // The callback holds this pointer and not the button, so the gems can still be paid after the
    // button or the dialog is destroyed.
    engine::Ptr<ShopDialogPanel> panel = DialogPanel;
    AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, [panel] {
        if (PlayerInfoManager::Instance() != nullptr) {
            // The sum is made in long long and capped: a balance of INT_MAX - 100 plus 500 would
            // overflow an int, but ends at INT_MAX.
            const long long gems =
                static_cast<long long>(PlayerInfoManager::Gems()) + VideoGemsReward;
            PlayerInfoManager::SetGems(static_cast<int>(std::min<long long>(gems, INT_MAX)));
        } else {
            engine::Log::Error("DialogBuyGemsSlotHelper: no player values for the video's gems");
        }
        ShopDialogPanel* dialog = panel.get();
        // Any gems are credited by now, so a missing dialog only skips the closing.
        if (dialog == nullptr) {
            return;
        }
        dialog->gameObject()->SetActive(false);
        // The shop's open dialog goes through its close, so that the backdrop goes too and the
        // buy controls see the new balance.
        ShopManager* shop = ShopManager::Instance();
        if (shop != nullptr && shop->CurrentDialogPanel() == dialog) {
            shop->CloseGemsPanel();
        }
    });
}

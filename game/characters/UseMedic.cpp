/*
 * Handles the medicine button. Use does nothing without a player, shows a message at full health,
 * spends a kit to heal when there is one, and otherwise offers a purchase. The offer pauses the
 * game; declining resumes it, while accepting goes on to the shop with the pause kept. The kit
 * count lives in the shop's saved values under the medicine item's ID, so this class holds no copy
 * of it.
 */
#include "game/characters/UseMedic.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameplayUtils.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/ShopManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIGame.h"
#include "game/ui/UniversalYesNoPanel.h"

#include <string>

namespace {

// Prefers the HUD on the assigned object and falls back to the shared one. The result can still be
// null, so callers then pause or resume through GameplayUtils.
UIGame* GameHud(const engine::GameObject* ui) {
    if (ui != nullptr) {
        if (auto* hud = ui->GetComponent<UIGame>()) {
            return hud;
        }
    }
    return UIGame::Instance();
}

} // namespace

void UseMedic::RegisterMethods(engine::MethodTable& table) {
    table.Add("Use", &UseMedic::Use);
}

UseMedic* UseMedic::Instance() {
    return instance.get();
}

void UseMedic::Start() {
    instance = this;
    UpdateValueText();
}

void UseMedic::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

// A missing shop or item counts as 0 kits, which sends Use to the purchase offer.
int UseMedic::MedicCount() const {
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr || MedicineGameItem == nullptr) {
        return 0;
    }
    return shop->GetBIValue(MedicineGameItem->ID, false);
}

// Stores the value as given, without a range check; Use only calls it with a count above 0, so the
// result never drops below 0.
void UseMedic::SetMedicCount(int value) {
    ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr || MedicineGameItem == nullptr) {
        engine::Log::Warning("UseMedic: no shop or medicine item to keep the kits");
        return;
    }
    shop->SetBIValue(MedicineGameItem->ID, value);
}

void UseMedic::UpdateValueText() {
    if (engine::ui::Text* text = t_MedicCount.get()) {
        text->SetText(std::to_string(MedicCount()));
    }
}

void UseMedic::Use() {
    const PlayerManager* players = PlayerManager::Instance();
    Game::Character::CharacterController::Player* body =
        players != nullptr ? players->Player.get() : nullptr;
    if (body == nullptr) {
        return;
    }
    const Game::Character::Stats::CharacterStat& health = *body->Health;
    if (health.Current >= health.Max) {
        if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
            log->RegisterNewMessage(MessageType::Item, "You are healthy");
        }
        return;
    }
    const int count = MedicCount();
    if (count > 0) {
        SetMedicCount(count - 1);
        UpdateValueText();
        // Passing the whole maximum covers any shortfall: at 30 of 100 only 70 is missing, and 100
        // is added.
        body->AddHealth(health.Max);
        return;
    }
    OfferPurchase();
}

void UseMedic::OfferPurchase() {
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (dialog == nullptr) {
        // Without the dialog a pause could never be lifted.
        engine::Log::Warning("UseMedic: no yes/no panel to offer a medicine kit");
        return;
    }
    if (UIGame* hud = GameHud(UI.get())) {
        hud->Pause();
    } else {
        GameplayUtils::PauseGame();
    }
    // The dialog's answer comes later, when this button may be gone, so both callbacks check the
    // Ptr first.
    const engine::Ptr<UseMedic> self(this);
    dialog->DisplayOffer(
        "购买物品？", "你没有医疗包了，想要买一个吗？",
        [self] {
            if (UseMedic* medic = self.get()) {
                medic->OpenShop();
            }
        },
        [self] {
            // Declining must lift the pause even if the button no longer exists, hence the
            // fallback to the shared HUD.
            UIGame* hud = GameHud(self ? self->UI.get() : nullptr);
            if (hud != nullptr) {
                hud->Resume();
            } else {
                GameplayUtils::ResumeGame();
            }
        },
        false);
}

void UseMedic::OpenShop() {
    engine::Animator* pausePanel =
        PausePanel ? PausePanel->GetComponent<engine::Animator>() : nullptr;
    if (MenuPanelManager) {
        // The leading :: picks the class, since the member of the same name hides it here.
        if (auto* panels = MenuPanelManager->GetComponent<::MenuPanelManager>()) {
            panels->OpenPanel(pausePanel);
        }
    }
    UIGame* hud = GameHud(UI.get());
    if (hud != nullptr) {
        hud->Pause();
    } else {
        GameplayUtils::PauseGame();
    }
    // The shop panel is opened by a second panel manager, the one on the pause panel itself, after
    // the pause panel has been opened. The panel to show comes from the HUD, so without one this
    // step is skipped.
    if (PausePanel && hud != nullptr) {
        if (auto* pausePanels = PausePanel->GetComponent<::MenuPanelManager>()) {
            pausePanels->OpenPanel(hud->ShopPanel.get());
        }
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->Enable();
        shop->ChangeCategory(ShopCategory.get());
        shop->SelectItem(MedicineItem.get());
    }
    if (Buttons) {
        Buttons->SetActive(false);
    }
}

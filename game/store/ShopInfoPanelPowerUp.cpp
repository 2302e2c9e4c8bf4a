/*
 * Fills the two sliders of a power-up's panel after the base panel has shown the item, so an item
 * of another type still gets the common part and then a warning.
 */
#include "game/store/ShopInfoPanelPowerUp.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/shop/ShopManager.h"
#include "game/store/GameItemPowerUp.h"

void ShopInfoPanelPowerUp::ShowInfo(GameItem* item) {
    ShopInfoPanel::ShowInfo(item);
    const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(item);
    if (powerUp == nullptr) {
        engine::Log::Warning("Пытался показать инфо PowerUp'а для неизвестного типа предмета.");
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    const int bought =
        shop != nullptr ? shop->GetBIValue(powerUp->ID, powerUp->ShopVariables.gemPrice) : 0;
    if (RemainingTimeSlider) {
        RemainingTimeSlider->SetMinValue(0.0f);
        // The full range is the duration of every bought unit together: 3 bought at a Duration of
        // 60 give 0 to 180. Without a shop the count is 0 and the range is empty.
        RemainingTimeSlider->SetMaxValue(static_cast<float>(bought) *
                                         static_cast<float>(powerUp->Duration));
        RemainingTimeSlider->SetValueWithoutNotify(static_cast<float>(powerUp->RemainingDuration));
    }
    if (RemainingCooldownSlider) {
        RemainingCooldownSlider->SetMinValue(0.0f);
        RemainingCooldownSlider->SetMaxValue(static_cast<float>(powerUp->Cooldawn));
        RemainingCooldownSlider->SetValueWithoutNotify(
            static_cast<float>(powerUp->RemainingCooldawn));
    }
}

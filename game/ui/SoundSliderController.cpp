/*
 * Fills a settings slider once, on waking, from the sound manager; without a slider nothing
 * happens.
 */
#include "game/ui/SoundSliderController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

void SoundSliderController::Awake() {
    if (auto* slider = GetComponent<engine::ui::Slider>()) {
        slider->SetValue(SoundManager::instance().GetValueByType(SoundType));
    }
}

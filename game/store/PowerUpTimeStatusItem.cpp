/*
 * Runs a local countdown for one power-up and shows it as text and as a fill. Init takes the icon
 * and the starting time; each Update then subtracts the frame time, checks the result against the
 * power-up's own whole seconds and redraws. The last minute and second written are remembered, so
 * the text is not set again while its number stays the same.
 */
#include "game/store/PowerUpTimeStatusItem.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/store/GameItemPowerUp.h"
#include "game/ui/UIDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string TwoDigits(int value) {
    char text[16];
    // Pads to at least two digits: 5 becomes 05, while 123 keeps its three.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

void PowerUpTimeStatusItem::Init(GameItemPowerUp* powerUp) {
    currentPowerUp = powerUp;
    // No minute or second compared later can be -1, so the first update after Init writes the text
    // even if the item showed the same number for its previous power-up.
    lastRemMin = -1;
    lastRemSec = -1;
    if (powerUp == nullptr) {
        return;
    }
    if (ShowedImage) {
        ShowedImage->SetSprite(powerUp->ShopVariables.ItemIcon);
    }
    remainingTime = static_cast<float>(powerUp->RemainingDuration);
}

GameItemPowerUp* PowerUpTimeStatusItem::CurrentPowerUp() const {
    return currentPowerUp.get();
}

void PowerUpTimeStatusItem::Update() {
    GameItemPowerUp* powerUp = currentPowerUp.get();
    if (powerUp == nullptr) {
        return;
    }
    remainingTime -= engine::Time::deltaTime();
    const auto duration = static_cast<float>(powerUp->RemainingDuration);
    // The power-up counts in whole seconds, so a small gap is normal. At 50 against 45 the gap of
    // 5 exceeds the limit of 4 and the timer jumps to 45.
    if (std::abs(remainingTime - duration) > MaxTimeDiff) {
        remainingTime = duration;
    }
    UpdateTimerText();
    if (Filler) {
        // A power-up without a running time shows an empty clock, not a division by zero.
        const float fill =
            powerUp->Duration > 0 ? remainingTime / static_cast<float>(powerUp->Duration) : 0.0f;
        Filler->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
}

void PowerUpTimeStatusItem::UpdateTimerText() {
    const int minutes = GetRemainingMinutes();
    // 90 seconds count as 1 minute, while 59.5 gives 0 minutes and is shown as seconds.
    if (minutes >= 1) {
        if (minutes != lastRemMin) {
            lastRemMin = minutes;
            if (TimerText) {
                TimerText->SetText(std::to_string(minutes) + "分钟");
            }
        }
        return;
    }
    const int seconds = GetRemainingSeconds();
    if (seconds != lastRemSec) {
        lastRemSec = seconds;
        if (TimerText) {
            TimerText->SetText(TwoDigits(seconds));
        }
    }
}

int PowerUpTimeStatusItem::GetRemainingMinutes() const {
    return static_cast<int>(std::floor(remainingTime / 60.0f));
}

int PowerUpTimeStatusItem::GetRemainingSeconds() const {
    // The countdown can slip just below zero before it is pulled back: -0.4 floors to -1 and is
    // held at 0.
    return std::clamp(static_cast<int>(std::floor(std::fmod(remainingTime, 60.0f))), 0, 60);
}

void PowerUpTimeStatusItem::RegisterMethods(engine::MethodTable& table) {
    table.Add("ShowDescription", &PowerUpTimeStatusItem::ShowDescription);
}

void PowerUpTimeStatusItem::ShowDescription() {
    GameItemPowerUp* powerUp = currentPowerUp.get();
    UIDescriptor* descriptor = UIDescriptor::Instance();
    if (!ShowDescriptionOnClick || powerUp == nullptr || descriptor == nullptr) {
        return;
    }
    // 125 seconds read (02:05). The bound on the minutes is needed because a time just below zero
    // floors to -1 there as well.
    const std::string text = powerUp->ShopVariables.Description + " (" +
                             TwoDigits(std::max(0, GetRemainingMinutes())) + ":" +
                             TwoDigits(GetRemainingSeconds()) + ")";
    descriptor->ShowInfo(GetComponent<engine::RectTransform>(), text, DescriptionShowedTime);
}

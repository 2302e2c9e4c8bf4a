#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
class GameItemPowerUp;

// One radial timer of the HUD's power-up panel: its own countdown, pulled back to the power-up's
// running time when the two drift apart.
class PowerUpTimeStatusItem : public engine::Component {
public:
    static constexpr float MaxTimeDiff = 4.0f;
    static constexpr float DescriptionShowedTime = 3.0f;

    // "ShowDescription", for the item's button.
    static void RegisterMethods(engine::MethodTable& table);

    void Init(GameItemPowerUp* powerUp);
    void Update() override;
    // The power-up's description with the time left, beside the timer.
    void ShowDescription();
    [[nodiscard]] int GetRemainingMinutes() const;
    [[nodiscard]] int GetRemainingSeconds() const;
    // "1分钟" from a minute on, "09" below.
    void UpdateTimerText();
    [[nodiscard]] GameItemPowerUp* CurrentPowerUp() const;

    engine::Ptr<engine::ui::Image> ShowedImage;
    engine::Ptr<engine::ui::Image> Filler;
    engine::Ptr<engine::ui::Text> TimerText;
    bool ShowDescriptionOnClick = true;
    float remainingTime = 0.0f;
    int lastRemMin = -1;
    int lastRemSec = -1;

private:
    engine::Ptr<GameItemPowerUp> currentPowerUp;
};

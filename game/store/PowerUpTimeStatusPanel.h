#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/SlowUpdateProc.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
}
namespace engine::ui {
class GridLayoutGroup;
class Image;
class RatioFitter;
} // namespace engine::ui
class GameItemPowerUp;
class PowerUpTimeStatusItem;

// The HUD's row of power-up timers: one pooled item per running power-up, checked every two
// seconds; the panel widens with each item and hides itself when none runs.
class PowerUpTimeStatusPanel : public engine::Component {
public:
    static constexpr float CheckActualPowerUpPeriod = 2.0f;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // Drops the timers of power-ups no longer running, adds the new ones, fits the panel.
    void CheckActualPowerUp();
    void FillContent();

    engine::Ptr<engine::RectTransform> ContentContainer;
    engine::Ptr<PowerUpTimeStatusItem> StatusItemPrefab;
    engine::Ptr<engine::ui::RatioFitter> RatioFitter;
    engine::Ptr<engine::ui::GridLayoutGroup> GridLayoutGroup;
    float AdditionalAspectRatio = 0.5f;
    // 0: no limit.
    int MaxShowedItemsCount = 0;
    // Seconds; below 1 every power-up is shown.
    int MinRemainingDurationToShow = 0;
    std::vector<engine::Ptr<GameItemPowerUp>> trackedPowerUps;
    std::map<GameItemPowerUp*, engine::Ptr<PowerUpTimeStatusItem>> powerUpToStatus;

private:
    std::optional<SlowUpdateProc> slowUpdate;
    engine::Ptr<engine::ui::Image> image;
    float lastAspectRatio = 0.0f;
};

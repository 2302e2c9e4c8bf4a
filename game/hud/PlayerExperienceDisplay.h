#pragma once

#include "engine/core/Ptr.h"
#include "game/hud/PlayerInfoDisplayBase.h"

namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

// The experience towards the next level: "value/needed" and a slider.
class PlayerExperienceDisplay : public PlayerInfoDisplayBase {
public:
    [[nodiscard]] PlayerInfoType GetInfoType() const override { return PlayerInfoType::Experience; }
    void Display() override;

    engine::Ptr<engine::ui::Slider> SliderLink;
    engine::Ptr<engine::ui::Text> TextLink;
};

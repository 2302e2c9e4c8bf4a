/*
 * The value type is a field here, so one class can serve different counters.
 */
#pragma once

#include "engine/core/Ptr.h"
#include "game/hud/PlayerInfoDisplayBase.h"

#include <string>

namespace engine::ui {
class Text;
}

// A counter: BeforeText and the value in decimal.
class PlayerIntInfoDisplay : public PlayerInfoDisplayBase {
public:
    [[nodiscard]] PlayerInfoType GetInfoType() const override { return InfoType; }
    void Display() override;

    // Set it before Awake, which uses it to subscribe and to read the first value.
    PlayerInfoType InfoType = PlayerInfoType::Money;
    engine::Ptr<engine::ui::Text> TextLink;
    std::string BeforeText;
};

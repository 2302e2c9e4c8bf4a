#pragma once

#include "engine/core/Ptr.h"
#include "game/hud/PlayerInfoDisplayBase.h"

namespace engine::ui {
class Image;
}

// The VIP badge: the shop icon of the VIP bonus of the player's level; at level 0 the image
// stays as it is.
class PlayerVipLevelDisplay : public PlayerInfoDisplayBase {
public:
    [[nodiscard]] PlayerInfoType GetInfoType() const override { return PlayerInfoType::VipLvL; }
    void Display() override;

    engine::Ptr<engine::ui::Image> ImageLink;
};

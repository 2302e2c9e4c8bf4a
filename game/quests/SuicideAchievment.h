#pragma once

// The achievement of the player's own deaths. For now the kinds of death it tells apart,
// which the death flow reports.
class SuicideAchievment {
public:
    enum class DethType {
        None = 0,
        Drowing = 1,
        Falling = 2,
        Explosion = 3,
        CarAccident = 4,
        Shooting = 5,
    };
};

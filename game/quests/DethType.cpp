/*
 * Gives each kind of death its text name for reflection, under the type name of the enum nested in
 * the achievement.
 */
#include "game/quests/DethType.h"

void Reflect(engine::TypeBuilder<DethType>& type) {
    type.Name("SuicideAchievment+DethType")
        .Value("None", DethType::None)
        .Value("Drowing", DethType::Drowing)
        .Value("Falling", DethType::Falling)
        .Value("Explosion", DethType::Explosion)
        .Value("CarAccident", DethType::CarAccident)
        .Value("Shooting", DethType::Shooting);
}

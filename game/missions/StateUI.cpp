/*
 * Lists the texts by which reflected data names each control state; changing one cuts off data
 * written with the old text.
 */
#include "game/missions/StateUI.h"

namespace Game::GlobalComponent::Qwest {

void Reflect(engine::TypeBuilder<StateUI>& type) {
    type.Name("Game.GlobalComponent.Qwest.StateUI")
        .Value("Move", StateUI::Move)
        .Value("Аttack", StateUI::Аttack)
        .Value("SuperKick", StateUI::SuperKick)
        .Value("JosticAim", StateUI::JosticAim)
        .Value("JosticMove", StateUI::JosticMove);
}

} // namespace Game::GlobalComponent::Qwest

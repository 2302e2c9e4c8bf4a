/*
 * Answers true once stateTimeElapsed is strictly above time; at exactly time it is false.
 */
#include "game/bosses/TimeOverStateDesition.h"

#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

bool TimeOverStateDesition::Decide(StateController& controller) {
    return controller.stateTimeElapsed > time;
}

} // namespace Game::Mission::Boss

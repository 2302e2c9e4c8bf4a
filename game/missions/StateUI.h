#pragma once

#include "engine/core/Reflection.h"

namespace Game::GlobalComponent::Qwest {

// Which controls a tutorial step is about. The attack state is spelt with a Cyrillic first
// letter in the quest data and the debug tools, so it is here too.
enum class StateUI { Move = 0, Аttack = 1, SuperKick = 2, JosticAim = 3, JosticMove = 4 };
void Reflect(engine::TypeBuilder<StateUI>& type);

} // namespace Game::GlobalComponent::Qwest

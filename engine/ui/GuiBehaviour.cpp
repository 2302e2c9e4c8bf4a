/*
 * Both constructors register the object with the GUI system, so copies are tracked too.
 */
#include "engine/ui/GuiBehaviour.h"

#include "engine/ui/GuiSystem.h"

namespace engine {

GuiBehaviour::GuiBehaviour() {
    GuiSystem::Track(this);
}

GuiBehaviour::GuiBehaviour(const GuiBehaviour& other)
    : Component(other), useGUILayout(other.useGUILayout) {
    GuiSystem::Track(this);
}

} // namespace engine

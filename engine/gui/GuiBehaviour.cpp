/*
 * Both constructors enrol the new object in the current world's GUI system, if one exists.
 */
#include "engine/gui/GuiBehaviour.h"

#include "engine/gui/GuiSystem.h"

namespace engine {

GuiBehaviour::GuiBehaviour() {
    GuiSystem::Track(this);
}

GuiBehaviour::GuiBehaviour(const GuiBehaviour& other)
    : Component(other), useGUILayout(other.useGUILayout) {
    GuiSystem::Track(this);
}

} // namespace engine

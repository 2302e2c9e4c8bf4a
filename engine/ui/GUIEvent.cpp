/*
 * Hands out the event of the current GUI system, null without one.
 */
#include "engine/ui/GUIEvent.h"

#include "engine/ui/GuiSystem.h"

namespace engine {

Event* Event::current() {
    GuiSystem* gui = GuiSystem::Current();
    return gui != nullptr ? gui->event() : nullptr;
}

} // namespace engine

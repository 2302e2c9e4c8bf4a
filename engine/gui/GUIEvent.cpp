/*
 * Fetches the event from the current GuiSystem, or null without one.
 */
#include "engine/gui/GUIEvent.h"

#include "engine/gui/GuiSystem.h"

namespace engine {

Event* Event::current() {
    GuiSystem* gui = GuiSystem::Current();
    return gui != nullptr ? gui->event() : nullptr;
}

} // namespace engine

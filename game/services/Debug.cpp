/*
 * Appends messages to the on-screen log text and drops them while none is set.
 */
#include "game/services/Debug.h"

#include "engine/ui/Text.h"

namespace UITemplate {

void Debug::LogMessage(const std::string& message) {
    if (logText) {
        logText->SetText(logText->text() + "\n" + message);
    }
}

} // namespace UITemplate

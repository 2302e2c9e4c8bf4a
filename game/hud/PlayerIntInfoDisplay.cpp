/*
 * Puts the prefix and the current value into the linked text, or does nothing without one.
 */
#include "game/hud/PlayerIntInfoDisplay.h"

#include "engine/ui/Text.h"

void PlayerIntInfoDisplay::Display() {
    if (TextLink) {
        TextLink->SetText(BeforeText + std::to_string(InfoValue));
    }
}

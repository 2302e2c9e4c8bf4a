/*
 * Passes a click straight on to BaseProfile::ClearProfile, with no confirmation step.
 */
#include "game/core/ClearPrefsButton.h"

#include "game/core/BaseProfile.h"

void ClearPrefsButton::Click() {
    BaseProfile::ClearProfile();
}

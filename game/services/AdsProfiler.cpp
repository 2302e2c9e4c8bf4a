#include "game/services/AdsProfiler.h"

#include "game/core/BaseProfile.h"

bool AdsProfiler::AdsEnabled() {
    // Asked by the ads' upkeep while the game runs: parsed once per change of the store.
    static BaseProfile::KeptValue<bool> enabled(AdsEnabledKey, true);
    return enabled.Resolve();
}

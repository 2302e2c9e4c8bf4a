#include "game/services/AdsProfiler.h"

#include "game/core/BaseProfile.h"

bool AdsProfiler::AdsEnabled() {
    return BaseProfile::ResolveValue<bool>(AdsEnabledKey, true);
}

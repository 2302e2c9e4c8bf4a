#include "game/services/AdsManager.h"

void AdsManager::ShowFullscreenAd() {
    // No ad controller exists: nothing is shown and nobody waits for an answer.
}

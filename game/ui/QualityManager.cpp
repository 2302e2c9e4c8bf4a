#include "game/ui/QualityManager.h"

#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>

int QualityManager::CountPedestrians() {
    return engine::PlayerPrefs::GetInt(MaxCountPedestriansKey, DefaultCountPedestrians);
}

void QualityManager::SetCountPedestrians(int value) {
    engine::PlayerPrefs::SetInt(MaxCountPedestriansKey,
                                std::clamp(value, MinCountPedestrians, MaxCountPedestrians));
}

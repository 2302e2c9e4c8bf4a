#include "game/ui/QualityManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/ui/TrafficSlider.h"

#include <algorithm>

int QualityManager::CountPedestrians() {
    return engine::PlayerPrefs::GetInt(MaxCountPedestriansKey, DefaultCountPedestrians);
}

int QualityManager::CountVehicles() {
    return engine::PlayerPrefs::GetInt(MaxCountVehiclesKey, DefaultCountVehicles);
}

void QualityManager::SetCountPedestrians(int value) {
    engine::PlayerPrefs::SetInt(MaxCountPedestriansKey,
                                std::clamp(value, MinCountPedestrians, MaxCountPedestrians));
    TrafficSlider::UpdteValue();
    // A settings change must never fail for the traffic's sake.
    try {
        if (GivePedestriansCapToTraffic != nullptr) {
            GivePedestriansCapToTraffic(value);
        }
    } catch (...) {
    }
}

void QualityManager::SetCountVehicles(int value) {
    engine::PlayerPrefs::SetInt(MaxCountVehiclesKey,
                                std::clamp(value, MinCountVehicles, MaxCountVehicles));
    TrafficSlider::UpdteValue();
    try {
        if (GiveVehiclesCapToTraffic != nullptr) {
            GiveVehiclesCapToTraffic(value);
        }
    } catch (...) {
    }
}

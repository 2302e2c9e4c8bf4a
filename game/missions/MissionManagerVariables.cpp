/*
 * Gives checked access to the placed missions and switches or resets their start triggers
 * together.
 */
#include "game/missions/MissionManagerVariables.h"

#include "engine/core/GameObject.h"
#include "game/missions/MissionManager.h"

#include <stdexcept>

namespace Game::Mission {

MissionContainer& MissionManagerVariables::operator[](int index) {
    // After Clear the count is 0, so even index 0 throws; callers compare with Count() first.
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("Index was out of range");
    }
    return m_Missions[static_cast<std::size_t>(index)];
}

void MissionManagerVariables::ResetStartTriggers() {
    for (MissionContainer& container : m_Missions) {
        // A container has no trigger when the manager had no trigger template.
        if (TriggerPoint* trigger = container.startPointTrigger.get()) {
            trigger->Reset();
        }
    }
}

void MissionManagerVariables::SetActiveStartTriggers(bool active) {
    for (MissionContainer& container : m_Missions) {
        if (TriggerPoint* trigger = container.startPointTrigger.get()) {
            trigger->gameObject()->SetActive(active);
        }
    }
}

} // namespace Game::Mission

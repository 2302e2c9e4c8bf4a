#pragma once

#include "game/core/BaseListScriptable.h"
#include "game/missions/MissionConfigBase.h"

#include <memory>
#include <string_view>

namespace Game::Mission {

// The missions of the city, in the order their start triggers are placed.
class MissionList : public BaseListScriptable<std::shared_ptr<MissionConfigBase>> {
public:
    using BaseListScriptable::BaseListScriptable;

    // The first mission with that id; none when no mission has it.
    [[nodiscard]] std::shared_ptr<MissionConfigBase> GetDefinition(std::string_view id) const {
        for (int i = 0; i < Count(); ++i) {
            const std::shared_ptr<MissionConfigBase>& mission = (*this)[i];
            if (mission && mission->missionId == id) {
                return mission;
            }
        }
        return nullptr;
    }
};

} // namespace Game::Mission

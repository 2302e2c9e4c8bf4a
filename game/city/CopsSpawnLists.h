#pragma once

#include "game/city/SpawnVehicleList.h"

#include <algorithm>
#include <memory>
#include <vector>

// The police spawn lists by wanted level: element k serves k + 1 stars.
struct CopsSpawnLists {
    // The list for starCount, clamped to the first and last; none when there are no lists.
    [[nodiscard]] SpawnVehicleList* GetListByStar(int starCount) const {
        if (m_Details.empty()) {
            return nullptr;
        }
        const int last = static_cast<int>(m_Details.size()) - 1;
        return m_Details[static_cast<std::size_t>(std::clamp(starCount - 1, 0, last))].get();
    }

    std::vector<std::shared_ptr<SpawnVehicleList>> m_Details;
};

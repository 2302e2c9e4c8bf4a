#pragma once

#include "engine/core/Ptr.h"
#include "game/core/BaseListScriptable.h"

class DrivableVehicle;

// A list asset of vehicle templates for one purpose (civilian traffic, police at a level).
class CarList : public BaseListScriptable<engine::Ptr<DrivableVehicle>> {
public:
    using BaseListScriptable::BaseListScriptable;

    // A uniformly random template; none for an empty list.
    [[nodiscard]] engine::Ptr<DrivableVehicle> GetRandomVehicle() const;
};

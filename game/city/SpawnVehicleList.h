#pragma once

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ptr.h"
#include "game/city/CarList.h"

#include <memory>

// What one kind of spawn places: the vehicles and the driver component put in each of them
// (the traffic's driver for civilians, an autopilot for the police).
class SpawnVehicleList : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    engine::Ptr<engine::Component> m_AutoPilotPrefab;
    std::shared_ptr<CarList> m_VehicleList;
};

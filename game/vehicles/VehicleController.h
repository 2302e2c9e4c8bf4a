#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

class DrivableVehicle;
class VehicleSpecific;

// The driving controller attached under a vehicle while someone drives it, taken from the
// pool by DrivableVehicle::Drive. The kinds' controllers (steering, camera follow, control
// panel) derive from it above the camera and input; the base only keeps its vehicle.
class VehicleController : public engine::Component {
public:
    virtual void Init(DrivableVehicle* drivableVehicle);
    virtual void DeInit();
    virtual void Animate(DrivableVehicle* /*drivableVehicle*/) {}
    virtual void StopVehicle(bool /*inMoment*/) {}
    [[nodiscard]] virtual bool EnabledToExit() { return true; }

    [[nodiscard]] DrivableVehicle* Vehicle() const;

    // The set-up of the vehicle driven: its driver skeleton and driver-status placement.
    engine::Ptr<::VehicleSpecific> VehicleSpecific;
    // The camera mode type and configuration that the camera follow asks for.
    int CameraModeType = 0;
    std::string ConfigName;

protected:
    engine::Ptr<DrivableVehicle> vehicle;
};

// The helicopter's controller: whether it stands on the ground.
class HelicopterController : public VehicleController {
public:
    bool IsOnGround = true;
};

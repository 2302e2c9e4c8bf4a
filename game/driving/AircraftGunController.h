#pragma once

#include "game/driving/AircraftController.h"
#include "game/driving/HelicopterGunController.h"
#include "game/vehicles/DrivableAircraft.h"

// The plane's minigun and rockets: the helicopter's guns, ready once its controller has taken
// over and it is off the ground, with the plane panel's reload image.
class AircraftGunController : public HelicopterGunController {
public:
    void Init(DrivableVehicle& vehicle, Player* driver) override;
    void Init(DrivableAircraft* aircraft, HitEntity* driver);
    void DeInit() override;

    engine::Ptr<DrivableAircraft> currentAircraft;
    engine::Ptr<AircraftController> aircraftController;

protected:
    [[nodiscard]] bool Ready() const override;
    [[nodiscard]] engine::ui::Image* ReloadImage() override;
};

/*
 * Ends the autopilot of a car by putting a pooled robot in its place. DropPassangers stops the
 * driving, fetches the robot at the parent's position, ties the robot's health to the car and its
 * death to this autopilot, starts the change of form and gives the autopilot's own object back to
 * the pool. The robot stored on the way is what ChangeDropedCopKillEvent later needs to undo the
 * death subscription.
 */
#include "game/driving/TransformerAutopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/CharacterWaterSensor.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"

#include <memory>

void TransformerAutopilot::DropPassangers() {
    DriverExit = true;
    StopBody();
    isWorking = false;
    BrakeAndStop();
    PoolManager& pools = PoolManager::Instance();
    engine::Transform* parent = transform()->parent();
    DrivableVehicle* car = drivableVehicle.get();
    const CarTransformer* carTransformer =
        car != nullptr ? car->GetComponent<CarTransformer>() : nullptr;
    // With no parent there is no position for the robot, and with no prefab there is no robot, so
    // just the autopilot leaves.
    if (parent == nullptr || carTransformer == nullptr || !carTransformer->NPCRobotPrefab) {
        pools.ReturnToPool(gameObject());
        return;
    }
    engine::GameObject* robot = pools.GetFromPool(carTransformer->NPCRobotPrefab.get(),
                                                  parent->position(), engine::Quaternion::identity);
    transformer = robot;
    auto* change = robot->GetComponentInChildren<Transformer>();
    // May be null here. The handle is tested again when the robot goes back to the pool, so a
    // missing component is skipped then.
    engine::Ptr<Transformer> changeHandle = change;
    pools.AddBeforeReturnEvent(robot, [changeHandle](engine::GameObject*) {
        if (Transformer* t = changeHandle.get()) {
            t->DeInit();
        }
    });
    auto* status = robot->GetComponentInChildren<HumanoidStatusNPC>();
    if (status != nullptr) {
        // Registered through the base class, yet the call is virtual and reaches the override
        // here, which sets DriverWasKilled. Remove has to be given the same pair.
        status->DiedEvent.Add(static_cast<Autopilot*>(this), &Autopilot::DropedCopKillEvent);
        if (VehicleStatus* carStatus = car->GetVehicleStatus()) {
            // The robot fights on with the car's very health: its damage is the car's.
            status->Health = carStatus->Health;
            // The car's pool return refills its health; it gets its own then, so that the
            // robot is not healed.
            engine::Ptr<VehicleStatus> carHandle = carStatus;
            pools.AddBeforeReturnEvent(car, [carHandle](engine::GameObject*) {
                if (VehicleStatus* s = carHandle.get()) {
                    // Copies the current values into a new object; the robot still holds the old
                    // one.
                    s->Health = std::make_shared<Game::Character::Stats::CharacterStat>(*s->Health);
                }
            });
        }
        if (status->WaterSensor) {
            status->WaterSensor->Reset();
        }
    }
    if (change != nullptr) {
        const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        HitEntity* player = interactions != nullptr ? interactions->Player() : nullptr;
        // Set before the call so that the change starts from the car form, whatever form the
        // pooled robot was left in.
        change->currentForm = TransformerForm::Car;
        change->Transform(car, player);
    }
    // The car itself is not returned here, as it has been handed to Transform.
    pools.ReturnToPool(gameObject());
}

void TransformerAutopilot::DropedCopKillEvent() {
    DriverWasKilled = true;
}

// Looks the status up again from the stored robot, so it does nothing when the robot is gone or
// has no status.
void TransformerAutopilot::ChangeDropedCopKillEvent() {
    engine::GameObject* robot = transformer.get();
    auto* status = robot != nullptr ? robot->GetComponentInChildren<HumanoidStatusNPC>() : nullptr;
    if (status != nullptr) {
        status->DiedEvent.Remove(static_cast<Autopilot*>(this), &Autopilot::DropedCopKillEvent);
    }
}

/*
 * Answers the vehicles' questions and requests by reaching into characters, camera, controls,
 * danger indicator and radio, so vehicle code needs only the VehicleGameplay interface. A call
 * finds its target through a manager's Instance() or through a handle on the vehicle, and a
 * missing target leads to a neutral answer or no action. Vehicle status and water sensor are
 * looked up among the children and cached on the vehicle itself; this object stores nothing of its
 * own. OnDrive and OnGetOut form a pair: the second takes back the camera setting and faction that
 * the first applied.
 */
#include "game/driving/DrivingGameplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/characters/WaterSensor.h"
#include "game/input/Controls.h"
#include "game/sound/RadioManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleController.h"

using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

namespace {

const char* const DrowningMessage = "You are drowning.";

// Null both without a manager and without a body, so callers need a single check.
Player* PlayersBody() {
    PlayerManager* manager = PlayerManager::Instance();
    return manager != nullptr ? manager->Player.get() : nullptr;
}

} // namespace

void DrivingGameplay::Install() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // installed pointer stays valid throughout play.
    static DrivingGameplay gameplay;
    VehicleGameplay::Install(&gameplay);
}

// Searches the children only while the handle is empty. A status that has been destroyed also
// empties the handle, so the next call searches again.
VehicleStatus* DrivingGameplay::LookUpStatus(DrivableVehicle& vehicle) {
    if (!vehicle.vehStatus) {
        vehicle.vehStatus = vehicle.GetComponentInChildren<VehicleStatus>(true);
    }
    return vehicle.vehStatus.get();
}

// The lookup must come first, since it fills the handle read below. A vehicle without a status is
// left alone.
void DrivingGameplay::InitializeStatus(DrivableVehicle& vehicle, bool setUpHealth) {
    LookUpStatus(vehicle);
    if (VehicleStatus* status = vehicle.vehStatus.get()) {
        status->Initialization(setUpHealth, true);
    }
}

// With lookUp false only a sensor already assigned is initialised; with true an empty handle is
// first filled from the children.
void DrivingGameplay::InitWaterSensor(DrivableVehicle& vehicle, bool lookUp) {
    if (!vehicle.WaterSensor && lookUp) {
        vehicle.WaterSensor = vehicle.GetComponentInChildren<Game::Character::WaterSensor>(true);
    }
    if (Game::Character::WaterSensor* sensor = vehicle.WaterSensor.get()) {
        sensor->Init();
    }
}

void DrivingGameplay::ResetWaterSensor(DrivableVehicle& vehicle) {
    if (Game::Character::WaterSensor* sensor = vehicle.WaterSensor.get()) {
        sensor->Reset();
    }
}

bool DrivingGameplay::SensorInWater(const DrivableVehicle& vehicle) const {
    const Game::Character::WaterSensor* sensor = vehicle.WaterSensor.get();
    return sensor != nullptr && sensor->InWater();
}

// Without a sensor the answer is the sensor class's default surface height, so callers need no
// separate case.
float DrivingGameplay::SensorWaterHeight(const DrivableVehicle& vehicle) const {
    const Game::Character::WaterSensor* sensor = vehicle.WaterSensor.get();
    return sensor != nullptr ? sensor->CurrWaterSurfaceHeight()
                             : Game::Character::WaterSensor::defaultSurfaceHeight;
}

void DrivingGameplay::OnDrive(DrivableVehicle& vehicle, Player* driver) {
    // Only an empty handle leads to initialisation. A vehicle whose status is already known keeps
    // its current health when somebody gets in.
    if (!vehicle.vehStatus) {
        InitializeStatus(vehicle, true);
    }
    VehicleStatus* status = vehicle.vehStatus.get();
    if (status == nullptr) {
        return;
    }
    status->SetCameraIgnoreCollision();
    // The status takes the driver's side, so the vehicle counts as belonging to that faction while
    // driven. A null driver leaves the faction as it was, though the camera setting above still
    // applies.
    if (driver != nullptr) {
        status->Faction = driver->Faction;
    }
}

void DrivingGameplay::OnGetOut(DrivableVehicle& vehicle) {
    if (VehicleStatus* status = vehicle.vehStatus.get()) {
        status->RemoveCameraIgnoreCollision();
        status->Faction = Faction::NoneFaction;
    }
}

// Clears the faction alone; unlike OnGetOut it leaves the camera's collision setting in place.
void DrivingGameplay::ClearStatusFaction(DrivableVehicle& vehicle) {
    if (VehicleStatus* status = vehicle.vehStatus.get()) {
        status->Faction = Faction::NoneFaction;
    }
}

bool DrivingGameplay::IsArmored(const DrivableVehicle& vehicle) const {
    const VehicleStatus* status = vehicle.vehStatus.get();
    // The vehicle is const here, so a status found by this search is used for the answer but not
    // cached.
    if (status == nullptr) {
        status = vehicle.GetComponentInChildren<VehicleStatus>(true);
    }
    return status != nullptr && status->IsArmored;
}

void DrivingGameplay::DriverDrowning(DrivableVehicle& vehicle, float waterHeight) {
    if (DriverStatus* driver = vehicle.CurrentDriver.get()) {
        driver->Drowning(waterHeight, 1.0f);
    }
}

void DrivingGameplay::CollisionHit(DrivableVehicle& vehicle, engine::GameObject* target,
                                   float damage, const engine::Vector3& hitPos,
                                   const engine::Vector3& hitVector) {
    // A null target means the vehicle itself takes the damage. With a target, its children are
    // searched before its parents, and a target without any status gets no damage; it does not
    // fall back to this vehicle. For example, hitting a plain wall object passed as target does
    // nothing here.
    VehicleStatus* status = nullptr;
    if (target != nullptr) {
        status = target->GetComponentInChildren<VehicleStatus>();
        if (status == nullptr) {
            status = target->GetComponentInParent<VehicleStatus>();
        }
    } else {
        status = vehicle.GetVehicleStatus();
    }
    if (status != nullptr) {
        status->OnHit(Game::Character::CharacterController::DamageType::Collision,
                      vehicle.CurrentDriver.get(), damage, hitPos, hitVector, 0.0f);
    }
}

void DrivingGameplay::HitNPC(DrivableVehicle& vehicle, engine::GameObject* other, float damage,
                             const engine::Vector3& hitPos, const engine::Vector3& hitVector) {
    // Only the object itself is asked for the NPC component, not its parents or children, so a
    // limb's collider object passed here would have to carry the component to be hurt.
    auto* npc = other != nullptr ? other->GetComponent<BaseStatusNPC>() : nullptr;
    if (npc != nullptr) {
        npc->OnHit(Game::Character::CharacterController::DamageType::Collision,
                   vehicle.CurrentDriver.get(), damage, hitPos, hitVector, 0.0f);
    }
}

void DrivingGameplay::WaterHurtsDriver(DrivableVehicle& vehicle, float damage) {
    if (DriverStatus* driver = vehicle.CurrentDriver.get()) {
        // Water has no owner to blame and no point of impact, hence the null owner and zero
        // vectors.
        driver->OnHit(Game::Character::CharacterController::DamageType::Water, nullptr, damage,
                      engine::Vector3::zero, engine::Vector3::zero, 0.0f);
    }
}

bool DrivingGameplay::CarriesCarTransformer(const engine::GameObject& object) const {
    return object.GetComponent<CarTransformer>() != nullptr;
}

// Compares identity with the last vehicle the interactions manager recorded. Whether the player
// sits in a vehicle is a separate question, answered by PlayerInVehicle.
bool DrivingGameplay::IsPlayersVehicle(const DrivableVehicle& vehicle) const {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr && interactions->LastDrivableVehicle.get() == &vehicle;
}

DrivableVehicle* DrivingGameplay::LastChosenVehicle() const {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr ? interactions->LastDrivableVehicle.get() : nullptr;
}

bool DrivingGameplay::PlayerIsTransformer() const {
    const Player* body = PlayersBody();
    return body != nullptr && body->IsTransformer;
}

engine::CapsuleCollider* DrivingGameplay::PlayerCapsule() const {
    Player* body = PlayersBody();
    // The cast gives null when the body's collider has another shape, as it does when there is no
    // collider.
    return body != nullptr ? dynamic_cast<engine::CapsuleCollider*>(body->collider.get()) : nullptr;
}

void DrivingGameplay::TakePlayer(VehicleController& controller) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Without a manager the controller's player is overwritten with null, so a stale player is not
    // kept.
    controller.player = interactions != nullptr ? interactions->Player() : nullptr;
}

void DrivingGameplay::ShowControls(VehicleType type) {
    Controls::SetControlsByVehicle(type);
}

void DrivingGameplay::FollowWithCamera(engine::Transform* target, int cameraModeType,
                                       const std::string& configName) {
    Game::Character::CameraManager* camera = Game::Character::CameraManager::Instance();
    if (camera == nullptr) {
        return;
    }
    // The order matters: the configuration goes to whichever mode is current, so the mode has to
    // be switched first. Set earlier, it would land on the mode being left.
    camera->SetCameraTarget(target);
    camera->SetMode(static_cast<Game::Character::Modes::Modes::Type>(cameraModeType), false);
    if (Game::Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode()) {
        mode->SetCameraConfigMode(configName);
    }
}

// Advances the player's stamina and health by one fixed step per call, so the caller sets the
// pace. Stamina is held by value, while health is a pointer that may be empty.
void DrivingGameplay::RegenerateStats(VehicleController& controller) {
    Player* player = controller.player.get();
    if (player == nullptr) {
        return;
    }
    player->stats.stamina.DoFixedUpdate();
    if (player->stats.health) {
        player->stats.health->DoFixedUpdate();
    }
}

void DrivingGameplay::WarnDrowning(bool drowning) {
    DangerIndicator* indicator = DangerIndicator::Instance();
    if (drowning) {
        if (indicator != nullptr) {
            indicator->Activate(DrowningMessage);
        }
        // The radio is silenced even when there is no indicator to show the message. Ending the
        // warning only hides the indicator; it does not switch the radio back on.
        if (RadioManager* radio = RadioManager::Instance()) {
            radio->DisableRadio();
        }
    } else if (indicator != nullptr) {
        indicator->Deactivate();
    }
}

// Looks below the object first, then above it, so both a vehicle's root and one of its part
// colliders can lead to the driver.
HitEntity* DrivingGameplay::VehicleDriverOf(engine::GameObject& other) const {
    const VehicleStatus* status = other.GetComponentInChildren<VehicleStatus>();
    if (status == nullptr) {
        status = other.GetComponentInParent<VehicleStatus>();
    }
    return status != nullptr ? status->GetVehicleDriver() : nullptr;
}

// Subscribes to the rider's damage and returns the function that ends the subscription. The result
// is empty when the rider has no status or no callback was given, and calling an empty
// std::function throws, so the caller has to test it first.
std::function<void()>
DrivingGameplay::WatchRiderDamage(DummyDriver& rider,
                                  std::function<void(float damage, HitEntity* owner)> onDamage) {
    DriverStatus* status = rider.DriverStatus.get();
    if (status == nullptr || !onDamage) {
        return {};
    }
    const engine::DelegateToken token = status->DamageEvent.Add(std::move(onDamage));
    // The returned function may outlive the rider, so it keeps a handle and skips the removal once
    // the status is gone.
    engine::Ptr<DriverStatus> handle = status;
    return [handle, token] {
        if (DriverStatus* watched = handle.get()) {
            watched->DamageEvent.Remove(token);
        }
    };
}

engine::Vector3 DrivingGameplay::PositionOf(const HitEntity& entity) const {
    return entity.transform()->position();
}

// True for the player's own object and for anything below it, such as a limb or a carried item.
bool DrivingGameplay::BelongsToPlayer(const engine::GameObject& object) const {
    return object.GetComponentInParent<Player>() != nullptr;
}

bool DrivingGameplay::PlayerInVehicle() const {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr && interactions->inVehicle;
}

bool DrivingGameplay::IsInCameraFrustrum(const engine::Vector3& point) const {
    const Game::Character::CameraManager* camera = Game::Character::CameraManager::Instance();
    // Without a camera no point counts as visible.
    return camera != nullptr && camera->IsInCameraFrustrum(point);
}

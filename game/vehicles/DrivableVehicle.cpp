/*
 * Runs the shared life of a drivable vehicle: set-up, entry and exit, water, collisions, paint and
 * return to the pool. Drive attaches a pooled controller, and GetOut detaches it and lets it
 * finish through a callback that may come after a newer drive has begun. Each physics step
 * refreshes the water height, which a slower routine turns into the DeepInWater flag that the
 * drowning checks read. Collisions give sound and particles first and damage only above a speed
 * limit. Status, armour and water sensor queries go through VehicleGameplay, and each use copes
 * with its absence.
 */
#include "game/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TrafficDriver.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleGameplay.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/vehicles/VehicleSource.h"

#include <cmath>
#include <stdexcept>
#include <string>

using engine::Vector3;

namespace {

// Door checks look at solid things only: the driver's own sensors are triggers.
bool SolidRay(const Vector3& from, const Vector3& direction, float distance, int mask) {
    return engine::Physics::Raycast(from, direction, distance, mask,
                                    engine::QueryTriggerInteraction::Ignore);
}

// Zero means not looked up yet, so once a layer has a nonzero number, later vehicles skip the
// search by name.
void LookUpLayer(int& number, const char* name) {
    if (number == 0) {
        number = engine::LayerMask::NameToLayer(name);
    }
}

// Gives null both when there is no event manager and when it has no receiver, so callers need a
// single test before they send an event.
IEvent* EventSink() {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    return hub != nullptr ? hub->Event.get() : nullptr;
}

} // namespace

void DrivableVehicle::Awake() {
    LookUpLayer(chatacterLayerNumber, "Character");
    LookUpLayer(smallDynamicLayerNumber, "SmallDynamic");
    LookUpLayer(terrainLayerNumber, "Terrain");
    LookUpLayer(complexStaticObjectLayerNumber, "ComplexStaticObject");
    LookUpLayer(staticObjectLayerNumber, "SimpleStaticObject");
    LookUpLayer(bigDynamicLayerNumber, "BigDynamic");
    LookUpLayer(defaultLayerNumber, "Default");
    LookUpLayer(WaterLayerNumber, "Water");
    AnimateGetInOut = true;
    vehicleSource = GetComponentInChildren<VehicleSource>(true);
    if (VehicleSource* source = vehicleSource.get()) {
        boxSource = source->SourceCollider();
        source->SetRootVehicle(this);
    } else {
        engine::Log::Error(name() + " DrivableVehicle has no VehicleSource");
    }
    // Built here but advanced only by FixedUpdate, so the ten-second check pauses whenever physics
    // steps stop reaching this vehicle.
    verySlowUpdateProc.emplace([this] { VerySlowUpdate(); }, VerySlowUpdateTime);
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    // Read once and kept for IsAbleToEnter. The gameplay layer has to be installed before this
    // vehicle awakes, or the flag stays false.
    isTransformer = gameplay != nullptr && gameplay->CarriesCarTransformer(*gameObject());
}

// Runs at each activation, so a vehicle taken from the pool again gets its brakes set and a fresh
// water routine.
void DrivableVehicle::OnEnable() {
    StopVehicle();
    StartRoutine(WaterCheck());
}

engine::Routine DrivableVehicle::WaterCheck() {
    while (true) {
        // The probe follows the vehicle's own up axis. Upright at height 5 with a limit of 0.8 it
        // sits at 5.8, so water at 6 is deep. Upside down it sits at 4.2, and shallower water
        // already counts.
        const Vector3 probe = transform()->position() + transform()->up() * MaxAcceptableWaterHigh;
        // Despite its name, waterDepth is compared as a world height of the surface. Its fallback
        // of -1000 keeps a vehicle without a gameplay layer out of deep water at ordinary heights.
        DeepInWater = probe.y < waterDepth;
        co_await engine::WaitForSeconds(WaterCheckTime);
    }
}

void DrivableVehicle::Init() {
    // The template is required because Drive silently does nothing without it; throwing here makes
    // the missing set-up visible before any state changes.
    if (!VehicleControllerPrefab) {
        throw std::runtime_error(name() + " DrivableVehicle is missing VehicleControllerPrefab");
    }
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr) {
        gameplay->InitializeStatus(*this, true);
    }
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeBodyColor(BodyRenderers);
    if (gameplay != nullptr) {
        gameplay->InitWaterSensor(*this, true);
    }
}

// Undoes a drive at once, without the controller's own finish that GetOut waits for, and sends no
// vehicle-left event. The wheels and substrate are not switched here.
void DrivableVehicle::DeInit() {
    AnimateGetInOut = true;
    if (VehicleController* current = controller.get()) {
        // The before-return callback of Drive shows the simple model again.
        controller = nullptr;
        PoolManager::Instance().ReturnToPool(current->gameObject());
    }
    RemoveObstacle();
    if (VehicleGameplay* gameplay = VehicleGameplay::Installed()) {
        gameplay->ResetWaterSensor(*this);
    }
}

// The flag remembers that the search was made, even when it found nothing, so a vehicle without a
// body is not searched again. A body added after the first call is therefore not noticed.
engine::Rigidbody* DrivableVehicle::MainRigidbody() {
    if (!rigidbodyFetched) {
        mainRigidbody = GetComponent<engine::Rigidbody>();
        rigidbodyFetched = true;
    }
    return mainRigidbody.get();
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    return gameplay != nullptr ? gameplay->LookUpStatus(*this) : nullptr;
}

VehicleSource* DrivableVehicle::GetVehicleSource() const {
    return vehicleSource.get();
}

float DrivableVehicle::Speed() {
    engine::Rigidbody* body = MainRigidbody();
    if (body == nullptr) {
        return 0.0f;
    }
    // Only the part of the velocity along the nose counts: 10 m/s straight ahead gives 36, while
    // the same speed purely sideways gives 0.
    return Vector3::Dot(body->velocity(), transform()->forward()) * 3.6f;
}

bool DrivableVehicle::DriverIsVulnerable() const {
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    // Without a gameplay layer nothing can report armour, so the driver counts as vulnerable.
    return gameplay == nullptr || !gameplay->IsArmored(*this);
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver = nullptr;
    if (VehicleGameplay* gameplay = VehicleGameplay::Installed()) {
        gameplay->ClearStatusFaction(*this);
    }
}

// Compares the distances to two spots, one unit to each side of the body. With the body at the
// origin and right along x, a point at x = 3 is 2 from the right spot and 4 from the left one,
// giving true. A point equally far from both gives false.
bool DrivableVehicle::PointOnTheLeft(const Vector3& pointPosition) {
    engine::Rigidbody* body = MainRigidbody();
    const Vector3 position = body != nullptr ? body->position() : transform()->position();
    const Vector3 right = transform()->right();
    return Vector3::Distance(pointPosition, position + right) <
           Vector3::Distance(pointPosition, position - right);
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    const std::size_t index = toLeft ? 1 : 0;
    // A list that is too short or an unset entry falls back to the vehicle's origin, so callers
    // always get a position.
    if (index < points.size() && points[index]) {
        return points[index]->position();
    }
    return transform()->position();
}

// Tries left, then right, then up, and writes the first choice that fits into offset, which is
// relative to the vehicle's position. The result says only whether the left exit was refused: true
// also comes back when the right side is free.
bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, engine::Transform* /*driver*/,
                                          Vector3& offset, bool horizontalCheckOnly) {
    const Vector3 right = transform()->right();
    const Vector3 up = transform()->up();
    const float height = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
    // The side rays start at half the vehicle's height, so obstacles lower than that do not block
    // an exit.
    const Vector3 origin = transform()->position() + up * (height * 0.5f);
    const bool leftHit = SolidRay(origin, -right, ExitLeftMinDistance, blockedLayerMask);
    bool downFree = true;
    if (!horizontalCheckOnly) {
        // Room for the player's capsule at the exit spot. Probed there, not from where the
        // seated body is: from the seat the ray would stop at this vehicle's own roof.
        const VehicleGameplay* gameplay = VehicleGameplay::Installed();
        const engine::CapsuleCollider* capsule =
            gameplay != nullptr ? gameplay->PlayerCapsule() : nullptr;
        const float capsuleHeight = capsule != nullptr ? capsule->height() : 2.0f;
        const Vector3 top =
            transform()->position() - right * ExitLeftMinDistance + up * capsuleHeight;
        // The ray covers only the upper four fifths of the capsule. For a height of 2 it starts 2
        // above the exit spot and stops 0.4 above it, so level ground or a low kerb there does not
        // count as an obstacle.
        downFree = !SolidRay(top, -up, capsuleHeight * 0.8f, blockedLayerMask);
    }
    if (downFree && !leftHit) {
        offset = -right * ExitLeftMinDistance;
        return false;
    }
    if (!SolidRay(origin, right, ExitRightMinDistance, blockedLayerMask)) {
        offset = right * ExitRightMinDistance;
    } else {
        // This is the world's up, not the vehicle's, so the last resort leads upwards even when
        // the vehicle lies on its side or roof.
        offset = Vector3::up * ExitUpMinDistance;
    }
    return true;
}

bool DrivableVehicle::IsAbleToEnter() {
    engine::Rigidbody* body = MainRigidbody();
    // Total speed in m/s in any direction, unlike Speed, which gives km/h along the nose. The
    // limit of 20 equals 72 km/h, and exactly 20 is already refused.
    const float speed = body != nullptr ? body->velocity().magnitude() : 0.0f;
    return speed < MaxSpeedToEnter && !isTransformer;
}

// Attaches a pooled controller and hides the simple model. A call while a controller is attached
// is ignored, so the callback and the serial are set once per drive. A controller still finishing
// after GetOut does not prevent a new drive, because GetOut has already cleared the handle.
void DrivableVehicle::Drive(Player* driver) {
    if (!VehicleControllerPrefab || controller) {
        return;
    }
    ChangeSubstrate(false);
    if (VehicleGameplay* gameplay = VehicleGameplay::Installed()) {
        gameplay->OnDrive(*this, driver);
    }
    // A kinematic body is not moved by its velocity, so only a dynamic one is brought to rest.
    if (engine::Rigidbody* body = MainRigidbody(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity(Vector3::zero);
    }
    auto* taken =
        PoolManager::Instance().GetFromPool<VehicleController>(VehicleControllerPrefab.get());
    if (taken == nullptr) {
        return;
    }
    controller = taken;
    // Makes the serial held by any earlier GetOut callback outdated, which is how that callback
    // learns that a new drive has begun.
    ++driveSerial;
    // The callback holds a handle to the model rather than to the vehicle, and tests it when it
    // runs, since the model may be gone by the time the controller returns to the pool.
    engine::Ptr<engine::GameObject> simpleModel = SimpleModel;
    PoolManager::Instance().AddBeforeReturnEvent(taken, [simpleModel](engine::GameObject*) {
        if (engine::GameObject* model = simpleModel.get()) {
            model->SetActive(true);
        }
    });
    taken->transform()->SetParent(transform(), false);
    taken->transform()->SetLocalPosition(Vector3::zero);
    taken->transform()->SetLocalRotation(engine::Quaternion::identity);
    taken->Init(this);
    if (engine::GameObject* model = SimpleModel.get()) {
        model->SetActive(false);
    }
    // VerySlowUpdate spares a vehicle that still has a traffic driver. Once that driver goes back
    // to the pool, this vehicle too can be removed outside the active sectors.
    if (auto* traffic = GetComponentInChildren<Game::Traffic::TrafficDriver>()) {
        PoolManager::Instance().ReturnToPool(traffic->gameObject());
    }
    if (IEvent* sink = EventSink()) {
        sink->GetIntoVehicleEvent(this);
    }
    AnimateGetInOut = true;
}

// Detaches the controller at once but lets it finish in its own time. Parking the vehicle, pooling
// the controller and sending the vehicle-left event wait for the callback, while OnGetOut is told
// here, even if no controller was attached.
void DrivableVehicle::GetOut() {
    CurrentDriver = nullptr;
    if (VehicleController* current = controller.get()) {
        oldController = current;
        // Cleared before the finish starts, so that Drive may attach a new controller while the
        // old one is still winding down.
        controller = nullptr;
        engine::Ptr<DrivableVehicle> self = this;
        engine::Ptr<VehicleController> finishing = current;
        const int serial = driveSerial;
        // The callback may outlive both objects, so it holds handles and checks them. If the first
        // drive has serial 1 and a second begins before the finish, the vehicle has 2 when the
        // callback compares its 1, and only the old controller is returned.
        current->DeInit([self, finishing, serial] {
            DrivableVehicle* vehicle = self.get();
            if (vehicle == nullptr) {
                return;
            }
            // A drive that began meanwhile keeps its wheels and its vehicle-entered.
            if (vehicle->driveSerial == serial) {
                vehicle->OnControllerDeInit(finishing.get());
            } else if (VehicleController* old = finishing.get()) {
                PoolManager::Instance().ReturnToPool(old->gameObject());
            }
        });
    }
    if (VehicleGameplay* gameplay = VehicleGameplay::Installed()) {
        gameplay->OnGetOut(*this);
    }
}

// A controller destroyed before its callback ran arrives as null. The vehicle is still put on its
// substrate and the vehicle-left event is still sent.
void DrivableVehicle::OnControllerDeInit(VehicleController* finished) {
    ChangeSubstrate(true);
    if (finished != nullptr) {
        PoolManager::Instance().ReturnToPool(finished->gameObject());
    }
    if (oldController.get() == finished) {
        oldController = nullptr;
    }
    if (IEvent* sink = EventSink()) {
        sink->GetOutVehicleEvent(this);
    }
}

void DrivableVehicle::SetDummyDriver(::DummyDriver* driver) {
    if (driver == nullptr) {
        return;
    }
    DummyDriver = driver;
    CurrentDriver = driver->DriverStatus;
    engine::Ptr<DrivableVehicle> self = this;
    // Ties the link to the dummy's stay in the scene: once it goes back to the pool, the vehicle
    // must not keep pointing at an object that may be reused elsewhere.
    PoolManager::Instance().AddBeforeReturnEvent(driver, [self](engine::GameObject*) {
        DrivableVehicle* vehicle = self.get();
        if (vehicle == nullptr) {
            return;
        }
        vehicle->DummyDriver = nullptr;
        const VehicleGameplay* gameplay = VehicleGameplay::Installed();
        // In the player's vehicle CurrentDriver is left alone, so a dummy returned late does not
        // clear it.
        if (gameplay == nullptr || !gameplay->IsPlayersVehicle(*vehicle)) {
            vehicle->ResetDriver();
        }
    });
}

// Called on each physics step, but DeepInWater is refreshed only every half second, so the driver
// can drop out slightly after the water has become deep.
void DrivableVehicle::DrowningDummyDriver() {
    ::DummyDriver* driver = DummyDriver.get();
    if (!DeepInWater || driver == nullptr) {
        return;
    }
    driver->DropRagdoll(nullptr, Vector3::zero, false, true, waterDepth);
    ResetDriver();
}

// Refreshes the water height before the drowning checks use it. WaterCheck reads the same value on
// its next turn, so DeepInWater may lag behind waterDepth.
void DrivableVehicle::FixedUpdate() {
    if (verySlowUpdateProc) {
        verySlowUpdateProc->ProceedOnFixedUpdate();
    }
    if (hitTimer > -1.0f) {
        // Falls by 2 per second, so a timer set to 1 passes zero after half a second. The test
        // above stops it shortly below -1 instead of letting it run on.
        hitTimer -= 2.0f * engine::Time::deltaTime();
    }
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    waterDepth = gameplay != nullptr ? gameplay->SensorWaterHeight(*this) : -1000.0f;
    const bool inWater = gameplay != nullptr && gameplay->SensorInWater(*this);
    // inWater can be true only with a gameplay layer installed, which is why the call below needs
    // no null test of its own.
    if (inWater && DeepInWater && CurrentDriver.Target() != nullptr) {
        gameplay->DriverDrowning(*this, waterDepth);
        if (IEvent* sink = EventSink()) {
            sink->VehicleDrawingEvent(this);
        }
    }
    DrowningDummyDriver();
    CheckLocationOnGround();
}

void DrivableVehicle::VerySlowUpdate() {
    SectorManager* sectors = SectorManager::Exists() ? &SectorManager::Instance() : nullptr;
    // Without a sector manager there is no notion of being out of range, so the vehicle stays.
    // Those with a traffic driver are left alone as well.
    if (sectors == nullptr || sectors->IsInActiveSector(transform()->position()) ||
        GetComponentInChildren<Game::Traffic::TrafficDriver>() != nullptr) {
        return;
    }
    // The pool may refuse the object, in which case it is destroyed so that it does not linger
    // outside the active sectors.
    if (!PoolManager::Instance().ReturnToPool(gameObject())) {
        if (GameManager::ShowDebugs) {
            engine::Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
        }
        engine::Object::Destroy(gameObject());
    }
}

// Sound comes before the speed test, so a light touch can be heard without doing harm. Past the
// limit, damage grows with the approach speed: with the default factor of 10, an impact of 12 m/s
// gives 120. OnCollisionSpecific is reached only by impacts that pass the limit.
void DrivableVehicle::OnCollisionEnter(const engine::Collision& collision) {
    ImpactSoundAndParticles(collision);
    if (collision.contactCount() == 0) {
        return;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    const float impact = Vector3::Dot(collision.relativeVelocity(), contact.normal);
    // Only an approach hurts: a separating contact reports a negative impact.
    if (impact < SpeedForImpact) {
        return;
    }
    engine::GameObject* other = collision.gameObject();
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    const int layer = other != nullptr ? other->layer() : -1;
    const float damage = impact * DamagePerSpeed;
    // For a big dynamic object the hit names the other object and points from this vehicle's
    // origin to the contact. The scenery case below names no one and uses the contact normal
    // instead.
    if (gameplay != nullptr && other != nullptr && layer == bigDynamicLayerNumber) {
        gameplay->CollisionHit(*this, other, damage, contact.point,
                               (contact.point - transform()->position()).normalized());
    }
    if (gameplay != nullptr && DamagingFromCollision &&
        (layer == complexStaticObjectLayerNumber || layer == staticObjectLayerNumber ||
         layer == terrainLayerNumber)) {
        gameplay->CollisionHit(*this, nullptr, damage, contact.point, contact.normal.normalized());
    }
    OnCollisionSpecific(collision);
}

void DrivableVehicle::ImpactSoundAndParticles(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    // Touching terrain is silent, which keeps ordinary ground contact from making impact sounds.
    if (collision.contactCount() == 0 || other == nullptr || other->layer() == terrainLayerNumber) {
        return;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    // The sign is dropped, so a separating contact can still sound, whereas the damage test in
    // OnCollisionEnter needs an approach.
    const float s = std::abs(Vector3::Dot(collision.relativeVelocity(), contact.normal));
    const bool strong = s >= relativeSpeedForStrongHit;
    const int layer = other->layer();
    TypeOfSound sound = TypeOfSound::None;
    bool particles = false;
    if (layer == chatacterLayerNumber) {
        if (s > relativeSpeedForHitSmallDynamic) {
            const VehicleGameplay* gameplay = VehicleGameplay::Installed();
            const bool robot = other->CompareTag("Player") && gameplay != nullptr &&
                               gameplay->PlayerIsTransformer();
            sound = robot ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman;
        }
    } else if (layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
        sound = strong ? TypeOfSound::StrongCarHit : TypeOfSound::CarHit;
        particles = true;
    } else if (layer == bigDynamicLayerNumber) {
        if (s > relativeSpeedForHitSmallDynamic) {
            sound = strong ? TypeOfSound::StrongCarHit : TypeOfSound::CarHitCar;
            particles = true;
        }
    } else if (layer == defaultLayerNumber) {
        sound = strong ? TypeOfSound::StrongCarHit : TypeOfSound::CarHitCar;
        particles = true;
    } else if (layer == smallDynamicLayerNumber) {
        const engine::Rigidbody* body = collision.rigidbody();
        // The timer allows one such sound per half second, so driving through a heap of small
        // objects does not set off a burst. It starts at 1, so the first half second is quiet too.
        if (s > relativeSpeedForHitBigDynamic && hitTimer < 0.0f) {
            if (body == nullptr) {
                sound = strong ? TypeOfSound::StrongCarHit : TypeOfSound::CarHit;
                particles = true;
                hitTimer = 1.0f;
            } else if (body->mass() < 5.0f) {
                sound = TypeOfSound::CarHitHuman;
                hitTimer = 1.0f;
            }
        }
    }
    if (sound == TypeOfSound::None) {
        return;
    }
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlaySoundAtPoint(contact.point, sound);
    }
    // Particles are produced by the controller, so a parked vehicle that is hit makes only the
    // sound.
    if (particles && controller) {
        controller->Particles(collision);
    }
}

// True means this call added the obstacle; false means one was already there, so repeated calls do
// not stack components.
bool DrivableVehicle::AddObstacle() {
    if (obstacle) {
        return false;
    }
    auto* added = gameObject()->AddComponent<engine::NavMeshObstacle>();
    if (const engine::BoxCollider* box = boxSource.get()) {
        added->SetSize(box->size());
        added->SetCenter(box->center());
    }
    added->SetCarving(true);
    // Carving must not wait for the vehicle to stand still, so the navigation mesh is cut even
    // while it is moving.
    added->SetCarveOnlyStationary(false);
    obstacle = added;
    return true;
}

bool DrivableVehicle::HasObstacle() const {
    return obstacle.get() != nullptr;
}

void DrivableVehicle::RemoveObstacle() {
    if (engine::NavMeshObstacle* current = obstacle.get()) {
        // Off at once: the walk that ends now must not find the door still carved.
        current->SetEnabled(false);
        engine::Object::Destroy(current);
    }
    // Clearing the handle lets AddObstacle create a new one straight away, without depending on
    // when the old component is really destroyed.
    obstacle = nullptr;
}

void DrivableVehicle::StopVehicle() {
    for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true)) {
        wheel->SetBrakeTorque(BrakeTorqueOnStart);
    }
}

engine::GameObject* DrivableVehicle::GetMiniMapIconTarget() {
    return gameObject();
}

void DrivableVehicle::OnDriverStatusDamageEvent(float /*damage*/, HitEntity* /*owner*/) {}

std::shared_ptr<engine::Material> DrivableVehicle::GetBodyMaterial() {
    if (BodyMaterials.empty()) {
        return nullptr;
    }
    // The index starts at -1, so the first call draws one at random and later calls keep it. All
    // renderers thus share one paint, which also survives a return to the pool. An index set
    // beforehand to a valid entry is respected.
    if (bodyMaterialIndex < 0 || bodyMaterialIndex >= static_cast<int>(BodyMaterials.size())) {
        bodyMaterialIndex = engine::Random::Range(0, static_cast<int>(BodyMaterials.size()));
    }
    return BodyMaterials[static_cast<std::size_t>(bodyMaterialIndex)];
}

// Puts the chosen paint on each renderer. A single material is replaced whatever its name; among
// several, only the last one whose name starts with Body is, so Glass, Body_A, Body_B changes just
// the third. Without a match the renderer is left as it is.
void DrivableVehicle::ChangeBodyColor(const std::vector<engine::Ptr<engine::Renderer>>& renderers) {
    if (!Tuning || BodyMaterials.empty()) {
        return;
    }
    const std::shared_ptr<engine::Material> paint = GetBodyMaterial();
    for (const auto& handle : renderers) {
        engine::Renderer* renderer = handle.get();
        if (renderer == nullptr) {
            continue;
        }
        std::vector<std::shared_ptr<engine::Material>> materials = renderer->sharedMaterials();
        if (materials.size() == 1) {
            materials[0] = paint;
        } else {
            bool found = false;
            // Testing before the decrement lets the unsigned index reach 0 and stop without
            // wrapping round.
            for (std::size_t i = materials.size(); i-- > 0;) {
                if (materials[i] && materials[i]->name().starts_with("Body")) {
                    materials[i] = paint;
                    found = true;
                    break;
                }
            }
            if (!found) {
                continue;
            }
        }
        // The changes so far are in a local list, so they take effect only when it is handed back
        // to the renderer.
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void DrivableVehicle::ApplyCenterOfMass(engine::Transform* newCenterOfMass) {
    engine::Rigidbody* body = MainRigidbody();
    if (body != nullptr && newCenterOfMass != nullptr) {
        // The point's local position ignores the vehicle's scale, so it is multiplied in: a local
        // height of -0.5 on a vehicle scaled by 2 becomes -1.
        body->SetCenterOfMass(
            Vector3::Scale(newCenterOfMass->localPosition(), transform()->localScale()));
    }
    // Runs even when no centre was given, so the inertia is reset on each Init that finds a body.
    CalculateInertiaTensor();
}

void DrivableVehicle::CalculateInertiaTensor() {
    if (engine::Rigidbody* body = MainRigidbody()) {
        body->ResetInertiaTensor();
    }
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
    engine::GameObject* wheels = Wheels.get();
    engine::GameObject* substrate = VehicleSubstrateColider.get();
    // With either part missing neither is switched, so the vehicle does not lose its only support
    // by having the wheels turned off with nothing to replace them.
    if (wheels == nullptr || substrate == nullptr) {
        return;
    }
    wheels->SetActive(!isSubstrate);
    substrate->SetActive(isSubstrate);
}

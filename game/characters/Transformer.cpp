/*
 * Switches a character between robot and vehicle with two timed routines. Transform checks
 * cooldown, roof and free space, then starts one of them; the routine swaps the models, waits for
 * the animation and either takes a vehicle from the pool or gives it back. In vehicle form the
 * robot is a hidden, kinematic child of the vehicle and both use one health stat. The
 * transformating flag guards the whole change: while it is set, Update and Transform leave the
 * form alone. Init must run before a change, and DeInit undoes it at any point.
 */
#include "game/characters/Transformer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/EffectManager.h"
#include "game/camera/SprintShake.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PowerShield.h"
#include "game/characters/TransformationButtonManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/TrafficManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/input/InputManager.h"
#include "game/vehicles/DrivableVehicle.h"

#include <cmath>
#include <memory>

namespace CC = Game::Character::CharacterController;

namespace {

constexpr const char* TransformatingParameter = "Transformating";
constexpr const char* SpeedParameter = "SpeedMultipler";

void PlayPointSound(const engine::Vector3& position, TypeOfSound type) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlaySoundAtPoint(position, type);
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

bool ActionPressed() {
    using Game::Character::Input::InputManager;
    using Game::Character::Input::InputType;
    const InputManager* inputs = InputManager::Instance();
    if (inputs == nullptr) {
        return false;
    }
    const Game::Character::Input::Input& slot = inputs->GetInput(InputType::Action);
    // The slot's validity and type are tested before the value is read as a bool.
    return slot.Valid && slot.Is<bool>() && slot.As<bool>();
}

// The car routine calls this while the vehicle is switched off, so the search has to include
// inactive children.
VehicleStatus* StatusOf(const engine::GameObject& vehicle) {
    return vehicle.GetComponentInChildren<VehicleStatus>(true);
}

} // namespace

void Transformer::Start() {
    const int terrain = engine::LayerMask::NameToLayer("Terrain");
    // A missing layer gives an empty mask, since a negative index cannot be shifted.
    bigDynamicLayer = terrain >= 0 ? 1 << terrain : 0;
    Init(TransformerForm::Robot);
}

void Transformer::Update() {
    // In vehicle form the robot must hang under its vehicle. If the vehicle was destroyed or the
    // robot was detached by other code, the form ends here.
    if (inited && !transformating && currentForm == TransformerForm::Car) {
        const engine::GameObject* vehicle = car.get();
        if (vehicle == nullptr || !transform()->IsChildOf(vehicle->transform())) {
            LeftCarForm();
        }
    }
    if (isPlayer && !transformating && ActionPressed()) {
        Transform(nullptr, nullptr);
    }
    // Only switched off: outside a change of form the locomotion step owns the root motion,
    // which it turns off in the air.
    if (engine::Animator* animator = mainAnimator.get(); animator != nullptr && transformating) {
        animator->SetApplyRootMotion(false);
    }
}

void Transformer::FixedUpdate() {
    if (hitTimer > -1.0f) {
        // Falls by 2 per second and comes to rest just below -1. A hit sets it to 1, so it blocks
        // the next light-body sound for about half a second.
        hitTimer -= engine::Time::fixedDeltaTime() * 2.0f;
    }
    engine::BoxCollider* collider = transformationCollider.get();
    // The collider object is active only during the animation, which keeps the pose wait before it
    // out of this step; the start time is not yet set then.
    if (!transformating || !toCar || collider == nullptr || !collider->gameObject()->activeSelf()) {
        return;
    }
    // Not clamped: the animation only runs for timeToTransformation.
    const float t = (engine::Time::time() - transformationStartTime) / timeToTransformation;
    // Grows the box in step with the animation instead of all at once: 0.5 s into a 2 s change, t
    // is 0.25 and each side has a quarter of its full length.
    collider->SetSize(engine::Vector3::LerpUnclamped(engine::Vector3::zero, trColSize, t));
}

void Transformer::OnCollisionEnter(const engine::Collision& collision) {
    Effects(collision);
}

// Collects the components once and puts the parts into robot state. Later calls return at once,
// and their form argument is ignored, until DeInit clears inited.
void Transformer::Init(TransformerForm form) {
    if (inited) {
        return;
    }
    if (isPlayer) {
        player = GetComponent<CC::Player>();
    }
    if (DebugLog) {
        engine::Log::Info("Заинициэйтился");
    }
    SetActive(robotModel.get(), true);
    currentForm = form;
    mainAnimator = GetComponent<engine::Animator>();
    if (engine::GameObject* model = transformationModel.get()) {
        transformAnimator = model->GetComponent<engine::Animator>();
    }
    mainController = GetComponent<CC::AnimationController>();
    if (engine::BoxCollider* collider = transformationCollider.get()) {
        // This size is the end point of the growth in FixedUpdate, so it has to be read before a
        // routine sets the box to zero.
        trColSize = collider->size();
        trColCenter = collider->center();
    }
    ShowCollider(false);
    SetActive(transformationModel.get(), false);
    owner = GetComponent<HitEntity>();
    rb = GetComponent<engine::Rigidbody>();
    SetCollisionConfig();
    if (isPlayer) {
        TransformationButtonManager* buttons = TransformationButtonManager::Instance();
        engine::ui::Image* image = buttons != nullptr ? buttons->ButtonImage.get() : nullptr;
        // The object to show and hide is the image's parent, so the whole button goes and not just
        // its picture.
        engine::Transform* parent = image != nullptr ? image->transform()->parent() : nullptr;
        transformationButton = parent != nullptr ? parent->gameObject() : nullptr;
        SetButtonState(true);
    }
    inited = true;
}

void Transformer::DeInit() {
    // Saved before it is cleared, because the repair below must also run for a change that was cut
    // short while currentForm still said Robot.
    const bool wasTransformating = transformating;
    StopAllRoutines();
    transformating = false;
    ShowCollider(false);
    SetActive(transformationModel.get(), false);
    // A routine stopped midway, or a death in car form, must not leave the robot hidden,
    // kinematic or without its animator, nor a vehicle out that shares its health.
    if (wasTransformating || currentForm == TransformerForm::Car) {
        if (const engine::GameObject* vehicle = car.get();
            vehicle != nullptr && transform()->IsChildOf(vehicle->transform())) {
            // Detached before ReleaseCar, or the robot would go into the pool along with the
            // vehicle it hangs under.
            transform()->SetParent(nullptr);
        }
        ReleaseCar();
        SettleAsRobot();
        currentForm = TransformerForm::Robot;
        SetLookIK(true);
    }
    if (!isPlayer) {
        if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) {
            traffic->FreeTransformerVehicleSlot();
        }
    }
    inited = false;
}

void Transformer::Transform() {
    Transform(nullptr, nullptr);
}

// Starts the change to the other form if nothing forbids it. Passing an existing vehicle forces
// the direction to robot, with that vehicle as the one to leave.
void Transformer::Transform(DrivableVehicle* existingCar, HitEntity* target) {
    const float now = engine::Time::time();
    // hasTried lets the very first attempt through whatever the clock says. With a cooldown of 2
    // s, a try at 10 s blocks others until 12 s.
    if ((hasTried && now < transformationTryTime + transformationTryCD) || transformating ||
        UnderRoof()) {
        return;
    }
    // The cooldown starts before the space checks, so an attempt that fails for lack of room also
    // counts. One refused by the roof does not.
    hasTried = true;
    transformationTryTime = now;
    if (existingCar != nullptr) {
        Init(TransformerForm::Robot);
        car = existingCar->gameObject();
        currentForm = TransformerForm::Car;
    }
    if (currentForm == TransformerForm::Car) {
        if (EnoughSpaceForRobot()) {
            StartRoutine(TransformToRobotCorutine(existingCar, target));
        }
    } else if (EnoughSpaceForCar()) {
        StartRoutine(TransformToCarCorutine());
    }
    // A refused space check starts no routine and leaves transformating false, which selects the
    // failure sound.
    PlayPointSound(transform()->position(),
                   transformating ? TypeOfSound::TransformationMain : TypeOfSound::Fail);
}

// Applies to the player only; other characters may change under a roof.
bool Transformer::UnderRoof() const {
    if (!isPlayer) {
        return false;
    }
    return engine::Physics::Raycast(transform()->position(), engine::Vector3::up, RoofCheckHeight,
                                    SpaceCheckMask);
}

bool Transformer::EnoughSpaceForCar() const {
    if (currentForm == TransformerForm::Car) {
        return true;
    }
    // Two rays, one unit above the robot's position, look ahead and behind for the vehicle's
    // length. The sides are not tested.
    const engine::Transform* robot = transform();
    const engine::Vector3 origin = robot->position() + engine::Vector3::up;
    return !engine::Physics::Raycast(origin, robot->forward(),
                                     static_cast<float>(SpaceCheckSizeFront), SpaceCheckMask) &&
           !engine::Physics::Raycast(origin, -robot->forward(),
                                     static_cast<float>(SpaceCheckSizeBack), SpaceCheckMask);
}

bool Transformer::EnoughSpaceForRobot() const {
    const engine::Transform* parent = transform()->parent();
    if (currentForm == TransformerForm::Robot || parent == nullptr) {
        return true;
    }
    // Takes the spot where PlaceRobotAtCar would put the robot, raises it by 1.5 and looks up for
    // headroom. With no parent there is no vehicle to stand up from, so the answer is yes.
    const engine::Vector3 point =
        parent->position() - CarOffsetInRobotAxes() + engine::Vector3::up * 1.5f;
    return !engine::Physics::Raycast(point, engine::Vector3::up, HeadroomCheckHeight,
                                     SpaceCheckMask);
}

// Returns to robot form at once, without the animation. The stopped routine can no longer clear
// transformating or restore button and sensor, so that is done here.
void Transformer::ResetToRobotForm() {
    StopAllRoutines();
    transformating = false;
    CC::AnimationController* controller = mainController.get();
    LeaveVehicleForm();
    SettleAsRobot();
    currentForm = TransformerForm::Robot;
    if (isPlayer && controller != nullptr) {
        controller->ExitAnimEnd();
    }
    SetButtonState(true);
    CharacterSensorSetActive(true);
}

void Transformer::SetCollisionConfig() {
    if (Game::Character::Collision::CameraCollision* collision =
            Game::Character::Collision::CameraCollision::Instance()) {
        collision->SetCollisionConfig(isBigTransformer ? "TransformerBIG" : "Transformer");
    }
}

void Transformer::SetButtonState(bool shown) {
    if (isPlayer) {
        SetActive(transformationButton.get(), shown);
    }
}

void Transformer::CharacterSensorSetActive(bool shown) {
    const CC::Player* body = player.get();
    const Game::Character::CharacterSensor* sensor =
        body != nullptr ? body->CharacterSensor.get() : nullptr;
    if (isPlayer && sensor != nullptr) {
        sensor->gameObject()->SetActive(shown);
    }
}

void Transformer::Effects(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (collision.contactCount() == 0 || other == nullptr) {
        return;
    }
    const int layer = other->layer();
    if (layer == engine::LayerMask::NameToLayer("Terrain")) {
        return;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    // Only the speed along the contact normal counts, so scraping past at 20 with 1 of it into the
    // surface is a hit of 1. The absolute value makes the normal's direction irrelevant.
    const float speed =
        std::fabs(engine::Vector3::Dot(collision.relativeVelocity(), contact.normal));
    if (speed <= relativeSpeedForHitSmallDynamic) {
        return;
    }
    if (layer == engine::LayerMask::NameToLayer("Character")) {
        PlayPointSound(contact.point, TypeOfSound::CarHitHuman);
    } else if (layer == engine::LayerMask::NameToLayer("SmallDynamic")) {
        const engine::Rigidbody* body = collision.rigidbody();
        // An object without a rigidbody sounds like a car hit, graded by speed. One with a
        // rigidbody is heard only if it is light and the timer has run out.
        if (body == nullptr) {
            PlayPointSound(contact.point, speed < relativeSpeedForStrongHit
                                              ? TypeOfSound::CarHit
                                              : TypeOfSound::StrongCarHit);
        } else if (body->mass() < LightBodyMass && hitTimer < 0.0f) {
            PlayPointSound(contact.point, TypeOfSound::CarHitHuman);
            hitTimer = 1.0f;
        }
    }
}

// ---------------------------------------------------------------- the routines

void Transformer::LeaveVehicleForm() {
    // The player leaves through the interactions manager, while others are simply detached. Either
    // way the robot must be placed before ReleaseCar, which clears car and hands the vehicle back.
    if (isPlayer) {
        if (CC::AnimationController* controller = mainController.get()) {
            controller->ExitAnimStart();
        }
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            interactions->InstantExitVehicle();
        }
    } else {
        transform()->SetParent(nullptr);
    }
    if (const engine::GameObject* vehicle = car.get()) {
        PlaceRobotAtCar(*vehicle);
    }
    ReleaseCar();
}

void Transformer::ResizeShield(bool toVehicle, float time) {
    CC::Player* body = player.get();
    if (body == nullptr) {
        return;
    }
    if (PowerShield* shield = body->powerShield.get()) {
        shield->Transformation(toVehicle, time);
    }
}

// Runs in three stages: wait for the pose, play the folding animation with a growing collider,
// then swap in the vehicle. Everything after the second wait happens in one step, so no frame
// shows the robot between forms.
engine::Routine Transformer::TransformToCarCorutine() {
    transformating = true;
    toCar = true;
    SetButtonState(false);
    CharacterSensorSetActive(false);
    SetLookIK(false);
    // The shield is given both waits, so its resizing ends together with the animation.
    ResizeShield(true, timeToTPose + timeToTransformation);
    co_await engine::WaitForSeconds(timeToTPose);

    if (engine::Animator* animator = mainAnimator.get()) {
        animator->SetEnabled(false);
    }
    transformationStartTime = engine::Time::time();
    if (engine::BoxCollider* collider = transformationCollider.get()) {
        // Zeroed before the collider is switched on, or it would appear at full size and push
        // nearby bodies away.
        collider->SetSize(engine::Vector3::zero);
    }
    ShowCollider(true);
    if (engine::Rigidbody* body = rb.get()) {
        // The robot becomes a free body for the animation, starting at rest so that earlier motion
        // is not carried in.
        body->SetIsKinematic(false);
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    // The sign is opposite to the one used for the change to robot, so one animation serves both
    // ways, played backwards for one of them.
    SetModelsForTransformation(-animationDirection);
    co_await engine::WaitForSeconds(timeToTransformation);

    if (engine::Animator* animator = transformAnimator.get()) {
        animator->SetBool(TransformatingParameter, false);
    }
    SetActive(transformationModel.get(), false);
    currentForm = TransformerForm::Car;
    ShowCollider(false);
    CC::AnimationController* controller = mainController.get();
    if (isPlayer && controller != nullptr) {
        controller->ExitAnimEnd();
    }

    engine::Transform* robot = transform();
    engine::GameObject* vehicle = nullptr;
    // With no prefab the routine still ends in vehicle form, but car stays null and the next
    // Update brings the robot back.
    if (engine::GameObject* prefab = carPrefab.get()) {
        vehicle = PoolManager::Instance().GetFromPool(prefab);
    } else {
        engine::Log::Error("Transformer: no carPrefab");
    }
    car = vehicle;
    DrivableVehicle* drivable = nullptr;
    if (vehicle != nullptr) {
        // Kept off while it is moved and given its stats, so it does not become active at its old
        // place with its old health.
        vehicle->SetActive(false);
        vehicle->transform()->SetPositionAndRotation(robot->position() + CarOffsetInRobotAxes(),
                                                     robot->rotation());
        drivable = vehicle->GetComponent<DrivableVehicle>();
        VehicleStatus* status = StatusOf(*vehicle);
        if (const HitEntity* robotHealth = owner.get(); status != nullptr && robotHealth) {
            // Health is shared and not copied: damage to the vehicle is damage to the robot.
            // ReleaseCar has to break this link.
            status->Health = robotHealth->Health;
            status->Defence.Set(robotHealth->Defence);
            status->Faction = robotHealth->Faction;
        }
        vehicle->SetActive(true);
        if (engine::Rigidbody* body = vehicle->GetComponent<engine::Rigidbody>()) {
            // Read while the robot's body is still dynamic, so the vehicle carries on with the
            // speed the robot had when the animation ended.
            body->SetVelocity(rb ? rb->velocity() : engine::Vector3::zero);
        }
        robot->SetParent(vehicle->transform());
    }

    if (isPlayer) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
            interactions != nullptr && drivable != nullptr) {
            interactions->InstantEnterVehicle(drivable, true);
        }
        if (auto* effects = Game::Character::Effects::EffectManager::Instance()) {
            if (auto* shake = effects->Create<Game::Character::Effects::SprintShake>()) {
                shake->Stop();
            }
        }
    }

    transformating = false;
    SetButtonState(true);
    CharacterSensorSetActive(true);
    if (engine::Rigidbody* body = rb.get()) {
        // From here the robot is carried by its parent, and physics must not move it separately.
        body->SetIsKinematic(true);
    }
    if (isPlayer && controller != nullptr) {
        controller->ExitAnimStart();
    }
}

// The vehicle goes away at the start and the animation plays in its place, so the robot is already
// detached and positioned during the wait.
engine::Routine Transformer::TransformToRobotCorutine(DrivableVehicle* existingCar,
                                                      HitEntity* /*target*/) {
    transformating = true;
    toCar = false;
    SetButtonState(false);
    CharacterSensorSetActive(false);
    if (existingCar != nullptr) {
        Init(TransformerForm::Robot);
        car = existingCar->gameObject();
    }

    if (engine::Rigidbody* body = rb.get()) {
        body->SetIsKinematic(true);
    }
    SetLookIK(false);
    SetModelsForTransformation(animationDirection);

    CC::AnimationController* controller = mainController.get();
    LeaveVehicleForm();
    ResizeShield(false, timeToTransformation);
    if (DebugLog) {
        engine::Log::Info("Начал проигрывать трансформацию");
    }
    // During this wait currentForm is still Car while car is already null. Only transformating
    // keeps Update from treating that as a lost vehicle and cutting the change short.
    co_await engine::WaitForSeconds(timeToTransformation);

    if (DebugLog) {
        engine::Log::Info("Закончил проигрывать трансформацию");
    }
    SettleAsRobot();
    currentForm = TransformerForm::Robot;
    if (isPlayer) {
        SetLookIK(true);
        if (controller != nullptr) {
            controller->ExitAnimEnd();
        }
    }
    SetCollisionConfig();
    transformating = false;
    SetButtonState(true);
    CharacterSensorSetActive(true);
}

// ---------------------------------------------------------------- helpers

engine::Vector3 Transformer::CarOffsetInRobotAxes() const {
    // Turns carOffset by the robot's rotation. With an offset of (0, 1, 2) and the robot facing
    // world +x, the vehicle sits at (2, 1, 0) from it.
    const engine::Transform* robot = transform();
    return robot->right() * carOffset.x + robot->up() * carOffset.y +
           robot->forward() * carOffset.z;
}

void Transformer::PlaceRobotAtCar(const engine::GameObject& vehicle) {
    const engine::Transform* body = vehicle.transform();
    engine::Transform* robot = transform();
    // Reverses the offset used when the vehicle was placed. It is measured in the robot's axes, so
    // the position is set before the rotation changes.
    robot->SetPosition(body->position() - CarOffsetInRobotAxes());
    // Only the heading is kept, so a vehicle on a slope or on its side still gives an upright
    // robot. If its nose points straight up or down, the robot's own heading is used, and if that
    // is vertical too, the rotation stays.
    engine::Vector3 forward = engine::Vector3::ProjectOnPlane(body->forward(), engine::Vector3::up);
    if (forward.sqrMagnitude() < 1e-6f) {
        forward = engine::Vector3::ProjectOnPlane(robot->forward(), engine::Vector3::up);
    }
    if (forward.sqrMagnitude() >= 1e-6f) {
        robot->SetRotation(engine::Quaternion::LookRotation(forward, engine::Vector3::up));
    }
}

void Transformer::ReleaseCar() {
    engine::GameObject* vehicle = car.get();
    car = nullptr;
    if (vehicle == nullptr) {
        return;
    }
    if (VehicleStatus* status = StatusOf(*vehicle)) {
        // The pooled vehicle gets a stat of its own with the old maximum, or 100 if it had none.
        // Otherwise its next user would share health with this robot.
        const float max = status->Health ? status->Health->Max : 100.0f;
        auto fresh = std::make_shared<Game::Character::Stats::CharacterStat>("Health", max, 0.0f);
        fresh->Setup();
        status->Health = std::move(fresh);
    }
    PoolManager::Instance().ReturnToPool(vehicle);
}

// Cleans up after the vehicle was lost or left by another route. No animation plays, and the robot
// is not moved.
void Transformer::LeftCarForm() {
    ReleaseCar();
    SettleAsRobot();
    currentForm = TransformerForm::Robot;
    SetLookIK(true);
    SetButtonState(true);
    CharacterSensorSetActive(true);
}

// Restores everything the two routines switch off or hide. It sets fixed states and toggles
// nothing, so it may be called from any stage of a change.
void Transformer::SettleAsRobot() {
    if (engine::Animator* animator = transformAnimator.get()) {
        animator->SetBool(TransformatingParameter, false);
    }
    SetActive(robotModel.get(), true);
    SetActive(transformationModel.get(), false);
    ShowCollider(false);
    if (engine::Animator* animator = mainAnimator.get()) {
        animator->SetEnabled(true);
    }
    if (engine::Rigidbody* body = rb.get()) {
        body->SetIsKinematic(false);
    }
}

void Transformer::SetModelsForTransformation(float speedMultiplier) {
    SetActive(robotModel.get(), false);
    SetActive(transformationModel.get(), true);
    if (engine::Animator* animator = transformAnimator.get()) {
        animator->SetFloat(SpeedParameter, speedMultiplier);
        animator->SetBool(TransformatingParameter, true);
    }
}

void Transformer::SetLookIK(bool on) {
    if (CC::AnimationController* controller = mainController.get(); isPlayer && controller) {
        controller->useIKLook = on;
    }
}

void Transformer::ShowCollider(bool shown) {
    if (engine::BoxCollider* collider = transformationCollider.get()) {
        // Switches the whole object and not just the component, which is what the activeSelf test
        // in FixedUpdate reads.
        collider->gameObject()->SetActive(shown);
    }
}

/*
 * Takes the player in and out of vehicles and teleports the player. SlowUpdate picks an enterable
 * vehicle nearby as LastDrivableVehicle, which the later steps read. GetIntoVehicle prepares it
 * and sends the body walking, InteractionWithVehicle seats the body, and GetOutFromVehicle,
 * InstantExitVehicle or DieInCar take it out again. Meanwhile Update slides the body to its entry
 * point and LateUpdate blends its bones into the seated pose. The normal exit needs inVehicle set,
 * with MovePlayerToVehicle and the controller's tweakStart both clear.
 */
#include "game/characters/PlayerInteractionsManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/SuperKick.h"
#include "game/characters/Transformer.h"
#include "game/characters/WaterSensor.h"
#include "game/city/MiniMap.h"
#include "game/core/ControlsType.h"
#include "game/input/Controls.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/StatisticsManager.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSetup.h"

#include <algorithm>
#include <cmath>

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Modes = Game::Character::Modes::Modes;
using Game::Character::CameraManager;
namespace CC = Game::Character::CharacterController;

engine::Ptr<PlayerInteractionsManager> PlayerInteractionsManager::instance;

namespace {

void RefreshQwestArrow() {
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) {
        events->RefreshQwestArrow();
    }
}

void SetButtonShown(engine::ui::Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject()->SetActive(shown);
    }
}

void LogSitInCar(const DrivableVehicle& vehicle) {
    InGameLogManager* log = InGameLogManager::InstanceOrNull();
    if (log != nullptr && vehicle.VehicleSpecificPrefab) {
        // The message carries the name of the enum value, so it depends on how that enumerator is
        // spelled.
        log->RegisterNewMessage(MessageType::SitInCar,
                                std::string(engine::EnumName(vehicle.VehicleSpecificPrefab->Name)));
    }
}

// The vehicle's forward speed in m/s, whichever way it goes.
float SpeedMetresPerSecond(DrivableVehicle& vehicle) {
    // Speed() is divided by 3.6 to turn km/h into m/s, and the sign is dropped: both 36 and -36
    // give 10. The drop speeds in GetOutFromVehicle are compared with this result, so they are in
    // m/s too.
    return std::fabs(vehicle.Speed()) / 3.6f;
}

} // namespace

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    // Searches the world only while the handle is empty, which covers a call made before Awake has
    // run. The result can still be null when no such component exists.
    if (!instance) {
        instance = engine::FindObjectOfType<PlayerInteractionsManager>();
    }
    return instance.get();
}

Game::Character::CharacterController::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* manager = PlayerManager::Instance();
    return manager != nullptr ? manager->Player.get() : nullptr;
}

AnimationController* PlayerInteractionsManager::animationController() const {
    PlayerManager* manager = PlayerManager::Instance();
    // The manager's own link comes first; the controller held by the body is the fallback when
    // that link is empty.
    if (manager != nullptr && manager->AnimationController) {
        return manager->AnimationController.get();
    }
    CC::Player* body = Player();
    return body != nullptr ? body->animController.get() : nullptr;
}

void PlayerInteractionsManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("GetIntoVehicle", &PlayerInteractionsManager::GetIntoVehicle);
    table.Add("GetOutFromVehicle", &PlayerInteractionsManager::GetOutFromVehicle);
}

void PlayerInteractionsManager::Awake() {
    // The first instance to register keeps the handle; a later one does not replace it.
    if (!instance) {
        instance = this;
    }
    // The statistics sit below the bodies: they learn of the player's transformer from here.
    StatisticsManager::PlayerTransformer =
        []() -> std::optional<StatisticsManager::TransformerUse> {
        // The lambda captures nothing and asks Instance() on each call, so it can outlive this
        // component without holding a dangling pointer. With no manager, no body or no transformer
        // it answers nullopt.
        const PlayerInteractionsManager* manager = Instance();
        CC::Player* body = manager != nullptr ? manager->Player() : nullptr;
        if (body == nullptr || !body->Transformer) {
            return std::nullopt;
        }
        return StatisticsManager::TransformerUse{
            std::string(engine::EnumName(body->Transformer->TransformerType)),
            body->Transformer->usecounter};
    };
}

void PlayerInteractionsManager::Start() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 0.1f);
    // Keeps the starting value, because SkeletonBlendStep overwrites TweakingTic with the value of
    // the current vehicle.
    defoultTic = TweakingTic;
}

void PlayerInteractionsManager::FixedUpdate() {
    // Empty until Start has built it, so a physics step that comes earlier does nothing.
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void PlayerInteractionsManager::Update() {
    if (MovePlayerToVehicle) {
        MovePlayerToSitPosition();
    }
}

void PlayerInteractionsManager::LateUpdate() {
    AnimationController* controller = animationController();
    // tweakStart is the switch of the seating blend: while it is set the bones are posed by hand
    // once per frame, and SkeletonBlendStep clears it when the time is up.
    if (controller != nullptr && controller->tweakStart) {
        SkeletonBlendStep();
    }
}

void PlayerInteractionsManager::SlowUpdate() {
    // A seated player needs no search, and the buttons set on entry must stay as they are;
    // ChooseNearestVehicle would otherwise switch them at its next pass.
    if (inVehicle) {
        return;
    }
    ChooseNearestVehicle();
    // A body without a transformer has nothing to count.
    if (CC::Player* body = Player(); body != nullptr && body->Transformer) {
        // Counts slow-update passes spent outside a vehicle, not transformations. The statistics
        // read this number through the function set in Awake.
        ++body->Transformer->usecounter;
    }
}

bool PlayerInteractionsManager::InteractionsAllowed() const {
    if (const GameEventManager* events = GameEventManager::InstanceOrNull();
        events != nullptr && events->MassacreTaskActive) {
        return false;
    }
    const PlayerManager* manager = PlayerManager::Instance();
    // With no manager there is no weapon to wait for, so the answer is yes. An active massacre
    // task has already refused above, whatever the weapon does.
    return manager == nullptr || !manager->WeaponIsRecharging();
}

void PlayerInteractionsManager::ChooseNearestVehicle() {
    // Handles of destroyed vehicles go first, because everything below dereferences the entries,
    // front() included, without checking them again.
    std::erase_if(nearestVehicles, [](const engine::Ptr<DrivableVehicle>& v) { return !v; });
    CC::Player* body = Player();
    if (nearestVehicles.empty() || !InteractionsAllowed() || body == nullptr) {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const Vector3 position = body->transform()->position();
    auto distanceTo = [&](DrivableVehicle& vehicle) {
        return Vector3::Distance(vehicle.transform()->position(), position);
    };
    if (nearestVehicles.size() == 1 && nearestVehicles.front()->IsAbleToEnter()) {
        DrivableVehicle& only = *nearestVehicles.front();
        if (distanceTo(only) < distanceForDisableGetIn) {
            // Set before the buttons are switched, since SwitchInOutVehicleButtons takes the icon
            // from LastDrivableVehicle.
            LastDrivableVehicle = &only;
            SwitchInOutVehicleButtons(true, false, false);
        } else {
            nearestVehicles.clear();
            SwitchInOutVehicleButtons(false, false, false);
        }
        return;
    }
    // The body is already walking to a vehicle; choosing another one now would change
    // LastDrivableVehicle under the walk, and the player would be seated in a vehicle other than
    // the one approached.
    if (body->MoveToCar) {
        return;
    }
    // Each one is compared with the first one's distance, not with the best so far.
    const float firstDistance = distanceTo(*nearestVehicles.front());
    std::vector<DrivableVehicle*> far;
    for (const auto& handle : nearestVehicles) {
        DrivableVehicle& vehicle = *handle;
        const float distance = distanceTo(vehicle);
        if (distance >= distanceForDisableGetIn) {
            // Only collected here and erased after the loop, because erasing from the vector
            // inside a range-for would invalidate its iterators. If every vehicle proves too far,
            // the buttons keep their state for this pass, and the next one finds the list empty
            // and hides them.
            far.push_back(&vehicle);
        } else if (distance <= firstDistance && vehicle.IsAbleToEnter()) {
            LastDrivableVehicle = &vehicle;
            SwitchInOutVehicleButtons(true, false, false);
        }
    }
    std::erase_if(nearestVehicles, [&](const engine::Ptr<DrivableVehicle>& v) {
        return std::find(far.begin(), far.end(), v.get()) != far.end();
    });
}

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle* vehicle) {
    if (vehicle == nullptr) {
        return;
    }
    // Keeps each vehicle in the list once. ChooseNearestVehicle has a path of its own for a list
    // of exactly one, which a double entry of the same vehicle would miss.
    const bool listed = std::any_of(
        nearestVehicles.begin(), nearestVehicles.end(),
        [vehicle](const engine::Ptr<DrivableVehicle>& v) { return v.get() == vehicle; });
    if (!listed) {
        nearestVehicles.emplace_back(vehicle);
    }
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle* vehicle) {
    // Listed only when the vehicle reports that the obstacle was added, so RemoveObstacles takes
    // back just what was put there from here.
    if (vehicle != nullptr && vehicle->AddObstacle()) {
        vehiclesWithObstacles.emplace_back(vehicle);
    }
}

void PlayerInteractionsManager::RemoveObstacles() {
    for (const auto& vehicle : vehiclesWithObstacles) {
        // A vehicle may have been destroyed since it was listed; its handle is then empty and
        // there is nothing to take back.
        if (vehicle) {
            vehicle->RemoveObstacle();
        }
    }
    vehiclesWithObstacles.clear();
}

void PlayerInteractionsManager::SetButtons(bool vehicleIn, bool vehicleOut) {
    SetButtonShown(GetInVehicleButton.get(), vehicleIn);
    SetButtonShown(GetOutVehicleButton.get(), vehicleOut);
}

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut,
                                                          bool wait) {
    // A transformed body leaves both buttons and the remembered state untouched, whatever the
    // caller asks for.
    if (CC::Player* body = Player(); body != nullptr && body->IsTransformer) {
        return;
    }
    if (!GetOutVehicleButton || !GetInVehicleButton) {
        engine::Log::Warning("GetOutButton or GetInButton is not set");
        return;
    }
    // Stored even when the switch is delayed: GetInButtonAfterWait reads this field at the end of
    // its wait, so the newest request wins over the one that started the wait.
    currentStateForGetInButton = vehicleIn;
    if (DrivableVehicle* vehicle = LastDrivableVehicle.get()) {
        std::shared_ptr<engine::Sprite> sprite;
        switch (vehicle->GetVehicleType()) {
        case VehicleType::Car:
            sprite = GetInSprites.Car;
            break;
        case VehicleType::Motorbike:
            sprite = GetInSprites.Motorbike;
            break;
        case VehicleType::Bicycle:
            sprite = GetInSprites.Bicycle;
            break;
        case VehicleType::Tank:
            sprite = GetInSprites.Tank;
            break;
        case VehicleType::Copter:
            sprite = GetInSprites.Copter;
            break;
        case VehicleType::Boat:
            sprite = GetInSprites.Boat;
            break;
        case VehicleType::Mech:
            sprite = GetInSprites.Mech;
            break;
        default:
            break;
        }
        // A type without a case, or one whose sprite is not set, leaves the button with the
        // picture it had.
        if (sprite) {
            if (auto* image = GetInVehicleButton->GetComponent<engine::ui::Image>()) {
                image->SetSprite(sprite);
            }
        }
    }
    // While outFromCar is set even an immediate request is delayed. After an exit the slow update
    // soon asks for its own buttons, and without this the enter button could come back before the
    // waiting time is over.
    if (!wait && !outFromCar) {
        SetButtons(vehicleIn, vehicleOut);
        return;
    }
    // Each delayed switch runs its own pair of waits; none replaces an earlier one.
    StartRoutine(GetInButtonAfterWait(waitingTimeForVehicleButtons));
    StartRoutine(GetOutButtonAfterWait(waitingTimeForVehicleButtons, vehicleOut));
}

engine::Routine PlayerInteractionsManager::GetInButtonAfterWait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Shows the state as it is now, not as it was when the wait began. If an exit asked for true
    // and the slow update then stored false because no vehicle was near, the button ends up
    // hidden.
    SetButtonShown(GetInVehicleButton.get(), currentStateForGetInButton);
}

engine::Routine PlayerInteractionsManager::GetOutButtonAfterWait(float seconds, bool shown) {
    co_await engine::WaitForSeconds(seconds);
    // Unlike the enter button, this one uses the value captured when the wait started.
    SetButtonShown(GetOutVehicleButton.get(), shown);
    // Ends the period in which every switch is delayed; from here on ChooseNearestVehicle changes
    // the buttons at once.
    outFromCar = false;
}

void PlayerInteractionsManager::ResetGetInOutButtons() {
    // Only buttons and flags are reset here. The body, its skeleton and the vehicle are not moved
    // or detached, so a caller that needs this must do so itself.
    SwitchInOutVehicleButtons(true, false, true);
    outFromCar = true;
    inVehicle = false;
    sitInVehicle = false;
}

void PlayerInteractionsManager::GetIntoVehicle() {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    AnimationController* controller = animationController();
    CC::Player* body = Player();
    // One refusal for each state in which a start would collide with something: a blend or slide
    // still running, a player already seated, a vehicle that cannot be entered, a kick, a body in
    // the air or one that is disabled. All are tested before the vehicle is touched.
    if (vehicle == nullptr || body == nullptr || controller == nullptr || controller->tweakStart ||
        inVehicle || MovePlayerToVehicle || !vehicle->IsAbleToEnter() ||
        Game::Character::SuperKick::isInKickState || !controller->AnimOnGround ||
        !body->isActiveAndEnabled()) {
        return;
    }
    // Sends the body to an entry point rather than seating it; InteractionWithVehicle does the
    // seating. The index is checked against the list, so a vehicle with fewer points gives a null
    // target instead of a read past the end.
    auto walkTo = [&](std::size_t enterPoint) {
        const auto& points = vehicle->VehiclePoints.EnterFromPositions;
        body->CarToMove = enterPoint < points.size() ? points[enterPoint] : nullptr;
        body->MoveToCar = true;
        body->MoveToCarTimer = 0.0f;
        skeletonOfCharacter = body->GetMetarig();
        // The time in seconds that SkeletonBlendStep may spend on the seating blend once it
        // starts.
        tweakTimeOut = 3.0f;
        // The obstacle stands only for the walk: InteractionWithVehicle removes it before seating
        // the body.
        AddObstacle(vehicle);
    };
    engine::Rigidbody* rigidbody = vehicle->MainRigidbody();
    Transform* bike = vehicle->transform();
    switch (vehicle->GetVehicleType()) {
    case VehicleType::Car:
        walkTo(0);
        break;
    case VehicleType::Motorbike: {
        // The dot product is the cosine of the lean, so 0.2 or less means about 78 degrees or more
        // from upright, a bike lying on its side. It is raised by one unit before it is turned up.
        if (Vector3::Dot(bike->up(), Vector3::up) <= 0.2f) {
            bike->SetPosition(bike->position() + Vector3::up);
        }
        for (SimpleWheelController* wheel :
             vehicle->GetComponentsInChildren<SimpleWheelController>()) {
            wheel->ResetWheelCollider();
        }
        // Looking along its own forward with the default up removes the roll but keeps heading and
        // pitch.
        bike->SetRotation(Quaternion::LookRotation(bike->forward()));
        if (rigidbody != nullptr) {
            // Added to the constraints already set rather than replacing them. The freeze keeps
            // the bike from rolling over while the rider approaches; the jump at speed in
            // GetOutFromVehicle clears all constraints again.
            rigidbody->SetConstraints(rigidbody->constraints() |
                                      engine::RigidbodyConstraints::FreezeRotationZ);
            rigidbody->SetVelocity(Vector3::zero);
        }
        // Point 0 serves the left side and point 1 the right. MovePlayerToSitPosition chooses by
        // the same rule, so the walk and the slide aim at the same side.
        walkTo(vehicle->PointOnTheLeft(body->transform()->position()) ? 0 : 1);
        break;
    }
    case VehicleType::Bicycle: {
        Vector3 euler = bike->eulerAngles();
        // Zeroing the roll alone stands the bicycle upright and leaves its heading and pitch.
        euler.z = 0.0f;
        bike->SetRotation(Quaternion::Euler(euler));
        if (rigidbody != nullptr) {
            rigidbody->SetConstraints(rigidbody->constraints() |
                                      engine::RigidbodyConstraints::FreezeRotationZ);
        }
        walkTo(0);
        break;
    }
    case VehicleType::Tank:
    case VehicleType::Mech:
        // There is no walk and no visible rider for these two: the model is hidden and the player
        // is seated at once. GetOutFromVehicle shows the model again.
        if (body->rootModel) {
            body->rootModel->SetActive(false);
        }
        InteractionWithVehicle();
        break;
    case VehicleType::Copter: {
        // Checked before the helicopter is levelled, so one standing in water is left exactly as
        // it was.
        if (vehicle->WaterSensor && vehicle->WaterSensor->InWater()) {
            return;
        }
        Vector3 euler = bike->eulerAngles();
        euler.z = 0.0f;
        bike->SetRotation(Quaternion::Euler(euler));
        walkTo(0);
        break;
    }
    default:
        break;
    }
}

void PlayerInteractionsManager::SwitchRadio(const DrivableVehicle& vehicle, bool on) {
    // A vehicle without a specific prefab counts as having no radio, and no event is sent for it.
    if (vehicle.VehicleSpecificPrefab && vehicle.VehicleSpecificPrefab->HasRadio) {
        RadioSwitchEvent(on);
    }
}

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    return LastDrivableVehicle && LastDrivableVehicle->IsAbleToEnter();
}

void PlayerInteractionsManager::InteractionWithVehicle() {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    CC::Player* body = Player();
    // Asked again although GetIntoVehicle has its own checks: the body may have walked for a
    // while, and a task or a reload may have begun since.
    if (!InteractionsAllowed() || vehicle == nullptr || body == nullptr) {
        return;
    }
    RemoveObstacles();
    DummyDriver* rider = vehicle->GetComponentInChildren<DummyDriver>();
    // True only when a living driver is in the seat at this moment, so it is worked out before
    // Drive hands the vehicle to the player. The value also selects the entry point in
    // MovePlayerToSitPosition.
    forceEnter = rider != nullptr && !rider->DriverDead && rider->HaveDriver();
    SwitchRadio(*vehicle, true);
    // Starts the slide in Update and, until the body arrives, makes IsPossibleGetOut refuse an
    // exit.
    MovePlayerToVehicle = true;
    vehicle->Drive(body);
    skeletonOfCharacter = body->GetMetarig();
    characterHips = body->GetHips();
    // Needs Drive to have run, because the seated skeleton is looked up through the vehicle's
    // controller first.
    driverHips = GetDriverHips(vehicle);
    // Under the vehicle the body moves along with it, and InstantExitVehicle can find the vehicle
    // again by walking up the parents.
    body->transform()->SetParent(vehicle->transform());
    body->GetInOutVehicle(true, forceEnter, vehicle, false);
    if (vehicle->controller) {
        vehicle->controller->Animate(vehicle);
    }
    const bool takenFromRider = rider != nullptr && dynamic_cast<DrivableMotorcycle*>(vehicle);
    // The animation length is passed only for a motorcycle that has a rider component; in every
    // other case the length is zero.
    body->ProceedDriverStatus(vehicle, true, takenFromRider ? GetInMotorcycleAnimationLength : 0);
    ClearNearestVehicle();
    // The exit button appears only after the wait, while the enter state is stored as false right
    // away.
    SwitchInOutVehicleButtons(false, true, true);
    if (rider != nullptr) {
        rider->InitOutOfVehicle(forceEnter, body, IsReplaceOnRagdollAfterAnimation());
    }
    LogSitInCar(*vehicle);
    if (MiniMap* map = MiniMap::Instance()) {
        map->Target = vehicle->gameObject();
    }
    // From here the slow update stops choosing vehicles and GetIntoVehicle refuses to start.
    inVehicle = true;
    RefreshQwestArrow();
}

void PlayerInteractionsManager::MovePlayerToSitPosition() {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    CC::Player* body = Player();
    if (vehicle == nullptr || body == nullptr) {
        MovePlayerToVehicle = false;
        return;
    }
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    std::size_t index = 0;
    Transform* bodyTransform = body->transform();
    if (vehicle->GetVehicleType() == VehicleType::Motorbike) {
        index = vehicle->PointOnTheLeft(bodyTransform->position()) ? 0 : 1;
    } else if (forceEnter) {
        // A vehicle taken from its living driver is entered at point 3, but a motorbike keeps to
        // its two sides even then.
        index = 3;
    }
    // Falls back to point 0 when the chosen one is absent: with two points and a forced entry,
    // index 3 becomes 0. If that is missing too, the slide ends, because otherwise
    // MovePlayerToVehicle would block the exit for good.
    if (index >= points.size() || !points[index]) {
        index = 0;
    }
    if (points.empty() || !points[index]) {
        MovePlayerToVehicle = false;
        return;
    }
    const Transform* target = points[index].get();
    const float frame = engine::Time::deltaTime();
    bodyTransform->SetPosition(Vector3::Lerp(bodyTransform->position(), target->position(),
                                             frame * MovePlayerToVehicleSpeed));
    bodyTransform->SetRotation(Quaternion::Slerp(bodyTransform->rotation(), target->rotation(),
                                                 RotatePlayerToVehicleSpeed));
    // The limit is a squared distance, so 0.1 means roughly 0.32 units. A Lerp by a fraction of
    // the remaining way only creeps towards its target, so the last bit is closed by setting the
    // exact pose.
    if (Vector3::SqrMagnitude(bodyTransform->position() - target->position()) < 0.1f) {
        MovePlayerToVehicle = false;
        bodyTransform->SetPositionAndRotation(target->position(), target->rotation());
        if (body->agent) {
            // A navigation agent still enabled would go on steering the body and pull it off the
            // point.
            body->agent->SetEnabled(false);
        }
    }
}

void PlayerInteractionsManager::SkeletonBlendStep() {
    AnimationController* controller = animationController();
    CC::Player* body = Player();
    if (controller == nullptr || body == nullptr) {
        return;
    }
    if (controller->MainAnimator) {
        // The animator would write its own pose over the bones that are set by hand below.
        controller->MainAnimator->SetEnabled(false);
    }
    // Counts up to tweakTimeOut and then ends the blend. With 3 seconds set by GetIntoVehicle, the
    // first frame that finds the timer above 3 clears tweakStart and zeroes the timer for the next
    // entry, yet still applies one last pose.
    if (tweakTimer <= tweakTimeOut) {
        tweakTimer += engine::Time::deltaTime();
    } else {
        controller->tweakStart = false;
        tweakTimer = 0.0f;
    }
    if (const DrivableVehicle* vehicle = LastDrivableVehicle.get()) {
        TweakingTic = vehicle->ToSitPositionLerpTic;
    }
    MoveCharacterToSitPosition(characterHips.get(), driverHips.get(), TweakingTic);
    // Runs after the hips have been placed: the first call moves them to the seat, this one turns
    // the bones below them.
    TweakingSkeleton(characterHips.get(), driverHips.get(), TweakingTic);
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(Transform* character, Transform* sample,
                                                           float tic) {
    CC::Player* body = Player();
    if ((body != nullptr && body->IsTransformer) || character == nullptr || sample == nullptr) {
        return;
    }
    // The hips hang beside the sample hips from now on, so they follow the vehicle's skeleton and
    // no longer the player's. ResetCharacterHipsParent undoes this, and each exit has to call it.
    character->SetParent(sample->parent());
    if (tic >= 1.0f) {
        character->SetPositionAndRotation(sample->position(), sample->rotation());
    } else {
        // Each call covers the share tic of what remains, not of the whole way. With 0.2 and a gap
        // of 1 the gap becomes 0.8, then 0.64, so the motion slows as it nears the seat; 1 or more
        // lands at once.
        character->SetPositionAndRotation(
            Vector3::Lerp(character->position(), sample->position(), tic),
            Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
    }
}

void PlayerInteractionsManager::TweakingSkeleton(Transform* character, Transform* sample,
                                                 float tic) {
    if (character == nullptr || sample == nullptr) {
        return;
    }
    // Only rotations are copied, so the character keeps its own bone lengths even if the sample
    // skeleton has other proportions.
    character->SetRotation(tic >= 1.0f
                               ? sample->rotation()
                               : Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
    for (int i = 0; i < character->childCount(); ++i) {
        Transform* child = character->GetChild(i);
        // Bones are paired by name among the sample's children. A bone without a partner is left
        // alone with everything below it, so extra bones on either side do no harm to the rest.
        if (Transform* match = sample->Find(child->name())) {
            TweakingSkeleton(child, match, tic);
        }
    }
    const DrivableVehicle* vehicle = LastDrivableVehicle.get();
    const VehicleType type = vehicle != nullptr ? vehicle->GetVehicleType() : VehicleType::None;
    if (type != VehicleType::Bicycle && type != VehicleType::Motorbike) {
        sitInVehicle = true;
    }
}

Transform* PlayerInteractionsManager::GetDriverHips(DrivableVehicle* vehicle) {
    if (vehicle == nullptr) {
        return nullptr;
    }
    Transform* skeleton = nullptr;
    // A bike carries its skeleton itself. The others keep it in their vehicle-specific part, where
    // the one attached to the controller is preferred to the prefab.
    if (auto* bike = dynamic_cast<DrivableBike*>(vehicle)) {
        skeleton = bike->metarig.get();
    } else {
        const VehicleSpecific* specific = nullptr;
        if (vehicle->controller && vehicle->controller->VehicleSpecific) {
            specific = vehicle->controller->VehicleSpecific.get();
        } else {
            specific = vehicle->VehicleSpecificPrefab.get();
        }
        if (Transform* root = specific != nullptr ? specific->PlayerSkeleton() : nullptr) {
            // The skeleton given may be the metarig itself or an object that contains it; both are
            // accepted.
            skeleton = root->name() == "metarig" ? root : root->Find("metarig");
        }
    }
    // Remembered as a side effect, even when it is null: SwitchSkeletons uses it to find the place
    // of the player's skeleton in the vehicle.
    skeletonInVehicle = skeleton;
    return skeleton != nullptr ? skeleton->Find("hips") : nullptr;
}

void PlayerInteractionsManager::ResetCharacterHipsParent() {
    // Gives the hips back to the player's own skeleton. Without it they would stay in the vehicle
    // when the body is detached, and the model would be torn from its bones.
    if (characterHips && skeletonOfCharacter) {
        characterHips->SetParent(skeletonOfCharacter.get());
    }
}

void PlayerInteractionsManager::StopTweakingSkeleton() {
    if (AnimationController* controller = animationController()) {
        controller->tweakStart = false;
    }
}

void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
    CC::Player* body = Player();
    if (!skeletonOfCharacter || body == nullptr) {
        return;
    }
    // Switching on moves the whole skeleton next to the vehicle's and rebinds the bike's animator;
    // switching off brings it back under the root model and rebinds the player's.
    if (on) {
        if (skeletonInVehicle) {
            skeletonOfCharacter->SetParent(skeletonInVehicle->parent());
        }
        if (isAnimatorRebind) {
            if (auto* bike = dynamic_cast<DrivableBike*>(LastDrivableVehicle.get());
                bike != nullptr && bike->animator() != nullptr) {
                bike->animator()->Rebind();
            }
        }
        return;
    }
    if (body->rootModel) {
        skeletonOfCharacter->SetParent(body->rootModel->transform());
    }
    if (isAnimatorRebind) {
        // An animator finds its bones through the hierarchy, so it has to bind again after the
        // skeleton has changed its parent.
        if (AnimationController* controller = animationController();
            controller != nullptr && controller->MainAnimator) {
            controller->MainAnimator->Rebind();
        }
    }
    // Local values count from the parent, so they are zeroed only after the skeleton is back under
    // the root model.
    skeletonOfCharacter->SetLocalPosition(Vector3::zero);
    skeletonOfCharacter->SetLocalRotation(Quaternion::identity);
}

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    const AnimationController* controller = animationController();
    // Leaving is refused during the blend and during the slide, when the body is still on its way
    // to the seat. DieInCar clears both states to get past this.
    return LastDrivableVehicle && (controller == nullptr || !controller->tweakStart) && inVehicle &&
           !MovePlayerToVehicle;
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    return LastDrivableVehicle && LastDrivableVehicle->GetVehicleType() == VehicleType::Motorbike;
}

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    // The presence of a controller decides, not LastDrivableVehicle alone, because that handle may
    // just as well name a vehicle the player is only standing near.
    return LastDrivableVehicle && LastDrivableVehicle->controller;
}

void PlayerInteractionsManager::ResetCamera(bool toBody) {
    CameraManager* camera = CameraManager::Instance();
    if (camera == nullptr) {
        return;
    }
    camera->ResetCameraMode();
    if (auto* mode = camera->GetCurrentCameraMode()) {
        mode->SetCameraConfigMode("Default");
    }
    // The mode is reset in any case; the target moves to the body only on request.
    // GetOutFromVehicle does not request it for a ragdoll exit, so the camera keeps its target
    // there.
    if (CC::Player* body = Player(); toBody && body != nullptr) {
        camera->SetCameraTarget(body->transform());
    }
}

void PlayerInteractionsManager::ResetMiniMapTarget() {
    MiniMap* map = MiniMap::Instance();
    CC::Player* body = Player();
    if (map != nullptr && body != nullptr) {
        map->Target = body->gameObject();
    }
}

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    if (!IsPossibleGetOut()) {
        return;
    }
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    CC::Player* body = Player();
    if (body == nullptr) {
        return;
    }
    Transform* bodyTransform = body->transform();
    // Deep water overrides the vehicle type and the speed: there is no jump, and the model is
    // shown in case a tank or mech had hidden it.
    if (vehicle->DeepInWater) {
        bodyTransform->SetParent(nullptr);
        ResetCharacterHipsParent();
        if (body->rootModel) {
            body->rootModel->SetActive(true);
        }
        body->GetInOutVehicle(false, false, vehicle, true);
        body->ResetRotation();
    } else {
        const float speed = SpeedMetresPerSecond(*vehicle);
        switch (vehicle->GetVehicleType()) {
        case VehicleType::Car: {
            // Also true without a controller, since nothing can then confirm that the exit is
            // free.
            const bool crash = !vehicle->controller || !vehicle->controller->EnabledToExit();
            // Both are needed for a jump: enough speed and an exit animation. A fast car without
            // the animation is stopped and left by the normal way, like a slow one.
            if (speed >= DropFromSpeedCar && vehicle->HasExitAnimation()) {
                ResetCharacterHipsParent();
                body->JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false,
                                         false, vehicle);
            } else {
                if (vehicle->controller) {
                    vehicle->controller->StopVehicle(true);
                }
                ResetCharacterHipsParent();
                body->GetInOutVehicle(false, false, vehicle, crash);
                body->ResetRotation();
            }
            break;
        }
        case VehicleType::Motorbike:
            // A ragdoll exit takes the other branch even at full speed, because the body is to
            // fall and not to play a jump.
            if (speed >= DropFromSpeedMoto && !isRaggdol) {
                bodyTransform->SetParent(nullptr);
                ResetCharacterHipsParent();
                body->ResetRotation();
                body->JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght,
                                         speed >= DropFromSpeedFastMoto, true, false, false,
                                         vehicle);
                if (engine::Rigidbody* rigidbody = vehicle->MainRigidbody()) {
                    // Lifts the roll freeze set on entry, so that the riderless bike can topple.
                    rigidbody->SetConstraints(engine::RigidbodyConstraints::None);
                }
            } else {
                ResetCharacterHipsParent();
                body->ResetRotation();
                vehicle->StopVehicle();
                body->GetInOutVehicle(false, false, vehicle, isRaggdol);
            }
            break;
        case VehicleType::Bicycle:
            ResetCharacterHipsParent();
            SwitchSkeletons(false, true);
            body->GetInOutVehicle(false, false, vehicle, false);
            break;
        case VehicleType::Tank:
        case VehicleType::Mech:
            ResetCharacterHipsParent();
            if (body->rootModel) {
                body->rootModel->SetActive(true);
            }
            body->GetInOutVehicle(false, false, vehicle, false);
            break;
        case VehicleType::Copter: {
            ResetCharacterHipsParent();
            const auto* helicopter = dynamic_cast<const DrivableHelicopter*>(vehicle);
            // On the ground the player steps out; in the air the same button becomes a jump. A
            // copter that is not a DrivableHelicopter cannot report its height and is treated as
            // grounded.
            if (helicopter == nullptr || helicopter->IsGrounded()) {
                body->GetInOutVehicle(false, false, vehicle, false);
            } else {
                body->JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false,
                                         true, true, vehicle);
            }
            break;
        }
        default:
            break;
        }
    }
    // The steps from here are shared by all types and run after the body has left, whether it
    // stepped out, jumped or was in water.
    SwitchRadio(*vehicle, false);
    ResetCamera(!isRaggdol);
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    ResetMiniMapTarget();
    vehicle->GetOut();
    body->ProceedDriverStatus(vehicle, false, 0.0f);
    // Asked after the vehicle has released its driver, so the enter button is offered again only
    // if the vehicle can really be taken once more.
    if (vehicle->IsAbleToEnter()) {
        SwitchInOutVehicleButtons(true, false, true);
    }
    // If no delayed switch was started above, the next request from the slow update sees this
    // flag, waits as well and then clears it.
    outFromCar = true;
    inVehicle = false;
    RefreshQwestArrow();
    sitInVehicle = false;
}

void PlayerInteractionsManager::InstantExitVehicle() {
    CC::Player* body = Player();
    // A body with no parent sits in nothing, so clearing the flags is enough.
    if (body == nullptr || body->transform()->parent() == nullptr) {
        inVehicle = false;
        sitInVehicle = false;
        return;
    }
    // The parent chain tells which vehicle really holds the body, so it is read before the body is
    // detached; LastDrivableVehicle is only the fallback. Unlike GetOutFromVehicle, this exit does
    // not consult IsPossibleGetOut and works in the middle of a blend or slide.
    DrivableVehicle* vehicle =
        body->transform()->parent()->gameObject()->GetComponentInParent<DrivableVehicle>();
    if (vehicle == nullptr) {
        vehicle = LastDrivableVehicle.get();
    }
    LastDrivableVehicle = vehicle;
    if (vehicle != nullptr && vehicle->controller) {
        vehicle->controller->StopVehicle(true);
    }
    ResetCharacterHipsParent();
    body->transform()->SetParent(nullptr);
    SwitchSkeletons(false, true);
    if (vehicle != nullptr) {
        body->GetInOutVehicle(false, false, vehicle, false);
    }
    body->ResetRotation();
    if (vehicle != nullptr) {
        SwitchRadio(*vehicle, false);
    }
    if (CameraManager* camera = CameraManager::Instance()) {
        // Goes back to the mode the camera manager starts with, rather than resetting the current
        // one as the normal exit does.
        camera->SetMode(camera->ActivateModeOnStart.get(), false);
        camera->SetCameraTarget(body->transform());
    }
    Controls::SetControlsByType(ControlsType::Character);
    ResetMiniMapTarget();
    if (vehicle != nullptr) {
        vehicle->GetOut();
        body->ProceedDriverStatus(vehicle, false, 0.0f);
    }
    outFromCar = true;
    inVehicle = false;
    RefreshQwestArrow();
    sitInVehicle = false;
}

void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer) {
    CC::Player* body = Player();
    if (vehicle == nullptr || body == nullptr) {
        return;
    }
    LastDrivableVehicle = vehicle;
    SwitchRadio(*vehicle, true);
    // The seat is in the model piece the controller takes.
    vehicle->Drive(body);
    skeletonOfCharacter = body->GetMetarig();
    characterHips = body->GetHips();
    // A transformer keeps its hips and its parent: it is not placed on a seat, and no slide is
    // started for it.
    if (!isTransformer) {
        driverHips = GetDriverHips(vehicle);
        body->transform()->SetParent(vehicle->transform());
        // A tic of 1 puts the hips on the seat in this very call, so no blend has to run first.
        MoveCharacterToSitPosition(characterHips.get(), driverHips.get(), 1.0f);
        // The hips are in place, but the body itself is still where it was; Update brings it to
        // the entry point.
        MovePlayerToVehicle = true;
    }
    body->GetInOutVehicle(true, forceEnter, vehicle, false);
    body->ProceedDriverStatus(vehicle, true, 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    LogSitInCar(*vehicle);
    if (MiniMap* map = MiniMap::Instance()) {
        map->Target = vehicle->GetMiniMapIconTarget();
    }
    inVehicle = true;
    RefreshQwestArrow();
}

void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) {
        return;
    }
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
        // Set before OnPlayerDie is called, so that the flag is already there while the death is
        // handled.
        dieManager->dieInCar = true;
        dieManager->OnPlayerDie();
    }
    if (CameraManager* camera = CameraManager::Instance()) {
        camera->SetMode(Modes::Type::Dead, false);
    }
    // This and the stopped blend come before GetOutFromVehicle, which refuses to act while either
    // is under way. A player killed during the entry could not be taken out otherwise.
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    CC::Player* body = Player();
    if (body == nullptr) {
        return;
    }
    if (body->IsTransformer) {
        InstantExitVehicle();
        return;
    }
    // Fetched before the exit, because the vehicle's type still decides below how the dead body
    // leaves it.
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    GetOutFromVehicle(false);
    // inVehicle is cleared only by an exit that went through, so finding it still set means the
    // normal one was refused.
    if (vehicle == nullptr || inVehicle) {
        // No vehicle to leave by its door: out at once, so that the dead body is not left
        // seated.
        InstantExitVehicle();
        return;
    }
    switch (vehicle->GetVehicleType()) {
    case VehicleType::Car:
        ResetCharacterHipsParent();
        // Replaces a jump-out the get-out may have started from a fast car: one jump, the
        // dead one.
        body->JumpOutFromVehicle(false,
                                 vehicle->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0.0f,
                                 true, false, false, false, vehicle);
        break;
    case VehicleType::Motorbike:
    case VehicleType::Copter:
        body->transform()->SetParent(nullptr);
        ResetCharacterHipsParent();
        // The normal exit leaves a standing body; here it is swapped for a ragdoll, after its hips
        // have been taken back from the vehicle.
        body->ReplaceOnRagdoll(false, false);
        break;
    case VehicleType::Bicycle:
        SwitchSkeletons(false, true);
        body->ReplaceOnRagdoll(false, false);
        break;
    default:
        break;
    }
}

Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
    // Three sources in order: the vehicle being driven, the hips of an active ragdoll, then the
    // body. A ragdoll moves by physics apart from the body's own transform, which would give a
    // stale place.
    if (IsDrivingAVehicle()) {
        return LastDrivableVehicle->transform()->position();
    }
    CC::Player* body = Player();
    if (body == nullptr) {
        return Vector3::zero;
    }
    if (const engine::GameObject* ragdoll = body->CurrentRagdoll();
        ragdoll != nullptr && ragdoll->activeInHierarchy()) {
        if (const Transform* hips = body->GetRagdollHips()) {
            return hips->position();
        }
    }
    return body->transform()->position();
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const Vector3& position,
                                                         const Quaternion& rotation) {
    if (Player() == nullptr) {
        return false;
    }
    // A new request replaces a running one; two of them would keep pulling the player between
    // their two points.
    if (m_TeleportCoroutine.valid()) {
        StopRoutine(m_TeleportCoroutine);
    }
    m_TeleportCoroutine = StartRoutine(PlayerToPosition(position, rotation));
    // True means the teleport has started, not that the player has arrived: a ragdoll may delay
    // it, and the point may fail to hold.
    return true;
}

// Both arguments are taken by value because the routine outlives the call that started it;
// references to the caller's objects could dangle after the first wait.
engine::Routine PlayerInteractionsManager::PlayerToPosition(Vector3 position, Quaternion rotation) {
    while (true) {
        CC::Player* body = Player();
        if (body == nullptr) {
            co_return;
        }
        const engine::GameObject* ragdoll = body->CurrentRagdoll();
        if (ragdoll == nullptr || !ragdoll->activeInHierarchy()) {
            break;
        }
        // A body replaced by an active ragdoll is not moved until it is back, which is checked
        // four times a second. It is fetched anew each round, since it may vanish during the wait.
        co_await engine::WaitForSeconds(0.25f);
    }
    // Looks up what to move each time, because the player may enter or leave a vehicle between
    // frames. Someone seated is moved together with the vehicle; moving the body alone would pull
    // it out of the seat.
    auto target = [this]() -> Transform* {
        CC::Player* body = Player();
        if (body == nullptr) {
            return nullptr;
        }
        Transform* moved = body->transform();
        if (moved->parent() != nullptr) {
            if (auto* vehicle =
                    moved->parent()->gameObject()->GetComponentInParent<DrivableVehicle>()) {
                moved = vehicle->transform();
            }
        }
        return moved;
    };
    if (Transform* moved = target()) {
        moved->SetPositionAndRotation(position, rotation);
    }
    // Something may push the object back (its physics, a follower); put it there again for a
    // while, and give up rather than fight for ever.
    for (int frame = 0; frame < TeleportMaxFrames; ++frame) {
        co_await engine::WaitForNextFrame();
        Transform* moved = target();
        // Within 5 units counts as arrived, which leaves room for settling on the ground. An
        // object pushed 12 units away is put back and tested again in the next frame, up to
        // TeleportMaxFrames times.
        if (moved == nullptr || Vector3::Distance(moved->position(), position) <= 5.0f) {
            // The handle is emptied when the routine finishes, so that a later request does not
            // try to stop one that has already ended.
            m_TeleportCoroutine = {};
            co_return;
        }
        moved->SetPositionAndRotation(position, rotation);
    }
    engine::Log::Warning("PlayerInteractionsManager: the teleport point could not be kept");
    m_TeleportCoroutine = {};
}

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/core/SlowUpdateProc.h"

#include <memory>
#include <optional>
#include <vector>

class DrivableVehicle;

namespace engine {
class GameObject;
class Sprite;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
}

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
} // namespace Game::Character::CharacterController

// The get-in button's icon for each vehicle kind.
struct SpritesForGetInButton {
    std::shared_ptr<engine::Sprite> Car;
    std::shared_ptr<engine::Sprite> Motorbike;
    std::shared_ptr<engine::Sprite> Bicycle;
    std::shared_ptr<engine::Sprite> Tank;
    std::shared_ptr<engine::Sprite> Copter;
    std::shared_ptr<engine::Sprite> Mech;
    std::shared_ptr<engine::Sprite> Boat;
};

// Gets the player into and out of vehicles. Every 0.1 s on foot it offers the nearest
// enterable vehicle with the get-in button; pressing it walks the body to the door, seats it
// and drives the vehicle. It takes the body out again (normally, jumping out of a fast
// vehicle, on death or at once), blends the skeleton onto the driver pose, and teleports the
// player or the vehicle driven.
class PlayerInteractionsManager : public engine::Component {
public:
    // Speeds in m/s (the vehicle's Speed() in km/h divided by 3.6).
    static constexpr float DropFromSpeedCar = 15.0f;
    static constexpr float DropFromSpeedMoto = 7.0f;
    static constexpr float DropFromSpeedFastMoto = 20.0f;
    static constexpr float waitingTimeForVehicleButtons = 5.0f;
    static constexpr float distanceForDisableGetIn = 6.0f;
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
    static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr float GetInMotorcycleAnimationLength = 2.0f;
    // Frames the teleport keeps putting the object back before it gives up.
    static constexpr int TeleportMaxFrames = 60;

    // The stored manager; when none is stored, the scene is searched.
    [[nodiscard]] static PlayerInteractionsManager* Instance();
    // The current body, from PlayerManager.
    [[nodiscard]] Game::Character::CharacterController::Player* Player() const;
    [[nodiscard]] Game::Character::CharacterController::AnimationController*
    animationController() const;

    // The buttons' handlers by name: "GetIntoVehicle", "GetOutFromVehicle" (with false).
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    // False while a massacre task runs or the current weapon is recharging.
    [[nodiscard]] bool InteractionsAllowed() const;
    void NewNearestVehicle(DrivableVehicle* vehicle);
    void AddObstacle(DrivableVehicle* vehicle);
    void RemoveObstacles();
    // The get-in button.
    void GetIntoVehicle();
    [[nodiscard]] bool IsAbleToInteractWithVehicle() const;
    // Seats the player in LastDrivableVehicle (the body reached the door or timed out).
    void InteractionWithVehicle();
    void GetOutFromVehicle(bool isRaggdol);
    void InstantExitVehicle();
    void InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer);
    // The player died while in a vehicle.
    void DieInCar();
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    void ResetGetInOutButtons();
    void SwitchSkeletons(bool on, bool isAnimatorRebind);
    void MoveCharacterToSitPosition(engine::Transform* character, engine::Transform* sample,
                                    float tic);
    void TweakingSkeleton(engine::Transform* character, engine::Transform* sample, float tic);
    void ResetCharacterHipsParent();
    void StopTweakingSkeleton();
    [[nodiscard]] bool IsPossibleGetOut() const;
    [[nodiscard]] bool IsReplaceOnRagdollAfterAnimation() const;
    [[nodiscard]] bool IsDrivingAVehicle() const;
    [[nodiscard]] engine::Vector3 GetPlayerPosition() const;
    bool TeleportPlayerToPosition(const engine::Vector3& position,
                                  const engine::Quaternion& rotation);
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    engine::Transform* GetDriverHips(DrivableVehicle* vehicle);

    [[nodiscard]] engine::Transform* SkeletonOfCharacter() const {
        return skeletonOfCharacter.get();
    }
    [[nodiscard]] engine::Transform* CharacterHips() const { return characterHips.get(); }
    [[nodiscard]] engine::Transform* SkeletonInVehicle() const { return skeletonInVehicle.get(); }
    [[nodiscard]] engine::Transform* DriverHips() const { return driverHips.get(); }
    [[nodiscard]] const std::vector<engine::Ptr<DrivableVehicle>>& NearestVehicles() const {
        return nearestVehicles;
    }

    engine::Ptr<DrivableVehicle> LastDrivableVehicle;
    float MovePlayerToVehicleSpeed = 10.0f;
    float RotatePlayerToVehicleSpeed = 1.0f;
    bool MovePlayerToVehicle = false;
    engine::Ptr<engine::ui::Button> GetInVehicleButton;
    SpritesForGetInButton GetInSprites;
    engine::Ptr<engine::ui::Button> GetOutVehicleButton;
    engine::Ptr<engine::ui::Button> GetInMetroButton;
    float TweakingTic = 0.2f;
    float defoultTic = 0.2f;
    float tweakTimer = 0.0f;
    float tweakTimeOut = 3.0f;
    bool forceEnter = false;
    bool outFromCar = false;
    bool currentStateForGetInButton = false;
    bool inVehicle = false;
    // The skeleton has reached the seated pose.
    bool sitInVehicle = false;
    engine::Ptr<engine::GameObject> WaitingPanel;
    // Raised with true on getting into a vehicle with a radio (before it is driven) and with
    // false on leaving one (once the body is out); the radio listens.
    engine::Delegate<void(bool on)> RadioSwitchEvent;

private:
    void SlowUpdate();
    void SwitchRadio(const DrivableVehicle& vehicle, bool on);
    void ChooseNearestVehicle();
    void MovePlayerToSitPosition();
    void SkeletonBlendStep();
    void SetButtons(bool vehicleIn, bool vehicleOut);
    void ResetCamera(bool toBody);
    void ResetMiniMapTarget();
    engine::Routine GetInButtonAfterWait(float seconds);
    engine::Routine GetOutButtonAfterWait(float seconds, bool shown);
    engine::Routine PlayerToPosition(engine::Vector3 position, engine::Quaternion rotation);

    static engine::Ptr<PlayerInteractionsManager> instance;

    engine::Ptr<engine::Transform> skeletonOfCharacter;
    engine::Ptr<engine::Transform> characterHips;
    engine::Ptr<engine::Transform> skeletonInVehicle;
    engine::Ptr<engine::Transform> driverHips;
    std::vector<engine::Ptr<DrivableVehicle>> vehiclesWithObstacles;
    std::vector<engine::Ptr<DrivableVehicle>> nearestVehicles;
    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::RoutineHandle m_TeleportCoroutine;
};

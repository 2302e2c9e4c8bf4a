#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/TransformerType.h"

namespace engine {
class Animator;
class BoxCollider;
class Collision;
class GameObject;
class Rigidbody;
} // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
class HitEntity;
class Player;
} // namespace Game::Character::CharacterController

class DrivableVehicle;

enum class TransformerForm { Robot = 0, Car = 1 };

// Turns a robot into its own vehicle and back. A change of form checks for room and a roof,
// plays the transformation model for a fixed time and swaps the robot for a pooled vehicle (or
// back), carrying position, speed, faction, defence and the very same health object across.
// For the player it also drives the vehicle interaction, the on-screen button and the camera
// collision profile.
class Transformer : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;
    // Rigid bodies lighter than this sound like a person when hit.
    static constexpr float LightBodyMass = 5.0f;
    static constexpr float RoofCheckHeight = 10.0f;
    static constexpr float HeadroomCheckHeight = 4.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Set up in that form, once until DeInit.
    void Init(TransformerForm form);
    // Stops a change of form midway; the robot is left whole, visible and animated.
    void DeInit();

    void Transform();
    // existingCar: a vehicle form already out, which becomes this robot's; target: an enemy
    // an NPC robot attacks once it stands up.
    void Transform(DrivableVehicle* existingCar, HitEntity* target);

    [[nodiscard]] bool UnderRoof() const;
    [[nodiscard]] bool EnoughSpaceForCar() const;
    [[nodiscard]] bool EnoughSpaceForRobot() const;
    // The instant return to robot form used when the player is reset or switched.
    void ResetToRobotForm();
    void SetCollisionConfig();
    void SetButtonState(bool shown);
    void CharacterSensorSetActive(bool shown);
    // Contact sounds of the robot.
    void Effects(const engine::Collision& collision);

    ::TransformerType TransformerType = ::TransformerType::CrossCoupe;
    bool isBigTransformer = false;
    bool DebugLog = false;
    TransformerForm currentForm = TransformerForm::Robot;
    engine::Ptr<engine::GameObject> robotModel;
    engine::Ptr<engine::GameObject> transformationModel;
    bool transformating = false;
    float timeToTPose = 0.3f;
    float timeToTransformation = 3.54f;
    engine::Ptr<engine::GameObject> carPrefab;
    // In the robot's right, up and forward axes.
    engine::Vector3 carOffset;
    engine::Ptr<engine::BoxCollider> transformationCollider;
    bool isPlayer = false;
    float animationDirection = 1.0f;
    int SpaceCheckMask = 0;
    int SpaceCheckSizeFront = 3;
    int SpaceCheckSizeBack = 3;
    int usecounter = 0;
    engine::Ptr<engine::Animator> mainAnimator;
    engine::Ptr<engine::Animator> transformAnimator;
    engine::Ptr<Game::Character::CharacterController::AnimationController> mainController;
    engine::Vector3 trColSize;
    engine::Vector3 trColCenter;
    engine::Ptr<HitEntity> owner;
    engine::Ptr<engine::GameObject> car;
    float transformationStartTime = 0.0f;
    engine::Ptr<engine::Rigidbody> rb;
    bool inited = false;
    float hitTimer = 1.0f;
    int bigDynamicLayer = 0;
    float transformationTryTime = 0.0f;
    float transformationTryCD = 1.0f;
    engine::Ptr<engine::GameObject> transformationButton;
    engine::Ptr<Game::Character::CharacterController::Player> player;

private:
    engine::Routine TransformToCarCorutine();
    engine::Routine TransformToRobotCorutine(DrivableVehicle* existingCar, HitEntity* target);
    // The vehicle's pose for the robot's, and the robot's for the vehicle's.
    [[nodiscard]] engine::Vector3 CarOffsetInRobotAxes() const;
    void PlaceRobotAtCar(const engine::GameObject& vehicle);
    // The vehicle form gets a fresh health of its own and goes back to its pool.
    void ReleaseCar();
    // The robot got out of its vehicle form another way (a body that is not a transformer
    // robot leaves by the door, or dies at the wheel): the vehicle form is not kept out.
    void LeftCarForm();
    // Robot model shown and animated, transformation model and collider hidden, body dynamic.
    void SettleAsRobot();
    void SetModelsForTransformation(float speedMultiplier);
    void SetLookIK(bool on);
    // Out of the vehicle form: the player leaves the vehicle (an NPC robot is unparented), the
    // robot stands where the vehicle was and the vehicle goes back to its pool.
    void LeaveVehicleForm();
    // The player's shield follows the change of form over time seconds.
    void ResizeShield(bool toVehicle, float time);
    void ShowCollider(bool shown);

    bool toCar = false;
    bool hasTried = false;
};

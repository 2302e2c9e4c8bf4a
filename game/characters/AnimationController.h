#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/characters/AttackState.h"
#include "game/vehicles/VehicleType.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class Collision;
class GameObject;
class PhysicMaterial;
class Rigidbody;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
}

class DrivableVehicle;
class WeaponController;

namespace RopeNamespace {
class Rope;
}

namespace Game::Character {
class ClimbingSensors;
class SurfaceSensor;
} // namespace Game::Character

namespace Game::Character::CharacterController {

class Player;

// The body's animation state.
enum class AnimState {
    Move = 0,
    MoveAim = 1,
    Crouch = 2,
    Death = 3,
    Obstacle = 4,
    Jump = 5,
    WallClimb = 6,
    GetInOutVehicle = 7,
    Fly = 8,
    FlyAim = 9,
};

// Moves and animates the player's humanoid body. Once per physics step the body hands it one
// input record through Move; the controller turns it into an animation state, amounts, a
// capsule size, a ground test, a rigid-body velocity and the animator's parameters. Root
// motion drives the body on the ground; in the air and in super-flight the controller steers
// the rigid body itself.
class AnimationController : public engine::Component {
public:
    static constexpr float MaxmaxHeightObstacle = 3.0f;
    static constexpr float ExitTimeMultipler = 0.7f;
    static constexpr int BaseLayer = 0;
    static constexpr float half = 0.5f;

    enum class RopeShootState { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

    // The record of one step, filled by the body that drives the controller.
    struct Input {
        engine::Vector3 camMove;
        engine::Vector3 inputMove;
        engine::Vector3 lookPos;
        bool crouch = false;
        bool jump = false;
        bool die = false;
        bool reset = false;
        bool smoothAimRotation = false;
        bool aimTurn = false;
        bool sprint = false;
        bool shootRope = false;
        bool fly = false;
        Game::Character::CharacterController::AttackState AttackState;
    };

    struct LookAtWeights {
        float weight = 1.0f;
        float bodyWeight = 0.2f;
        float headWeight = 2.5f;
        float eyesWeight = 0.0f;
        float clampWeight = 0.5f;
    };

    struct AdvancedSettings {
        float stationaryTurnSpeed = 180.0f;
        float movingTurnSpeed = 360.0f;
        float headLookResponseSpeed = 2.0f;
        float crouchHeightFactor = 0.6f;
        float FlyHeightFactor = 1.2f;
        float crouchChangeSpeed = 4.0f;
        float autoTurnThresholdAngle = 100.0f;
        float autoTurnSpeed = 2.0f;
        std::shared_ptr<engine::PhysicMaterial> zeroFrictionMaterial;
        std::shared_ptr<engine::PhysicMaterial> highFrictionMaterial;
        float jumpRepeatDelayTime = 0.25f;
        float runCycleLegOffset = 0.2f;
        int GroundLayerMask = 0;
        float groundStickyEffect = 1.0f;
        float climbVelocityLow = 1.0f;
        float climbVelocityMedium = 1.0f;
        float climbVelocityHigh = 1.0f;
        float wallClimbDistanceLow = 0.6f;
        float wallClimbDistanceMedium = 0.6f;
        float wallClimbDistanceHigh = 0.6f;
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        float DefaultSpeedMult = 1.0f;
        float UnderWaterSpeedMult = 0.5f;
    };

    // Orders ray-cast hits by ascending distance.
    struct RayHitComparer {
        bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
            return a.distance < b.distance;
        }
    };

    using Jumping = engine::Delegate<void()>;
    using OnFallImpact = std::function<void(const engine::Vector3& velocity)>;
    using SuperFlyDelegate = engine::Delegate<void()>;

    // Engine hooks.
    void FixedUpdate() override;
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // Set-up, run once by the model's start-up.
    virtual void Initialization();
    void ComponentInitialize();
    void SetUpAnimator();
    void InicializeWithoutDestroyChildAnimator();
    void SetAnimator(engine::Animator* animator);
    void UpdatePlayerStats();

    // One locomotion step.
    void Move(const Input& input);
    // Back to the neutral state: knock-downs, resurrection and the items switched off.
    virtual void Reset();

    // Queries and small operations.
    [[nodiscard]] bool IsGettingInOrOut() const { return isGetinOutState; }
    [[nodiscard]] engine::Vector2 SpeedMults() const {
        return {moveSpeedMultiplier, animSpeedMultiplier};
    }
    void SetSpeedMults(const engine::Vector2& value) {
        moveSpeedMultiplier = value.x;
        animSpeedMultiplier = value.y;
    }
    [[nodiscard]] bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    [[nodiscard]] bool IsRopeFlying() const { return ropeIsActive; }
    [[nodiscard]] bool CanStartSuperFly() const;
    [[nodiscard]] float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float value) { airSpeed = value; }
    [[nodiscard]] engine::Transform* lookTarget() const { return lookTarget_.get(); }
    void SetLookTarget(engine::Transform* target) { lookTarget_ = target; }
    [[nodiscard]] AnimState CurAnimState() const { return animState; }
    [[nodiscard]] bool CanShootInCurrentState() const;
    [[nodiscard]] bool NeedSpeedCheckInCurrentState() const;
    [[nodiscard]] bool NeedCollisionCheckInCurrentState() const;
    [[nodiscard]] bool IsGliding() const { return gliding; }
    void SetIsGliding(bool value) { gliding = value; }
    [[nodiscard]] bool FlyNearWalls() const { return flyNearWalls; }
    [[nodiscard]] bool IsAming() const { return isAiming; }
    [[nodiscard]] float GetForwardAmount() const { return forwardAmount; }
    [[nodiscard]] float GetStrafeAmount() const { return strafeAmount; }
    // The jump charge, 0..1: the fill amount of jumpPowerFiller when it is set.
    [[nodiscard]] float JumpCharge() const;
    void StartTweak() { tweakStart = true; }
    void ClimbStart();
    void ClimbEnd();
    void Smash();
    [[nodiscard]] bool HasRobotInFront() const;
    [[nodiscard]] bool CanClimb() const { return false; }
    void CheckForObstacles() {}
    void PreventStandingInLowHeadroom();
    [[nodiscard]] bool CanRotate() const;

    // Super-flight.
    void StartSuperFlying();
    void StopSuperFlying();
    void SetCollisionInvulStatus(bool status);
    void SetExplosionInvulStatus(bool status);
    void SetCapsuleToVertical();
    void SetCapsuleToHorizontal();
    void ResetDrag();
    void ResetCollisionNormal();

    // Rope, climbing and gliding: AnimationControllerRope.cpp; the glide beside the airborne step.
    void SetGliding(bool on);
    [[nodiscard]] static float ForceScale(float d) { return -0.01f * d * d + d - 1.0f; }
    [[nodiscard]] static bool LayerInLayerMask(int layer, int mask) {
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
    [[nodiscard]] bool IsClimbAngle(const engine::Vector3& normal) const;
    void ShootRope();
    // The drag's pull on the hooked object, by its kind; a seated motorbike rider drops off.
    void Drag(engine::GameObject& hooked);
    // A new shot from any stage; bound by nothing in the game itself.
    void RopeFlyReshoot();
    // From the rigid body's position to the rope's target point.
    [[nodiscard]] engine::Vector3 targetDirection() const;
    [[nodiscard]] float targetDistance() const;
    [[nodiscard]] bool HasWall() const { return hasWall; }
    // Switches the camera configuration when the wall is found or lost.
    void SetHasWall(bool value);
    // The rope's longest reach along the shot, whatever its slope.
    static constexpr float MaxRopeReach = 1000.0f;

    // Vehicle get-in and get-out animations.
    void GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft,
                         bool jump, bool jumpInAir);
    void SetGetInTrigger(DrivableVehicle* vehicle);
    void ExitAnimStart();
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);
    void StartInCar(VehicleType vehicleType, bool force, bool driverDead);
    void NotAnimatedGetInOutVehicle(bool on, engine::GameObject* hidedObject);

    // Locomotion.
    float jumpPower = 12.0f;
    engine::Ptr<engine::ui::Image> jumpPowerFiller;
    float airSpeed = 6.0f;
    float airControl = 2.0f;
    float gravityMultiplier = 1.0f;
    float moveToSprintMultiplier = 0.8f;
    float moveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    AdvancedSettings advancedSettings;
    bool isAiming = false;
    OnFallImpact OnFallImpactCallback;
    engine::Ptr<::WeaponController> weaponController;
    bool tweakStart = false;
    bool AnimOnGround = true;
    engine::Ptr<Game::Character::SurfaceSensor> SurfaceSensor;
    engine::Ptr<engine::Animator> MainAnimator;
    bool useIKLook = true;
    bool DebugLog = false;
    engine::Ptr<engine::GameObject> SmashPrefab;
    engine::Vector3 SmashOffset{0.0f, 0.0f, 1.0f};
    float originalHeight = 0.0f;
    float lastAirTime = 0.0f;
    engine::Ptr<engine::CapsuleCollider> capsule;
    Input input;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    float strafeAmount = 0.0f;
    int turnAnimMult = 1;
    engine::Vector3 lookPos;
    AnimState animState = AnimState::Move;
    bool startClimbEvent = false;
    engine::Vector3 velocity;
    RayHitComparer rayHitComparer;
    bool isGetinOutState = false;
    engine::Ptr<engine::Rigidbody> rbody;
    engine::Ptr<engine::Collider> coll;
    bool meleePerformed = false;
    bool IsSuperFlying = false;
    bool ropeIsActive = false;
    bool isPlayer = false;
    engine::Ptr<Game::Character::CharacterController::Player> player;
    float fistsAttackSpeedMultipler = 1.0f;
    float meleeWeaponAttackSpeedMultipler = 1.0f;
    float defaultDrag = 1.0f;
    engine::Vector3 prevFallVelocity;
    float FUCounts = 0.0f;
    int SimpleObjectsLH = -1;
    int ComplexObjectsLH = -1;
    int SmallDynamicLH = -1;
    AnimState defAnimState = AnimState::Move;
    bool jumpPowerState = false;
    float minJumpPower = 0.3f;
    engine::Ptr<engine::GameObject> CharacterModel;
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.0f;
    float fallGravityMultiplier = 1.0f;
    float MaxFallSpeed = 110.0f;
    float jumpToFallSpeed = 3.0f;
    engine::Ptr<engine::Transform> cameraTransform;
    Jumping JumpEvent;

    // Rope, climbing and gliding.
    float superheroAirSpeed = 5.0f;
    float superheroFastAirSpeed = 10.0f;
    bool EnableClimbWalls = false;
    bool hasWall = false;
    engine::Ptr<Game::Character::ClimbingSensors> climbingSensors;
    engine::Vector3 WallNormal;
    bool tweening = false;
    bool reverseTurn = false;
    float ClimbingForwardSpeed = 3.0f;
    float JumpOffTheWallForce = 500.0f;
    float climbDotParameter = 0.5f;
    std::vector<engine::Ptr<engine::GameObject>> ShootRopeButtons;
    engine::Ptr<engine::GameObject> SprintButton;
    bool useRope = false;
    bool useSuperheroLandings = false;
    int WallsLayerMask = 0;
    int DoNotShootThroughThisLayerMask = 0;
    int DragLayerMask = 0;
    // The layers a body treats as obstacles in its way; read by the NPCs' walk.
    int ObstaclesLayerMask = 0;
    // The climbing speed read by the walking NPCs and the cut-scene walker.
    float ClimbingSpeed = 1.0f;
    float maxRopeXZDistance = 100.0f;
    float ropeStartForce = 1000.0f;
    float ropeForce = 800.0f;
    float startTime = 0.0f;
    float flyStartDelay = 0.4f;
    engine::RaycastHit target;
    float dragDelay = 0.5f;
    engine::Ptr<RopeNamespace::Rope> rope;
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    float dragVerticalSpeedComponent = 5.0f;
    engine::Vector3 targetOffset{0.0f, 1.0f, 0.0f};
    float cooldownTime = 1.0f;
    float cooldownStartTime = 0.0f;
    float StaminaCost = 0.0f;
    RopeShootState ropeState = RopeShootState::Default;
    float fallToGlideSpeed = 10.0f;
    bool flyCameraEnabled = false;
    engine::Vector3 movingTargetOffset;
    bool gliding = false;
    float MinHeightForGlide = 5.0f;
    float activateTimer = 0.0f;

    // Super-flight.
    SuperFlyDelegate StartSuperFlyEvent;
    SuperFlyDelegate StopSuperFlyEvent;
    bool UseSuperFly = false;
    std::vector<engine::Ptr<engine::GameObject>> FlyInputs{2};
    float FlyInputsCD = 1.0f;
    float MaxAngleNearTheGround = 5.0f;
    float SuperFlyDefaultSpeed = 10.0f;
    float SuperFlySpeed = 10.0f;
    float SuperFlyBackwardsSpeed = 5.0f;
    float SuperFlyStrafeSpeed = 5.0f;
    float SuperFlyDefaultSprintSpeed = 30.0f;
    float SuperFlySprintSpeed = 30.0f;
    bool KeepFlyingAfterRagdoll = true;
    bool RDExpInvulOnFly = false;
    bool RDCollInvulOnFly = false;
    bool UseRopeWhileFlying = false;
    float FlyRotationLerpMult = 10.0f;
    float MaxHigh = 100.0f;
    float OverHighDamagePerTic = 25.0f;
    float FlyInputsCDstart = 0.0f;
    engine::Vector3 collisionNormal;
    bool flyNearWalls = false;
    bool resetNearWalls = false;

private:
    // One hash per animator parameter of the locomotion and the special moves, made once on
    // initialisation (the vehicle animations keep theirs with them).
    struct ParameterHashes {
        int Forward = 0, Turn = 0, Crouch = 0, OnGround = 0, Jump = 0, JumpLeg = 0;
        int Strafe = 0, StrafeDir = 0, Sprint = 0, Reset = 0, Die = 0, IsMoving = 0;
        int IsOnWater = 0, IsFlying = 0, UseSuperheroLandings = 0, GroundedSpeedMultiplier = 0;
        int DoMelee = 0, DoSmash = 0, Melee = 0, MeleeWeaponType = 0, MeleeWeaponAttackSpeed = 0;
        int RangedWeaponType = 0, RangedWeaponShoot = 0, RangedWeaponRecharge = 0;
        int NearWall = 0, Gliding = 0, Flying = 0, ShootRopeFly = 0, ShootRopeDrag = 0;
        int RopeFail = 0;
        int ClimbLow = 0, ClimbMedium = 0, ClimbHigh = 0;
    };

    // Steps of Move.
    void UpdateAnimState();
    void UpdateMoveAmounts();
    void ScaleCapsule();
    void TurnBody();
    void GroundCheck();
    void GroundedVelocities();
    void AirborneVelocities();
    void UpdateAnimator();
    void UpdateAttackAnimation();
    [[nodiscard]] bool CanJump() const;
    [[nodiscard]] bool ShouldStickToTheGround() const;
    [[nodiscard]] bool PlayerSwims() const;
    void SetJumpCharge(float value);
    void ResetModelRotation();
    void SetFriction(const std::shared_ptr<engine::PhysicMaterial>& material);
    // Rope, climbing and gliding (AnimationControllerRope.cpp).
    void WallClimbCheck();
    void RopeStep();
    void UpdateRopeButtons();
    [[nodiscard]] bool EnoughStaminaForRope() const;
    [[nodiscard]] bool RopeCooldownPassed() const;
    void EndRopeShot();
    void BeginFly();
    void FlyStartingStep();
    void FlyingStep();
    void CancelFly();
    void FinishFly();
    void BeginDrag();
    void DragStartingStep();
    void Push(engine::Rigidbody& body, float directionFactor, float upFactor,
              const engine::Vector3& offset);
    void JumpOffTheWall();
    void FaceTheWall(const engine::Collision& collision);
    void RopeFlightContact(const engine::Collision& collision);
    void ClimbRootMotion();
    void SwitchToFlyCamera();
    void PlayRopeSound();
    [[nodiscard]] bool EnoughHeightForGlide() const;

    // Super-flight.
    void ManageSuperFlying();
    void SuperFlyMovement();
    // Lowers the exemptions the flight's start raised, and only those.
    void ReleaseFlyExemptions();
    void SwitchButtonsState();
    void AutoResetButtonsState();
    [[nodiscard]] bool IsStaticObjectLayer(int layer) const;

    engine::Ptr<engine::Transform> lookTarget_;
    // The rope target's collider, kept safely: `target` holds it only by address.
    engine::Ptr<engine::Collider> targetCollider;
    ParameterHashes hashes;
    float jumpCharge = 0.0f;
    // Whether the running flight raised the player's collision / explosion exemption.
    bool flyRaisedCollInvul = false;
    bool flyRaisedExpInvul = false;
};

} // namespace Game::Character::CharacterController

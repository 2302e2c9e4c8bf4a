#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/characters/Human.h"
#include "game/characters/StatsManager.h"
#include "game/input/InputFilter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class Sprite;
class Transform;
} // namespace engine

namespace Game::Character {
class CharacterSensor;
}
namespace Game::Character::Input {
class InputManager;
}
namespace Game::Character::Modes {
class CameraMode;
}

class DriverStatus;
class DrivableVehicle;
class PlayerInteractionsManager;
class PlayerStoreProfile;
class PowerShield;
class Weapon;

namespace Game::Character::CharacterController {

// The player's robot body. Once per physics step it reads the input slots, spends and refills
// stamina, works out the move state, switches the camera configuration and the control
// sub-panel when that state changes, hurts itself above the flight ceiling and hands one input
// record to its animation controller. It also owns what its body does when it lands hard, is
// knocked down, dies and is brought back, and its side of vehicle entry and exit.
class Player : public Human {
public:
    static constexpr float FallVelocityTreshhold = 10.0f;
    static constexpr float MoveToCarTimeout = 10.0f;
    static constexpr float BlocketMoveToCarSpeed = 7.0f;
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    static constexpr float RangeToStop = 15.0f;
    static constexpr float DistanceForDoor = 0.5f;
    static constexpr float LandingExplosionCooldown = 0.5f;

    enum class MoveState {
        Default = 0,
        Aim = 1,
        Crouch = 2,
        Sprint = 3,
        Fly = 4,
        FlySprint = 5,
        FlyAim = 6,
    };

    // The input slots read in the current physics step.
    class Inputs {
    public:
        bool crouch = false;
        engine::Vector2 moveInput;
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
    };

    using PlayerEnableDisableDelegate = engine::Delegate<void()>;
    using PlayerGetInOutVehicle = engine::Delegate<void(bool isIn)>;

    // Engine hooks.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Overrides of the body and the damage model.
    void Initialization(bool setUpHealth, bool registerIManager) override;
    void Resurrect() override;
    void OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;
    void Footsteps() override;
    void Swim() override;
    void OnDieSpecific() override;
    using Human::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll,
                          bool isDrowning) override;
    void DropPickup() override {}
    void OnCollisionSpecific(const engine::Collision& collision) override;
    void VelocityCheck() override;

    // Queries.
    [[nodiscard]] bool IsFlying() const { return defMoveState == MoveState::Fly; }
    [[nodiscard]] bool ToHighToFly() const;
    [[nodiscard]] bool IsSprinting() const {
        return state == MoveState::Sprint || state == MoveState::FlySprint;
    }
    [[nodiscard]] engine::Vector3 LookVector() const;
    [[nodiscard]] ::WeaponController* WeaponController();
    [[nodiscard]] MoveState CurrentMoveState() const { return state; }

    // Stats and stamina.
    void UpdateStats(bool resetCurrent);
    void ProceedStamina();
    void ChangeStaminaForJump();
    [[nodiscard]] bool EnoughStaminaForJump() const;

    // Landings.
    void UpdateOnFallImpact();
    void OnFallImpact(const engine::Vector3& velocity);
    void OnFallImpactSuperhero(const engine::Vector3& velocity);
    void LandingExplosion();

    // Water.
    bool CheckSwiming();
    bool CheckDrowning();

    // Death.
    void OnDieAction(bool notDie);

    // Small operations called by other parts.
    void ResetMoveState();
    void AbortMoveToCar() { MoveToCar = false; }
    void AddHealth(float amount);
    void AddHPBeforAds();
    void AddAmmoForCurrentWeapon();
    [[nodiscard]] bool CheckIsPlayerWeapon(const Weapon* weapon);
    void ShowWeapon();
    void LostCurrentWeapon();
    void ResetRagdoll();
    void ResetRotation();
    void BakeRootModelOnPose(engine::GameObject* newPose);

    // Vehicle entry and exit.
    void GetInOutVehicle(bool isIn, bool force, DrivableVehicle* vehicle, bool crash);
    void EnterToVehicleInstantly(DrivableVehicle* vehicle);
    void ForcedOutOfTheVehicle(const engine::Vector3& offset, DrivableVehicle* vehicle);
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                            bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                            DrivableVehicle* vehicle);
    void ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime);
    void DelayedDriverStatusActivator();
    void ApplyOffset(const engine::Vector3& offset);
    // The walk to the vehicle door: the move vector of this step (zero when the walk ended
    // or decided nothing).
    void MoveToCarStep(const engine::Vector2& moveInput);

    Stats::StatsManager stats;
    engine::Ptr<engine::AudioSource> StaminaAduioSource;
    bool WalkByDefault = false;
    bool MoveToCar = false;
    engine::Ptr<engine::Transform> CarToMove;
    engine::Ptr<engine::NavMeshAgent> agent;
    engine::Ptr<engine::Collider> collider;
    engine::Ptr<engine::Rigidbody> rigidbody;
    engine::Ptr<Game::Character::CharacterSensor> CharacterSensor;
    int BlockedLayerMask = 0;
    float StaminaPerSprint = 0.4f;
    float StaminaPerFlySprint = 0.4f;
    float StaminaPerSwim = 0.4f;
    float StaminaPerJump = 5.0f;
    float StaminaRefillDelay = 1.5f;
    bool UseSuperLandingExplosion = false;
    engine::Ptr<engine::GameObject> LandingExplosionPrefab;
    engine::Vector3 LandingExplosionOffset{0.0f, 0.03f, 0.0f};
    float TriggerSpeed = 5.0f;
    engine::Vector3 TriggerSpeedMults{0.0f, 1.0f, 0.0f};
    engine::Ptr<engine::GameObject> DriverStatusPrefab;
    engine::Ptr<::DriverStatus> InitiatedDriverStatus;
    engine::Ptr<engine::GameObject> initiatedDriverStatusGO;
    std::vector<std::shared_ptr<engine::AudioClip>> FlySounds;
    engine::Ptr<engine::GameObject> DummyInShop;
    std::shared_ptr<engine::Sprite> transformerSprite;
    PlayerEnableDisableDelegate PlayerDisableEvent;
    PlayerEnableDisableDelegate PlayerEnableEvent;
    engine::Ptr<::PowerShield> powerShield;
    engine::Vector3 lookPos;
    engine::Ptr<engine::Transform> cam;
    engine::Vector3 camForward;
    engine::Vector3 move;
    engine::Ptr<Game::Character::Input::InputManager> inputManager;
    std::optional<Game::Character::Input::InputFilter> velocityFilter;
    MoveState state = MoveState::Default;
    float MoveToCarTimer = 0.0f;
    Inputs inputs;
    engine::Ptr<Game::Character::Modes::CameraMode> mode;
    engine::Ptr<::PlayerInteractionsManager> playerInteractionsManager;
    engine::Ptr<::PlayerStoreProfile> playerProfile;
    PlayerGetInOutVehicle PlayerGetInOutVehicleEvent;
    float moveStateSwitchTime = 0.0f;
    MoveState defMoveState = MoveState::Default;
    bool needToSwitchDefMoveState = false;
    bool nearWalls = false;
    bool FlyingSound = false;
    float lastLandingExplosionTime = 0.0f;

    // Vehicle entry and exit: the routines a new start or a get-out must stop.
    engine::RoutineHandle jumpOutRoutine;         // the running jump-out
    engine::RoutineHandle driverStatusActivation; // the delayed driver-status activation

private:
    // Algorithms of the step: the move state with its camera and sub-panel switches.
    void UpdateMoveState(bool aimRequest, const AttackState& attack);
    [[nodiscard]] std::string ConfigurationName(MoveState newState,
                                                const AttackState& attack) const;
    [[nodiscard]] bool InVehicle() const;
    // The wind's weight towards the flight ceiling, 0 on the ground and 1 at the ceiling.
    [[nodiscard]] float CeilingWeight() const;
};

} // namespace Game::Character::CharacterController

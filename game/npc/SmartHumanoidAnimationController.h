#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/weapons/AttackState.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class BaseNPC;
class NPCAnimatorHooks;
namespace engine {
class Animator;
class Collider;
class GameObject;
class PhysicMaterial;
class Rigidbody;
class Transform;
} // namespace engine
namespace Game::Character::CharacterController {
class HitEntity;
}

// The body driver of a combat brain, on the brain's own object. Each frame the brain hands it
// a movement record: it turns the NPC, keeps it on the ground or lets it fall, sets the body's
// velocity and friction and writes the combat graph's parameters. On the ground the graph's
// root motion moves the NPC; the animator's hooks reach the driver through `NPCAnimatorHooks`
// on the NPC's root, which the driver switches on while it drives.
class SmartHumanoidAnimationController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using AttackState = Game::Character::CharacterController::AttackState;

    // What the brain asks for this frame.
    struct Input {
        // World-space move vector scaled by the brain's speed factor.
        engine::Vector3 CamMove;
        // x = strafe amount, y = the smoothed speed; z is not read.
        engine::Vector3 InputMove;
        engine::Vector3 LookPos;
        bool SmoothAimRotation = false;
        bool AimTurn = false;
        Game::Character::CharacterController::AttackState AttackState;
    };

    // The head aiming weights, as the player's animation controller has them.
    struct LookAtWeightsSettings {
        float weight = 1.0f;
        float bodyWeight = 0.3f;
        float headWeight = 1.0f;
        float eyesWeight = 0.0f;
        float clampWeight = 0.5f;
    };

    static constexpr float AirSpeed = 6.0f;
    static constexpr float AirControl = 2.0f;
    static constexpr float AnimSpeedMultiplier = 1.0f;
    static constexpr float MaxCheckGroundVerticalVelocity = 5.0f;
    // The ground is checked only below this vertical speed (up or down: a magnitude).
    static constexpr float CheckGroundVerticalSpeed = 2.5f;

    // The layers a robot's smash looks for a robot or the player in front on; the game
    // installs it at start-up (without it nothing is ever in front).
    static void InstallShootingLayerMask(std::function<int()> mask);

    void Init(BaseNPC* npc);
    // Gives the body back with gravity and root motion on and no material.
    void DeInit();

    // The NPC is being forced into or out of a vehicle: the brain does nothing meanwhile.
    [[nodiscard]] bool CantMove() const;
    void Move(const Input& input);
    // An NPC driver's animation (called by the drivers). vehicleType is the vehicle's
    // `VehicleType` as a number.
    void StartInCar(int vehicleType, bool force, bool driverDead);
    // The blast one metre ahead, owned by `owner`, sparing `ignoredObjects`. Nothing without
    // a blast template.
    void Smash(HitEntity* owner, const std::vector<engine::GameObject*>& ignoredObjects);
    // A collider tagged "Player" or "Robot" within 5 m ahead, 3 m up.
    [[nodiscard]] bool HasRobotInFront() const;

    // The animator's hooks, forwarded from the NPC's root.
    void AnimatorMove();
    void AnimatorIK(int layerIndex);

    [[nodiscard]] bool OnGround() const { return onGround; }
    [[nodiscard]] float TurnAmount() const { return turnAmount; }
    [[nodiscard]] float ForwardAmount() const { return forwardAmount; }

    bool DebugLog = false;
    float AutoTurnThresholdAngle = 100.0f;
    float AutoTurnSpeed = 2.0f;
    float StationaryTurnSpeed = 180.0f;
    float MovingTurnSpeed = 360.0f;
    float MoveSpeedMultiplier = 1.0f;
    int GroundLayerMask = 0;
    float GroundStickyEffect = 1.0f;
    std::shared_ptr<engine::PhysicMaterial> ZeroFrictionMaterial;
    std::shared_ptr<engine::PhysicMaterial> HighFrictionMaterial;
    float GravityMultiplier = 2.0f;
    LookAtWeightsSettings LookAtWeights;
    // Raised on landing with the vertical speed.
    engine::Delegate<void(float)> OnFallImpactCallback;
    // The smash blast's template (an Explosion); none on NPCs that do not smash.
    engine::Ptr<engine::GameObject> SmashPrefab;
    // While set, the head looks at it.
    engine::Ptr<engine::Transform> LookTarget;

    engine::Ptr<engine::Animator> controlledAnimator;
    engine::Ptr<engine::Rigidbody> rbody;
    engine::Ptr<engine::Collider> mainCollider;
    engine::Ptr<engine::Transform> rootTransform;

private:
    void ConvertInput();
    void TurnTowardsLook();
    void ApplyTurn();
    void CheckGround();
    void SetFriction();
    void HandleVelocity();
    void UpdateAnimator();
    [[nodiscard]] bool IsTagged(int tagNumber) const;

    Input input;
    engine::Vector3 velocity;
    engine::Vector3 lookPos;
    float turnAmount = 0.0f;
    float forwardAmount = 0.0f;
    float strafeAmount = 0.0f;
    bool onGround = false;
    std::vector<engine::RaycastHit> groundHits;
    std::array<engine::RaycastHit, 5> currentHits{};
    engine::Ptr<NPCAnimatorHooks> hooks;
};

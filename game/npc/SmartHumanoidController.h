#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "game/core/InputFilter.h"
#include "game/core/SlowUpdateProc.h"
#include "game/npc/ActionState.h"
#include "game/npc/ActionType.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidCollisionTrigger.h"
#include "game/npc/SmartHumanoidWeaponController.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class NavMeshAgent;
class Transform;
} // namespace engine
namespace Game::Character::CharacterController {
class HitEntity;
}

// The combat brain of a humanoid NPC, taken when the NPC is attacked, alarmed or spawned
// hostile. Every 0.5 s it picks the nearest acceptable target of its three lists (grudges,
// the seen, the seen vehicles), then by temperament chases it along the navigation mesh and
// shoots or strikes through its weapon holder, or flees; with every target gone it runs to
// where it last saw one, wanders and hands the NPC back to its quiet brain. Each frame it
// hands its driver the move. What it must know of the bodies (relations, health, the player)
// comes through `Rules`, installed from game/ai.
class SmartHumanoidController : public BaseControllerNPC {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using HumanoidSensorType = SmartHumanoidCollisionTrigger::HumanoidSensorType;
    using AttackState = Game::Character::CharacterController::AttackState;

    // The bodies as the brain sees them.
    class Rules {
    public:
        virtual ~Rules() = default;
        // The target's faction towards the NPC's: friendly, hostile.
        virtual bool IsFriendly(HitEntity* target, BaseNPC& npc) = 0;
        virtual bool IsHostile(HitEntity* target, BaseNPC& npc) = 0;
        // The target's object exists and is active in the scene.
        virtual bool IsActive(HitEntity* target) = 0;
        virtual bool IsDead(HitEntity* target) = 0;
        // The target is the player, or the seat of a vehicle the player drives.
        virtual bool IsPlayerForm(HitEntity* target) = 0;
        virtual bool IsPlayer(HitEntity* target) = 0;
        // The player's current form (its body, or its vehicle) as a target; none without one.
        virtual HitEntity* PlayerAsTarget() = 0;
        virtual bool PlayerDied() = 0;
        virtual engine::Vector3 Position(HitEntity* target) = 0;
        // The closest point of the target's main collider's bounds, or its position.
        virtual engine::Vector3 NearestPoint(HitEntity* target, const engine::Vector3& from) = 0;
        virtual engine::Vector3 ShootOffset(HitEntity* target) = 0;
        // The kinds the sight line and the flight care about.
        virtual bool IsDriverSeat(HitEntity* target) = 0;
        virtual bool IsVehicle(HitEntity* target) = 0;
        virtual bool IsRagdollPart(HitEntity* target) = 0;
        // A driver seat inside an armoured vehicle: the vehicle's health; else none.
        virtual HitEntity* ArmouredVehicleOf(HitEntity* target) = 0;
        virtual engine::Transform* TransformOf(HitEntity* target) = 0;
        // The target as the component it is, so that a destroyed one reads as none.
        virtual engine::Component* BodyOf(HitEntity* target) = 0;
        // The NPC's own health and its water state.
        virtual float Health(HitEntity* status) = 0;
        virtual float MaxHealth(HitEntity* status) = 0;
        virtual bool InWater(HitEntity* status) = 0;
        virtual bool IsTransformer(HitEntity* status) = 0;
        // The brain's callbacks on the NPC's health: hit and died (AggroOnHitEvent and
        // DropGunOnDeath), and the search reset on hit (ResetSearchTimer).
        virtual void Listen(HitEntity* status, SmartHumanoidController& brain, bool listen) = 0;
        virtual void ListenForSearchReset(HitEntity* status, SmartHumanoidController& brain,
                                          bool listen) = 0;
        // What the ground under a target is found with (the player's obstacle layers).
        virtual int ProjectionLayerMask() = 0;
    };

    // A target read as none once its object is gone.
    class TargetHandle {
    public:
        TargetHandle() = default;
        explicit TargetHandle(HitEntity* target);
        [[nodiscard]] HitEntity* get() const { return body ? entity : nullptr; }
        explicit operator bool() const { return get() != nullptr; }

    private:
        HitEntity* entity = nullptr;
        engine::Ptr<engine::Component> body;
    };

    static constexpr float TargetHeightOffset = 1.4f;
    static constexpr float RunOutSpeedCounter = 2.5f;
    static constexpr float AimDelay = 2.0f;
    static constexpr float StrafeTime = 1.0f;
    static constexpr float BackToTargetSearchingTime = 0.5f;
    static constexpr float BackToDummyTime = 3.0f;
    static constexpr float EvadeTime = 1.0f;
    static constexpr float RunOutEvadeTime = 5.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float LerpMult = 2.0f;
    static constexpr float TargetCornersError = 1.0f;
    static constexpr float AirAttackDistanceCounter = 2.0f;
    static constexpr float FlyingCheckHigh = 1.0f;

    // Null removes them; without them the brain finds no target acceptable.
    static void InstallRules(Rules* rules);
    [[nodiscard]] static Rules* InstalledRules();

    SmartHumanoidController();
    // A copy makes its own lists, filter and slow update.
    SmartHumanoidController(const SmartHumanoidController& other);

    void FixedUpdate() override;
    void Update() override;

    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    // Once started: a target that is not friendly, not the NPC's own health nor part of it,
    // listed once, among the seen or, with toSecondary, the seen vehicles.
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    // Once started: a grudge (kept while the brain is pooled and taken again), then seen.
    void AddPersonalTarget(HitEntity* newTarget);
    // Once started: out of the seen list (unless fleeing), else out of the vehicles; the
    // player stays when only out of sight.
    void RemoveTarget(HitEntity* oldTarget, bool fromSighnLine);
    // Once started and not already arming: every hit re-arms the search timer.
    void InitBackToDummyLogic();
    void ResetSearchTimer(HitEntity* disturber);
    void AggroOnHitEvent(HitEntity* disturber);
    void DropGunOnDeath();

    void UpdateSensorInfo(HumanoidSensorType sensorType);
    void DropSensorStatus();
    void ChangeWeaponType(WeaponArchetype type, const std::function<void()>& onSuccess);

    [[nodiscard]] float FollowDistance() const { return attackDistance - 2.0f; }
    [[nodiscard]] bool HasTarget(const HitEntity* entity) const;
    [[nodiscard]] bool HasPersonalTarget(const HitEntity* entity) const;
    [[nodiscard]] bool BackToDummyLogicArmed() const { return changeOnDummy; }
    [[nodiscard]] ActionState CurrentActionState() const { return currentActionState; }
    [[nodiscard]] HitEntity* EnemyTarget() const { return enemyTarget.get(); }
    [[nodiscard]] bool AttackEnemy() const { return attackEnemy; }
    [[nodiscard]] bool MoveToDestination() const { return moveToDestination; }
    [[nodiscard]] float MoveSpeed() const { return moveSpeed; }
    [[nodiscard]] float AttackDistance() const { return attackDistance; }
    [[nodiscard]] const SmartHumanoidAnimationController::Input& LastInput() const { return input; }

    bool DebugLog = false;
    ActionType NPCActionType = ActionType::Neutral;
    float WalkSpeed = 0.5f;
    float RunSpeed = 1.0f;
    float SprintDurationTime = 2.0f;
    float RangeAttackDistance = 15.0f;
    float MeleeWeaponDistance = 2.0f;
    float MeleeAttackDistance = 3.4f;
    // Attacks everyone not friendly, not only the hostile.
    bool IsFCKingManiac = false;
    bool VehiclesAsTargets = false;
    // The body driver, on the brain's own object.
    engine::Ptr<SmartHumanoidAnimationController> AnimationController;
    // The weapon holder, on the brain's template.
    engine::Ptr<SmartHumanoidWeaponController> WeaponController;
    // The sight sensor's trigger and the path planner: on while the brain runs.
    engine::Ptr<engine::Collider> AutoAimTrigger;
    engine::Ptr<engine::NavMeshAgent> NavMeshAgent;

    float BackToTargetSearching = 0.0f;
    float SearchingStartTime = 0.0f;

protected:
    virtual void ProceedMove();
    virtual engine::Vector3 CalculateMoveVectorWithObstaclesAvoid(engine::Vector3 currentMoveVector,
                                                                  bool resetEvade, float evadeTime);
    virtual void SwitchOnComfortWeapon(float rangeToClosestTarget);
    virtual void RunAwayFromTarget(HitEntity* target);
    virtual void SlowUpdate();
    // The frame's step shared with the boss: the attack record, the attack, the move.
    void FrameStep();

    HitEntity* FindNearesEnemyTarget(float& minRange);
    void UpdateAttack(AttackState& state);
    void UpdateEnemyState(float minRange);
    void UpdateEnemyLostState();
    void SearchForTarget();
    bool CalculatePathToPoint(const engine::Vector3& point);
    void SetNavMeshPath();
    [[nodiscard]] bool TargetInSightLine(HitEntity* target) const;
    engine::Vector3 ProjectionOnGround(HitEntity* target, float& heightSqr);
    engine::Vector3 SmoothDirection(const engine::Vector3& direction);
    void SendInput(const engine::Vector3& move, const engine::Vector3& strafe,
                   const engine::Vector3& look);
    void Talk(TalkingObject::PhraseType type);
    [[nodiscard]] float Now() const;

    using EntityList = std::vector<TargetHandle>;
    TargetHandle SearchTargetInArray(EntityList& list, EntityList& working, bool personal,
                                     float& minRange);
    [[nodiscard]] bool PassesPredicate(HitEntity* target, bool personal);

    EntityList personalTargets;
    EntityList targetInSightSensor;
    EntityList secondaryTargetInSightSensor;
    EntityList personalTargetsToAttack;
    EntityList targetsToAttack;
    EntityList secondaryTargetsToAttack;
    TargetHandle currentStatus;
    engine::Ptr<engine::Transform> rootTransform;
    ActionState currentActionState = ActionState::None;
    bool attackEnemy = false;
    bool moveToDestination = false;
    TargetHandle enemyTarget;
    float rangeToNearestTarget = 0.0f;
    engine::Vector3 enemyTargetPosition;
    float attackDistance = 3.4f;
    float moveSpeed = 0.0f;
    float smoothedSpeed = 0.0f;
    float startRunTime = 0.0f;
    Game::Character::Input::InputFilter velocityFilter{10, 1.0f};
    SmartHumanoidAnimationController::Input input;
    bool previousAim = false;
    float lastAimTime = 0.0f;
    bool smoothAim = false;
    AttackState currentAttackState;
    float strafeTimer = 0.0f;
    bool changeOnDummy = false;
    bool frontBlocked = false;
    bool rightBlocked = false;
    bool leftBlocked = false;
    engine::Vector3 stashedMoveVector;
    float evadeTimer = 0.0f;
    int bigDynamicLM = 0;
    int smallDynamicLM = 0;
    engine::NavMeshPath path;
    std::optional<SlowUpdateProc> slowUpdateProc;
};

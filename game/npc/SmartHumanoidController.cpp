/*
 * Drives an armed NPC on two clocks. SlowUpdate, ticked from FixedUpdate, picks the nearest valid
 * target and decides between chasing, attacking, fleeing and searching, leaving its verdict in
 * attackEnemy, moveToDestination, moveSpeed and currentActionState. Update reads those fields
 * every frame, settles the weapon's attack state and turns the result into one movement record for
 * the animation controller. Targets arrive through AddTarget and AddPersonalTarget into three
 * lists searched in order of priority. Questions about entities go through the installed Rules,
 * without which no target is accepted or found. Init must precede all of this, and DeInit readies
 * the brain for its pool.
 */
#include "game/npc/SmartHumanoidController.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/NPCLinks.h"
#include "game/quests/PickUpManager.h"
#include "game/weapons/RangedWeapon.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

using engine::Vector3;
using Game::Character::CharacterController::RangedAttackState;
using PhraseType = TalkingObject::PhraseType;

// The pointer lives in a function-local static, so it is ready even when another file's static
// initialiser asks for it first. It is not owned here, so the installed object has to outlive its
// use by the brains.
SmartHumanoidController::Rules*& InstalledRulesRef() {
    static SmartHumanoidController::Rules* rules = nullptr;
    return rules;
}

// Handles are matched by the entity they currently resolve to, so two handles built at different
// times for one entity count as the same entry. The add methods rely on this to keep their lists
// free of duplicates.
bool Listed(const std::vector<SmartHumanoidController::TargetHandle>& list,
            const SmartHumanoidController::HitEntity* entity) {
    return std::any_of(list.begin(), list.end(),
                       [entity](const SmartHumanoidController::TargetHandle& handle) {
                           return handle.get() == entity;
                       });
}

void Unlist(std::vector<SmartHumanoidController::TargetHandle>& list,
            const SmartHumanoidController::HitEntity* entity) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [entity](const SmartHumanoidController::TargetHandle& handle) {
                                  return handle.get() == entity;
                              }),
               list.end());
}

} // namespace

void SmartHumanoidController::InstallRules(Rules* rules) {
    InstalledRulesRef() = rules;
}

SmartHumanoidController::Rules* SmartHumanoidController::InstalledRules() {
    return InstalledRulesRef();
}

// The body is looked up once, at construction. A handle made for a null target, or before any
// rules are installed, keeps its default body, and installing rules later does not fill it in.
SmartHumanoidController::TargetHandle::TargetHandle(HitEntity* target) : entity(target) {
    if (Rules* rules = InstalledRules(); rules != nullptr && target != nullptr) {
        body = rules->BodyOf(target);
    }
}

SmartHumanoidController::SmartHumanoidController() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

// Copies the settings and component links but none of the running state: target lists, timers,
// current action and event subscriptions start afresh, so a copy needs its own Init.
SmartHumanoidController::SmartHumanoidController(const SmartHumanoidController& other)
    : BaseControllerNPC(other), DebugLog(other.DebugLog), NPCActionType(other.NPCActionType),
      WalkSpeed(other.WalkSpeed), RunSpeed(other.RunSpeed),
      SprintDurationTime(other.SprintDurationTime), RangeAttackDistance(other.RangeAttackDistance),
      MeleeWeaponDistance(other.MeleeWeaponDistance),
      MeleeAttackDistance(other.MeleeAttackDistance), IsFCKingManiac(other.IsFCKingManiac),
      VehiclesAsTargets(other.VehiclesAsTargets), AnimationController(other.AnimationController),
      WeaponController(other.WeaponController), AutoAimTrigger(other.AutoAimTrigger),
      NavMeshAgent(other.NavMeshAgent) {
    // The slow-update procedure is built anew because its callback captures `this`. A copied one
    // would go on ticking the brain it was copied from.
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

float SmartHumanoidController::Now() const {
    return engine::Time::time();
}

// ---- start and stop ----

void SmartHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    // An NPC that carries its own links overrides the temperament and sprint time set on the
    // brain. Without links the brain keeps what it has, including values left by the NPC it drove
    // before.
    if (const SpecificNPCLinks* links = controlledNPC->SpecificNpcLinks.get()) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    // The status handle is set before Listen because the subscription is made on it. DeInit needs
    // the same entity to undo the subscription, so the handle must not change in between.
    currentStatus = TargetHandle(controlledNPC->HealthEntity());
    if (Rules* rules = InstalledRules(); rules != nullptr && currentStatus) {
        rules->Listen(currentStatus.get(), *this, true);
    }
    rootTransform = controlledNPC->transform();
    if (AnimationController) {
        AnimationController->Init(controlledNPC);
    }
    if (WeaponController) {
        WeaponController->Init(controlledNPC);
    }
    attackDistance = MeleeAttackDistance;
    SwitchOnComfortWeapon(RangeAttackDistance);
    if (AutoAimTrigger) {
        AutoAimTrigger->SetEnabled(true);
    }
    if (NavMeshAgent) {
        NavMeshAgent->SetEnabled(true);
    }
    // The ranged weapon's own firing distance replaces the configured one. If several are carried,
    // the last in the list decides, whichever of them is in hand later.
    if (WeaponController) {
        for (const engine::Ptr<Weapon>& handle : WeaponController->Weapons) {
            if (const auto* gun = dynamic_cast<const RangedWeapon*>(handle.get());
                gun != nullptr && gun->Archetype == WeaponArchetype::Ranged) {
                RangeAttackDistance = gun->RangedFireDistanceNPC;
            }
        }
    }
    // A scene without these layers has nothing to leave out of the mask.
    const auto layerBit = [](const char* name) {
        // A layer index becomes a single mask bit, for example layer 9 gives 1 << 9 = 512. A
        // missing layer gives 0, and clearing ~0 from a mask in TargetInSightLine then leaves that
        // mask unchanged.
        const int layer = engine::LayerMask::NameToLayer(name);
        return layer >= 0 ? 1 << layer : 0;
    };
    bigDynamicLM = layerBit("BigDynamic");
    smallDynamicLM = layerBit("SmallDynamic");
}

void SmartHumanoidController::DeInit() {
    Rules* rules = InstalledRules();
    // Both subscriptions are removed while currentStatus still names the entity they were made on.
    // Clearing the handle first would leave that entity calling a pooled brain.
    if (changeOnDummy) {
        if (rules != nullptr && currentStatus) {
            rules->ListenForSearchReset(currentStatus.get(), *this, false);
        }
        BackToTargetSearching = 0.0f;
        changeOnDummy = false;
    }
    if (rules != nullptr && currentStatus) {
        rules->Listen(currentStatus.get(), *this, false);
    }
    currentStatus = TargetHandle();
    rootTransform = nullptr;
    previousAim = false;
    stashedMoveVector = Vector3::zero;
    evadeTimer = 0.0f;
    // Grudges outlive the pool: a brain taken again still holds them.
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    // The decisions are cleared along with the targets, so the next NPC to get this brain does not
    // begin by running or shooting on the last one's orders.
    currentActionState = ActionState::None;
    enemyTarget = TargetHandle();
    attackEnemy = false;
    moveToDestination = false;
    if (AnimationController) {
        AnimationController->DeInit();
    }
    if (WeaponController) {
        WeaponController->DeInit();
    }
    if (AutoAimTrigger) {
        AutoAimTrigger->SetEnabled(false);
    }
    if (NavMeshAgent) {
        NavMeshAgent->SetEnabled(false);
    }
    path.ClearCorners();
    BaseControllerNPC::DeInit();
}

// ---- targets ----

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!inited || newTarget == nullptr) {
        return;
    }
    Rules* rules = InstalledRules();
    BaseNPC* npc = CurrentControlledNpc.get();
    if (rules == nullptr || npc == nullptr || rules->IsFriendly(newTarget, *npc) ||
        newTarget == currentStatus.get()) {
        return;
    }
    // Anything parented under the NPC's root counts as part of it, which keeps the brain from
    // picking something it carries as an enemy.
    if (const engine::Transform* t = rules->TransformOf(newTarget);
        t != nullptr && rootTransform && t->IsChildOf(rootTransform.get())) {
        return;
    }
    EntityList& list = toSecondary ? secondaryTargetInSightSensor : targetInSightSensor;
    if (!Listed(list, newTarget)) {
        list.emplace_back(newTarget);
    }
}

// A personal target needs only to be not friendly, where the other lists demand hostility. This is
// how an NPC answers a hit from someone it would otherwise ignore. The entity also goes into the
// sight list, but that entry is pruned if it is not hostile.
void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (!inited || newTarget == nullptr) {
        return;
    }
    Rules* rules = InstalledRules();
    BaseNPC* npc = CurrentControlledNpc.get();
    if (rules == nullptr || npc == nullptr || rules->IsFriendly(newTarget, *npc)) {
        return;
    }
    if (!Listed(personalTargets, newTarget)) {
        personalTargets.emplace_back(newTarget);
    }
    AddTarget(newTarget, false);
}

void SmartHumanoidController::RemoveTarget(HitEntity* oldTarget, bool fromSighnLine) {
    if (!inited || oldTarget == nullptr) {
        return;
    }
    Rules* rules = InstalledRules();
    // Losing sight of the player does not remove the player from the lists. Callers that really
    // mean removal pass false.
    if (fromSighnLine && rules != nullptr && rules->IsPlayer(oldTarget)) {
        return;
    }
    // While fleeing, the entry in the main list is kept so that the NPC still has something to run
    // from. The call then looks in the secondary list instead. Personal targets are not touched in
    // either case.
    if (Listed(targetInSightSensor, oldTarget) && currentActionState != ActionState::RunOut) {
        Unlist(targetInSightSensor, oldTarget);
    } else if (Listed(secondaryTargetInSightSensor, oldTarget)) {
        Unlist(secondaryTargetInSightSensor, oldTarget);
    }
}

bool SmartHumanoidController::HasTarget(const HitEntity* entity) const {
    return Listed(personalTargets, entity) || Listed(targetInSightSensor, entity) ||
           Listed(secondaryTargetInSightSensor, entity);
}

bool SmartHumanoidController::HasPersonalTarget(const HitEntity* entity) const {
    return Listed(personalTargets, entity);
}

// Starts the countdown back to the quiet controller. The changeOnDummy flag makes repeated calls
// harmless: a second one neither subscribes twice nor restarts the timer. DeInit undoes the
// subscription only when this flag is set.
void SmartHumanoidController::InitBackToDummyLogic() {
    if (!inited || changeOnDummy) {
        return;
    }
    if (Rules* rules = InstalledRules(); rules != nullptr && currentStatus) {
        rules->ListenForSearchReset(currentStatus.get(), *this, true);
    }
    changeOnDummy = true;
    BackToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::ResetSearchTimer(HitEntity*) {
    BackToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::AggroOnHitEvent(HitEntity* disturber) {
    AddPersonalTarget(disturber);
}

void SmartHumanoidController::DropGunOnDeath() {
    if (!rootTransform) {
        return;
    }
    PickUpManager* pickUps = PickUpManager::Instance();
    if (pickUps == nullptr) {
        return;
    }
    // The drop point is one unit to the NPC's left, since the root's right axis is subtracted from
    // its position.
    const Vector3 point = rootTransform->position() - rootTransform->right();
    Rules* rules = InstalledRules();
    const GameManager* game = GameManager::Instance();
    // In this game mode ammunition is never dropped: transformers leave energy and everyone else
    // leaves nothing.
    if (game != nullptr && game->IsTransformersGame) {
        if (rules != nullptr && currentStatus && rules->IsTransformer(currentStatus.get())) {
            pickUps->GenerateEnergyOnPoint(point);
        }
        return;
    }
    if (WeaponController) {
        if (const auto* gun = dynamic_cast<const RangedWeapon*>(WeaponController->CurrentWeapon());
            gun != nullptr && WeaponController->CurrentArchetype() == WeaponArchetype::Ranged) {
            pickUps->GenerateBulletsOnPoint(point, gun->AmmoType);
        }
    }
}

// The flags are only ever raised here, from physics steps, and are lowered together once a frame's
// movement has been sent. A side therefore counts as blocked if any contact was reported since the
// last movement.
void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType sensorType) {
    switch (sensorType) {
    case HumanoidSensorType::Front:
        frontBlocked = true;
        break;
    case HumanoidSensorType::Right:
        rightBlocked = true;
        break;
    case HumanoidSensorType::Left:
        leftBlocked = true;
        break;
    }
}

void SmartHumanoidController::DropSensorStatus() {
    frontBlocked = rightBlocked = leftBlocked = false;
}

// The callback runs only if the weapon really changed. Callers use it to set attackDistance, so
// the distance stays matched to the weapon in hand when activation is refused.
void SmartHumanoidController::ChangeWeaponType(WeaponArchetype type,
                                               const std::function<void()>& onSuccess) {
    if (WeaponController && WeaponController->ActivateWeaponByType(type) && onSuccess) {
        onSuccess();
    }
}

// ---- per frame ----

void SmartHumanoidController::FixedUpdate() {
    if (inited) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void SmartHumanoidController::Update() {
    FrameStep();
}

void SmartHumanoidController::FrameStep() {
    // While the NPC is being moved into or out of a vehicle the whole frame is skipped, so no
    // attack or movement is sent. FixedUpdate lacks this check, so targets are still chosen
    // meanwhile.
    if (!inited || !rootTransform || (AnimationController && AnimationController->CantMove())) {
        return;
    }
    // The brain's object is pinned to its parent with no offset or rotation. The sight line and
    // nearest-point queries start from this transform and would drift off the NPC otherwise.
    transform()->SetLocalPosition(Vector3::zero);
    transform()->SetLocalRotation(engine::Quaternion::identity);
    if (WeaponController) {
        // The order matters: the weapon reports its state, UpdateAttack may alter that same object
        // through its reference, and ProceedMove then sends the altered state to the animation.
        currentAttackState = WeaponController->UpdateAttackState(attackEnemy);
    }
    UpdateAttack(currentAttackState);
    ProceedMove();
}

void SmartHumanoidController::UpdateAttack(AttackState& state) {
    Rules* rules = InstalledRules();
    // The player's death is checked every frame, so the NPC stops attacking at once and does not
    // wait for the next slow update to drop the target.
    if (HitEntity* target = enemyTarget.get();
        target != nullptr && rules != nullptr && rules->IsPlayer(target) && rules->PlayerDied()) {
        enemyTarget = TargetHandle();
    }
    // The weapon's own aim flag is saved before it can be overwritten below. If the extended value
    // were stored in previousAim, the extension would look like fresh aiming and restart itself
    // without end.
    const bool holderAim = state.Aim;
    if (!holderAim && previousAim) {
        lastAimTime = Now();
        smoothAim = true;
    }
    // Once the weapon stops aiming, Aim is held true for AimDelay longer, so brief gaps between
    // shots do not make the NPC lower and raise its arms.
    if (smoothAim) {
        if (Now() < lastAimTime + AimDelay) {
            state.Aim = true;
        } else {
            smoothAim = false;
        }
    }
    previousAim = holderAim;
    // Each frame that reports this state refills the timer, so the sidestep in ProceedMove lasts
    // until StrafeTime after the last such report.
    if (state.RangedAttackState == RangedAttackState::ShootInFriendly) {
        strafeTimer = StrafeTime;
    }
    if (WeaponController && !WeaponController->CheckCurrentWeaponAmmoExist()) {
        // Out of ammunition, the NPC falls back to melee. Its attack distance shrinks with the
        // weapon, which makes UpdateEnemyState close in and not stop at shooting range.
        ChangeWeaponType(WeaponArchetype::Melee, [this] {
            previousAim = false;
            attackDistance = MeleeAttackDistance;
        });
    }
    if (state.CanAttack && WeaponController) {
        WeaponController->Attack(enemyTarget.get());
    }
}

// Height is dropped before filtering, so the heading stays level on slopes. Path following and
// fleeing share one filter, which blends the old heading into the new one when the NPC switches
// between them.
Vector3 SmartHumanoidController::SmoothDirection(const Vector3& direction) {
    velocityFilter.AddSample({direction.x, direction.z});
    const engine::Vector2 value = velocityFilter.GetValue();
    return Vector3(value.x, 0.0f, value.y).normalized();
}

void SmartHumanoidController::ProceedMove() {
    if (!inited || !rootTransform) {
        return;
    }
    const Vector3 root = rootTransform->position();
    Vector3 move = Vector3::zero;
    Vector3 strafe = Vector3::zero;
    // The default look point is straight ahead at head height, so a frame without a path or a
    // target does not turn the NPC.
    Vector3 look = root + rootTransform->forward() + Vector3::up * TargetHeightOffset;
    engine::NavMeshAgent* agent = NavMeshAgent.get();
    if (moveToDestination) {
        if (agent != nullptr && agent->isActiveAndEnabled() && agent->hasPath()) {
            Vector3 v = SmoothDirection((agent->steeringTarget() - root).normalized());
            // Obstacles are avoided only when not attacking. An NPC that fires as it walks keeps
            // to the path's heading.
            if (!attackEnemy) {
                v = CalculateMoveVectorWithObstaclesAvoid(v, true, EvadeTime);
            }
            strafe.y = moveSpeed;
            look = root + v + Vector3::up * TargetHeightOffset;
            move = v;
        }
        // Fleeing overrides the path heading computed above: the NPC runs directly away from its
        // target, with no path needed. Without rules the threat's position falls back to the NPC's
        // own.
        if (HitEntity* target = enemyTarget.get();
            currentActionState == ActionState::RunOut && target != nullptr) {
            Rules* rules = InstalledRules();
            const Vector3 from = rules != nullptr ? rules->Position(target) : root;
            Vector3 v = SmoothDirection((root - from).normalized());
            v = CalculateMoveVectorWithObstaclesAvoid(v, true, RunOutEvadeTime);
            strafe.y = moveSpeed;
            look = root + v + Vector3::up * TargetHeightOffset;
            move = v;
        }
    } else {
        if (agent != nullptr && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
            agent->SetIsStopped(true);
        }
        look = enemyTargetPosition + Vector3::up * TargetHeightOffset;
        if (enemyTarget) {
            // Standing still, the NPC keeps a direction towards its enemy but at a speed of 0.01,
            // so the movement is close to nothing while the record still carries a heading.
            move = (enemyTargetPosition - root).normalized();
            moveSpeed = 0.01f;
        }
    }
    // The sidestep comes last and replaces both vectors. Overwriting strafe also discards the
    // forward speed kept in strafe.y, so for an upright NPC the smoothed speed sinks towards zero
    // while it lasts.
    if (strafeTimer > 0.0f) {
        // Sideways along the root's own right axis.
        strafe = rootTransform->right();
        move = (enemyTargetPosition - root).normalized();
        strafeTimer -= engine::Time::deltaTime();
    }
    SendInput(move, strafe, look);
}

void SmartHumanoidController::SendInput(const Vector3& move, const Vector3& strafe,
                                        const Vector3& look) {
    // Only the forward speed given to the animation is eased. CamMove uses moveSpeed directly and
    // changes at once.
    smoothedSpeed =
        engine::Mathf::Lerp(smoothedSpeed, strafe.y, LerpMult * engine::Time::deltaTime());
    input.CamMove = move * moveSpeed;
    input.InputMove = Vector3(strafe.x, smoothedSpeed, strafe.z);
    input.LookPos = look;
    input.SmoothAimRotation = true;
    input.AimTurn = true;
    input.AttackState = currentAttackState;
    if (AnimationController) {
        AnimationController->Move(input);
    }
    // Cleared after the movement is computed, because obstacle avoidance reads these flags.
    // Triggers still in contact raise them again at the next physics step.
    DropSensorStatus();
}

Vector3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(Vector3 currentMoveVector,
                                                                       bool resetEvade,
                                                                       float evadeTime) {
    Vector3 result = currentMoveVector;
    if (evadeTimer > 0.0f) {
        // During an evasion the stored heading replaces the wanted one. Without it the NPC would
        // turn back into the obstacle as soon as the front trigger cleared.
        if (stashedMoveVector == Vector3::zero) {
            stashedMoveVector = currentMoveVector;
        } else {
            result = stashedMoveVector;
        }
        if (resetEvade) {
            evadeTimer -= engine::Time::deltaTime();
            if (evadeTimer <= 0.0f) {
                stashedMoveVector = Vector3::zero;
            }
        }
    }
    // Right is the default side, and left is taken only when the right trigger alone is blocked.
    // Heading (0,0,1) with right (1,0,0) becomes (0.71,0,0.71). If the front is still blocked next
    // frame, the stored heading is bent again to about (0.92,0,0.38), so the turn sharpens until
    // the way is clear.
    if (frontBlocked) {
        const Vector3 right = rootTransform->right().normalized();
        if (leftBlocked) {
            result = result + right;
        } else if (rightBlocked) {
            result = result - right;
        } else {
            result = result + right;
        }
        result = result.normalized();
        evadeTimer = evadeTime;
        stashedMoveVector = result;
    }
    return result;
}

// ---- every 0.5 s ----

void SmartHumanoidController::SlowUpdate() {
    if (!inited) {
        return;
    }
    Rules* rules = InstalledRules();
    // The search also writes rangeToNearestTarget, which is a squared distance, or infinity when
    // nothing is found. Both orders are then cleared, so attacking and moving have to be decided
    // again on every slow update.
    enemyTarget = TargetHandle(FindNearesEnemyTarget(rangeToNearestTarget));
    attackEnemy = false;
    moveToDestination = false;
    if (HitEntity* target = enemyTarget.get()) {
        BackToTargetSearching = BackToTargetSearchingTime;
        HitEntity* status = currentStatus.get();
        switch (NPCActionType) {
        case ActionType::Agressive:
            UpdateEnemyState(rangeToNearestTarget);
            break;
        case ActionType::Neutral:
            // A neutral NPC fights only above 30% of its health: with a maximum of 100 it stands
            // at 31 and flees at 30.
            if (rules != nullptr && status != nullptr &&
                rules->Health(status) > 0.3f * rules->MaxHealth(status)) {
                UpdateEnemyState(rangeToNearestTarget);
            } else {
                RunAwayFromTarget(target);
            }
            break;
        case ActionType::Coward:
            RunAwayFromTarget(target);
            break;
        }
        return;
    }
    // Searching begins only after InitBackToDummyLogic was called and the timer ran out without a
    // target. A found target or a ResetSearchTimer call refills the timer.
    if (changeOnDummy && BackToTargetSearching <= 0.0f) {
        SearchForTarget();
        // The quiet brain took over: this one is back in its pool.
        if (!inited) {
            return;
        }
    } else if (BackToTargetSearching > 0.0f) {
        // One tick of the timer per slow update, so its 0.5 s pass in one tick.
        BackToTargetSearching -= slowUpdateProc->DeltaTime();
    }
    // A lost enemy does not end the chase at once: the NPC first heads for the last known
    // position. Any other action, fleeing included, stops here, so a later flight begins with a
    // new sprint.
    if (currentActionState == ActionState::Enemy) {
        UpdateEnemyLostState();
    } else {
        currentActionState = ActionState::None;
    }
}

bool SmartHumanoidController::PassesPredicate(HitEntity* target, bool personal) {
    Rules* rules = InstalledRules();
    BaseNPC* npc = CurrentControlledNpc.get();
    if (target == nullptr || rules == nullptr || npc == nullptr) {
        return false;
    }
    if (personal || IsFCKingManiac) {
        return !rules->IsFriendly(target, *npc);
    }
    return rules->IsHostile(target, *npc);
}

// Prunes `list`, then returns the closest living candidate. minRange goes in as the limit and
// comes out as the winner's squared distance, so a target 5 m away leaves 25. An empty handle
// means minRange is unchanged.
SmartHumanoidController::TargetHandle
SmartHumanoidController::SearchTargetInArray(EntityList& list, EntityList& working, bool personal,
                                             float& minRange) {
    Rules* rules = InstalledRules();
    working.clear();
    for (auto it = list.begin(); it != list.end();) {
        // Entries whose entity no longer resolves fail the predicate too, so this loop also clears
        // out stale handles.
        if (PassesPredicate(it->get(), personal)) {
            working.push_back(*it);
            ++it;
        } else {
            it = list.erase(it);
        }
    }
    TargetHandle best;
    const Vector3 root = rootTransform->position();
    // The walk is over the working copy because targetInSightSensor can grow inside the loop, and
    // it may be the very list being searched.
    for (std::size_t i = 0; i < working.size(); ++i) {
        HitEntity* candidate = working[i].get();
        if (candidate == nullptr) {
            continue;
        }
        if (!rules->IsActive(candidate)) {
            if (!rules->IsPlayerForm(candidate)) {
                continue;
            }
            // The player changed form (into a vehicle, out of one): follow the current one.
            candidate = rules->PlayerAsTarget();
            if (candidate == nullptr) {
                continue;
            }
            working[i] = TargetHandle(candidate);
            if (!Listed(targetInSightSensor, candidate)) {
                targetInSightSensor.emplace_back(candidate);
            }
        }
        if (rules->IsDead(candidate)) {
            continue;
        }
        const Vector3 nearest = rules->NearestPoint(candidate, transform()->position());
        const float range = (nearest - root).sqrMagnitude();
        if (range <= minRange) {
            minRange = range;
            best = TargetHandle(candidate);
        }
    }
    return best;
}

SmartHumanoidController::HitEntity*
SmartHumanoidController::FindNearesEnemyTarget(float& minRange) {
    minRange = std::numeric_limits<float>::infinity();
    Rules* rules = InstalledRules();
    if (personalTargets.empty() && targetInSightSensor.empty() &&
        secondaryTargetInSightSensor.empty()) {
        if (DebugLog) {
            engine::Log::Info("Вокруг ни души");
        }
        return nullptr;
    }
    if (rules == nullptr || !rootTransform) {
        return nullptr;
    }
    // The lists are tried in strict order, and the next is searched only if the last gave nothing.
    // A personal enemy 40 m away is therefore chosen over a hostile one at 5 m.
    TargetHandle found =
        SearchTargetInArray(personalTargets, personalTargetsToAttack, true, minRange);
    if (!found) {
        found = SearchTargetInArray(targetInSightSensor, targetsToAttack, false, minRange);
    }
    if (!found) {
        found = SearchTargetInArray(secondaryTargetInSightSensor, secondaryTargetsToAttack, false,
                                    minRange);
    }
    HitEntity* target = found.get();
    if (target != nullptr) {
        // Someone in an armoured vehicle is replaced by the vehicle, so the attack goes to what
        // shields them. The range stays the one measured to the original target.
        if (HitEntity* vehicle = rules->ArmouredVehicleOf(target)) {
            target = vehicle;
        }
    }
    if (DebugLog) {
        engine::Log::Info(target == nullptr
                              ? std::string("Не нашел подходящей цели")
                              : "Выбрал целью " + rules->TransformOf(target)->gameObject()->name());
    }
    return target;
}

Vector3 SmartHumanoidController::ProjectionOnGround(HitEntity* target, float& heightSqr) {
    Rules* rules = InstalledRules();
    const Vector3 position = rules->Position(target);
    Vector3 ground = position;
    engine::RaycastHit hit;
    // The ray starts one unit above the target so that it does not begin inside the ground under
    // its feet. If nothing is hit, the target's own position is returned with height 0, and it is
    // treated as standing.
    if (engine::Physics::Raycast(position + Vector3::up, Vector3::down, hit,
                                 engine::Mathf::Infinity, rules->ProjectionLayerMask())) {
        ground = hit.point;
    }
    heightSqr = (position - ground).sqrMagnitude();
    return ground;
}

void SmartHumanoidController::UpdateEnemyState(float minRange) {
    Rules* rules = InstalledRules();
    HitEntity* target = enemyTarget.get();
    if (rules == nullptr || target == nullptr) {
        return;
    }
    // An NPC with no ranged weapon flees from a target in a driver's seat, whatever its
    // temperament.
    if (rules->IsDriverSeat(target) && WeaponController &&
        !WeaponController->HaveWeaponWithArchetype(WeaponArchetype::Ranged)) {
        RunAwayFromTarget(target);
        return;
    }
    float heightSqr = 0.0f;
    enemyTargetPosition = ProjectionOnGround(target, heightSqr);
    if (WeaponController && WeaponController->CurrentArchetype() == WeaponArchetype::Ranged &&
        WeaponController->CurrentWeapon() != nullptr) {
        attackDistance = AirAttackDistanceCounter * RangeAttackDistance;
    }
    // The NPC stops two units inside its attack distance. With a distance of 10, follow is 8: at
    // 12 it only approaches, at 9 it may fire while walking (81 lies between 64 and 100), and at 7
    // it stands. The squares match minRange, which is squared too.
    const float follow = attackDistance - 2.0f;
    const float followSqr = follow * follow;
    // The cheap range test comes first, so no path is computed when the target is already close.
    // The path call fills `path`, which SetNavMeshPath then hands to the agent.
    if (followSqr <= minRange && CalculatePathToPoint(enemyTargetPosition) &&
        (heightSqr < FlyingCheckHigh || heightSqr <= attackDistance * attackDistance)) {
        SetNavMeshPath();
    } else {
        attackEnemy = true;
        moveToDestination = false;
    }
    // This method takes a plain distance, unlike minRange, so the range is measured again with
    // magnitude.
    SwitchOnComfortWeapon(
        (rules->NearestPoint(target, transform()->position()) - rootTransform->position())
            .magnitude());
    const bool inWater = currentStatus && rules->InWater(currentStatus.get());
    if (attackDistance * attackDistance > minRange && TargetInSightLine(target) && !inWater) {
        engine::NavMeshAgent* agent = NavMeshAgent.get();
        // The agent is on the last leg when its next corner is practically its destination. Until
        // then a walking target is not fired at, even in range, so the NPC rounds the corner
        // first. Targets high above the ground are exempt, as the path leads only to the point
        // beneath them.
        const bool atCorner =
            agent != nullptr && agent->hasPath() &&
            (agent->steeringTarget() - agent->destination()).sqrMagnitude() < TargetCornersError;
        attackEnemy = heightSqr >= FlyingCheckHigh || atCorner;
        if (followSqr > minRange && attackEnemy) {
            moveToDestination = false;
        }
        Talk(PhraseType::Attack);
    } else {
        Talk(PhraseType::Alarm);
    }
    currentActionState = ActionState::Enemy;
}

bool SmartHumanoidController::TargetInSightLine(HitEntity* target) const {
    Rules* rules = InstalledRules();
    int mask = AnimationController ? AnimationController->GroundLayerMask : 0;
    // The layers a vehicle or ragdoll target's own body may occupy are taken out of the mask.
    // Otherwise the line could end on the target itself and count as blocked.
    if (rules->IsVehicle(target) || rules->IsDriverSeat(target)) {
        mask &= ~bigDynamicLM;
    }
    if (rules->IsRagdollPart(target)) {
        mask &= ~smallDynamicLM;
    }
    const Vector3 from = transform()->position() + rules->ShootOffset(currentStatus.get());
    const Vector3 to = rules->Position(target) + rules->ShootOffset(target);
    return !engine::Physics::Linecast(from, to, mask);
}

// Leaves its result in the shared `path` member, overwriting the previous one. Call SetNavMeshPath
// only after this returns true and before another calculation.
bool SmartHumanoidController::CalculatePathToPoint(const Vector3& point) {
    engine::NavMeshAgent* agent = NavMeshAgent.get();
    if (agent == nullptr || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) {
        return false;
    }
    path.ClearCorners();
    return agent->CalculatePath(point, path);
}

void SmartHumanoidController::SetNavMeshPath() {
    if (engine::NavMeshAgent* agent = NavMeshAgent.get()) {
        agent->SetIsStopped(false);
        agent->SetPath(path);
    }
    moveToDestination = true;
    moveSpeed = RunSpeed;
}

void SmartHumanoidController::SwitchOnComfortWeapon(float rangeToClosestTarget) {
    // A ranged weapon is drawn only strictly between melee range and firing range. Nothing here
    // switches back to melee when the target comes close; that happens in UpdateAttack when
    // ammunition runs out.
    if (rangeToClosestTarget >= RangeAttackDistance ||
        rangeToClosestTarget <= MeleeWeaponDistance || !WeaponController ||
        WeaponController->CurrentArchetype() == WeaponArchetype::Ranged) {
        return;
    }
    ChangeWeaponType(WeaponArchetype::Ranged, [this] { attackDistance = RangeAttackDistance; });
}

void SmartHumanoidController::RunAwayFromTarget(HitEntity* target) {
    // The start time is taken only on entering the flight. Later slow updates keep it, so the
    // sprint bonus ends after SprintDurationTime and the NPC runs on at normal speed.
    if (currentActionState != ActionState::RunOut) {
        startRunTime = Now();
        Talk(PhraseType::RunOut);
    }
    if (!SectorManager::Exists() ||
        SectorManager::Instance().IsInActiveSector(rootTransform->position())) {
        previousAim = false;
        moveToDestination = true;
        moveSpeed =
            Now() - startRunTime < SprintDurationTime ? RunSpeed * RunOutSpeedCounter : RunSpeed;
        currentActionState = ActionState::RunOut;
        return;
    }
    // Outside the active sector the NPC gives up fleeing, loses its indiscriminate hostility and
    // drops to walking speed.
    RemoveTarget(target, false);
    IsFCKingManiac = false;
    moveSpeed = WalkSpeed;
}

void SmartHumanoidController::UpdateEnemyLostState() {
    // The threshold is a squared distance of 1, so the NPC counts as arrived within one unit of
    // the last known position. No new path is computed: the agent resumes the one it already
    // holds.
    if ((rootTransform->position() - enemyTargetPosition).sqrMagnitude() > 1.0f) {
        moveToDestination = true;
        moveSpeed = RunSpeed;
        if (engine::NavMeshAgent* agent = NavMeshAgent.get();
            agent != nullptr && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
            agent->SetIsStopped(false);
        }
        return;
    }
    currentActionState = ActionState::None;
}

void SmartHumanoidController::SearchForTarget() {
    // Zero marks a search that has not begun. The first call stamps the time, and later calls
    // measure against it until BackToDummyTime has passed.
    if (SearchingStartTime == 0.0f) {
        SearchingStartTime = Now();
    }
    if (Now() - SearchingStartTime >= BackToDummyTime) {
        SearchingStartTime = 0.0f;
        // The timer is reset before this call because the brain is de-initialised inside it.
        // SlowUpdate checks `inited` straight afterwards for the same reason.
        if (BaseNPC* npc = CurrentControlledNpc.get()) {
            // De-initialises and pools this brain.
            npc->ChangeController(npc->QuietControllerType);
        }
        return;
    }
    const Vector3 here = transform()->position();
    // The wander point lies within one unit of the NPC on each horizontal axis, so it shuffles
    // about on the spot. If no path leads there, it stays put until the next slow update picks
    // another.
    const Vector3 point(here.x + engine::Random::Range(-1.0f, 1.0f), here.y,
                        here.z + engine::Random::Range(-1.0f, 1.0f));
    if (CalculatePathToPoint(point)) {
        SetNavMeshPath();
        moveToDestination = true;
    }
}

void SmartHumanoidController::Talk(PhraseType type) {
    BaseNPC* npc = CurrentControlledNpc.get();
    TalkingObject* voice = npc != nullptr ? npc->NPCPhrases.get() : nullptr;
    if (voice == nullptr) {
        // A setup error, reported; the NPC still fights or flees in silence.
        engine::Log::Error("SmartHumanoidController: NPC '" +
                           (npc != nullptr ? npc->gameObject()->name() : std::string("?")) +
                           "' has no TalkingObject");
        return;
    }
    voice->TalkPhraseOfType(type);
}

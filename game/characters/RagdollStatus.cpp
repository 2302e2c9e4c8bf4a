/*
 * Holds the health and the bodies of a ragdoll and links them to the RagdollWakeUper that controls
 * it. Init caches the rigidbodies and turns the named bones into damage receivers, which then call
 * OnHit and ApplyForce here. Damage and death go on through wakeUper to the main body, so wakeUper
 * has to be set before Init, which also takes the rest speed from it. StartWakeUpCheck runs a
 * routine that polls the bones until they lie still, and DeInit undoes the links and stops that
 * routine.
 */
#include "game/characters/RagdollStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterWaterSensor.h"
#include "game/characters/RagdollDamageReciever.h"
#include "game/core/PoolManager.h"
#include "game/npc/EntityManager.h"
#include "game/npc/RagdollWakeUper.h"

#include <algorithm>

namespace {

engine::Routine CheckWakeUpAbility(engine::Ptr<RagdollStatus> self) {
    co_await engine::WaitForSeconds(RagdollStatus::BeginCheckWakeUpAbilityTime);
    // The handle is read again after each wait, because the status may be gone by the time the
    // routine resumes.
    while (RagdollStatus* status = self.get()) {
        RagdollWakeUper* wakeUper = status->wakeUper.get();
        if (wakeUper == nullptr) {
            co_return;
        }
        // Rest ends the routine for good, so a later check needs a new StartWakeUpCheck; a ragdoll
        // still moving gets a TryWakeup and another wait.
        if (status->BonesAtRest()) {
            wakeUper->SetRagdollWakeUpStatus(true);
            co_return;
        }
        wakeUper->TryWakeup();
        co_await engine::WaitForSeconds(RagdollStatus::CheckWakeUpAbilityPeriod);
    }
}

} // namespace

void RagdollStatus::Init(float maxHp, float currentHp,
                         const Game::Character::CharacterController::Defence& newDefence,
                         engine::GameObject* rootObject,
                         Game::Character::CharacterController::Faction newFaction,
                         HitEffectType hitEffect) {
    mainRootObject = rootObject;
    Health->Setup(currentHp, maxHp);
    Defence = newDefence;
    // Clearing the flag lets the same component serve another knock-down after an earlier death.
    Dead = false;
    Faction = newFaction;
    HitEffect = hitEffect;
    const RagdollWakeUper* controller = wakeUper.get();
    canNotWakeUpSpeed = controller != nullptr && controller->IsPlayer() ? CanNotWakeUpSpeedPlayer
                                                                        : CanNotWakeUpSpeedNpc;
    // The search includes inactive children and runs once per root: a repeated Init keeps the list
    // until DeInit resets the flag.
    if (!rigidbodiesCached && rootObject != nullptr) {
        for (engine::Rigidbody* body :
             rootObject->GetComponentsInChildren<engine::Rigidbody>(true)) {
            rigidbodies.emplace_back(body);
        }
        rigidbodiesCached = true;
    }
    if (auto* sensor = WaterSensor.get()) {
        sensor->Init(this);
    }
    // The receivers are collected afresh on each Init, otherwise a repeated call would list them
    // twice.
    damageRecievers.clear();
    for (const engine::Ptr<engine::Rigidbody>& handle : rigidbodies) {
        engine::Rigidbody* body = handle.get();
        if (body == nullptr) {
            continue;
        }
        const std::string& name = body->gameObject()->name();
        // Only the named bones take damage, but the other bodies stay in rigidbodies and are still
        // moved by ApplyForce.
        if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), name) ==
            SourcedBonesNames.end()) {
            continue;
        }
        // A receiver left from an earlier Init is reused, so a bone does not gather several that
        // would each report the same collision.
        auto* reciever = body->GetComponent<RagdollDamageReciever>();
        if (reciever == nullptr) {
            reciever = body->gameObject()->AddComponent<RagdollDamageReciever>();
        }
        damageRecievers.emplace_back(reciever);
        reciever->RdStatus = this;
        reciever->Faction = newFaction;
        reciever->NpcShootVectorOffset = engine::Vector3::zero;
        reciever->rootParent = rootObject;
        reciever->rigidBody = body;
        reciever->DamageMultiplier =
            name == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
        if (name == ChestName && BoneSource) {
            engine::GameObject* sensor = PoolManager::Instance().GetFromPool(BoneSource.get());
            if (sensor == nullptr) {
                break;
            }
            // Pooled objects keep the pose of their last use, so the local position and rotation
            // are reset after parenting to put the sensor exactly on the chest.
            sensor->transform()->SetParent(body->transform(), false);
            sensor->transform()->SetLocalPosition(engine::Vector3::zero);
            sensor->transform()->SetLocalRotation(engine::Quaternion::identity);
            reciever->RecieverSensor = sensor;
        }
    }
}

void RagdollStatus::DeInit() {
    for (const engine::Ptr<RagdollDamageReciever>& handle : damageRecievers) {
        if (RagdollDamageReciever* reciever = handle.get()) {
            // The sensor goes back first; clearing RdStatus then makes the bone ignore further
            // hits and collisions, since the component itself stays on it.
            reciever->DeInit();
            reciever->RdStatus = nullptr;
        }
    }
    damageRecievers.clear();
    rigidbodies.clear();
    rigidbodiesCached = false;
    StopRoutine(wakeUpCheck);
    EntityManager::Instance().UnregisterRagdoll(wakeUper.get());
}

void RagdollStatus::StartWakeUpCheck() {
    // Stopping the old routine first keeps two checks from running side by side.
    StopRoutine(wakeUpCheck);
    if (gameObject()->activeInHierarchy()) {
        wakeUpCheck = StartRoutine(CheckWakeUpAbility(this));
    }
}

bool RagdollStatus::BonesAtRest() const {
    // One fast bone is enough to fail: at 0.2 it holds an NPC down (limit 0.1) but not a player
    // (limit 0.3). Lost receivers count as resting, and so does an empty list.
    return std::all_of(damageRecievers.begin(), damageRecievers.end(),
                       [this](const engine::Ptr<RagdollDamageReciever>& reciever) {
                           return !reciever || reciever->Magnitude() <= canNotWakeUpSpeed;
                       });
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                          float defenceReduction) {
    RagdollWakeUper* controller = wakeUper.get();
    auto* body =
        controller != nullptr ? dynamic_cast<HitEntity*>(controller->mainHitEntity.get()) : nullptr;
    if (body != nullptr) {
        body->KilledByAbillity = KilledByAbillity;
    }
    // A corpse passes nothing on: the body's health must not fall twice for one death.
    const bool wasDead = Dead;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The flag was read before the base call, so a hit during which Dead turns true still reaches
    // the controller, while later ones do not.
    if (!wasDead && controller != nullptr) {
        controller->OnHealthChange(damage);
    }
}

void RagdollStatus::OnDie() {
    if (Dead) {
        return;
    }
    // Set before the body is told to die, so that a call coming back here during that ends at the
    // check above.
    Dead = true;
    RagdollWakeUper* controller = wakeUper.get();
    auto* body =
        controller != nullptr ? dynamic_cast<HitEntity*>(controller->mainHitEntity.get()) : nullptr;
    const bool player = controller != nullptr && controller->IsPlayer();
    if (body != nullptr) {
        body->KilledByAbillity = KilledByAbillity;
        // The last hitter is passed on so that the body's death has the same owner as the
        // ragdoll's.
        body->Die(LastHitOwner.get());
    }
    // A player's ragdoll is left in place here; only others are shut down through the controller.
    if (!player && controller != nullptr) {
        controller->DeInitRagdoll(true, true, false);
    }
}

void RagdollStatus::Drowning(float waterDepth, float) {
    if (RagdollWakeUper* controller = wakeUper.get()) {
        controller->Drowning(waterDepth);
    }
    // The controller hears of the depth on every call, but the death and the stopping of the bones
    // happen once.
    if (!Dead) {
        OnDie();
        for (const engine::Ptr<engine::Rigidbody>& body : rigidbodies) {
            if (body) {
                body->SetVelocity(engine::Vector3::zero);
            }
        }
    }
}

void RagdollStatus::ApplyForce(engine::Rigidbody* part, const engine::Vector3& force) {
    for (const engine::Ptr<engine::Rigidbody>& handle : rigidbodies) {
        if (engine::Rigidbody* body = handle.get()) {
            const float counter = body == part ? ToSpecificBodyForceCounter : 1.0f;
            // VelocityChange ignores mass, so light and heavy bones gain the same speed. A force
            // of length 0.5 adds 0.5 to each bone and 0.75 to the one that was hit.
            body->AddForce(force * counter, engine::ForceMode::VelocityChange);
        }
    }
}

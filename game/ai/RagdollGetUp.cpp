/*
 * Takes a body from knock-down through getting up to the return of control. Init puts the
 * controller into Ragdolled, SetRagdollWakeUpStatus stores the lying pose and moves it to
 * BlendToAnim, and Blend fades into the animation until the state is Animated and a timed routine
 * calls DeInitRagdoll. A knock-down while Animated cancels that routine and starts over. One
 * shared object serves the controllers, so the state of each ragdoll lives in the self passed in.
 * mainObject marks a body still held: once it is cleared, DeInitRagdoll does nothing.
 */
#include "game/ai/RagdollGetUp.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/characters/AnimationController.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Human.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/RagdollStatus.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollDrowning.h"

#include <algorithm>

namespace {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;

// The ray that finds the ground under a getting-up body starts this far above its root.
constexpr float GroundRayLift = 0.2f;
// Starting value for the highest-ground search in Blend, low enough for ground above it to win the
// max.
constexpr float NoGroundHeight = -1000.0f;

// This cast and the two below give null for an unset reference as well as for another type, so
// callers test the result.
HitEntity* MainEntity(const RagdollWakeUper& self) {
    return dynamic_cast<HitEntity*>(self.mainHitEntity.get());
}
Human* MainHuman(const RagdollWakeUper& self) {
    return dynamic_cast<Human*>(self.mainHuman.get());
}
RagdollStatus* Status(const RagdollWakeUper& self) {
    return dynamic_cast<RagdollStatus*>(self.rdStatus.get());
}

engine::Transform* Bone(const RagdollWakeUper& self, HumanBodyBones bone) {
    const engine::Animator* animator = self.anim.get();
    engine::Transform* found = animator != nullptr ? animator->GetBoneTransform(bone) : nullptr;
    // A ragdoll without an avatar still has the hips the controller hangs under.
    if (found == nullptr && bone == HumanBodyBones::Hips) {
        engine::Transform* parent = self.transform()->parent();
        found = parent != nullptr && parent->name() == "hips" ? parent : nullptr;
    }
    return found;
}

// With one side unmapped the other side's bone stands for the pair; with neither the result is the
// zero vector.
Vector3 Midpoint(const RagdollWakeUper& self, HumanBodyBones left, HumanBodyBones right) {
    const engine::Transform* l = Bone(self, left);
    const engine::Transform* r = Bone(self, right);
    if (l == nullptr || r == nullptr) {
        return l != nullptr ? l->position() : (r != nullptr ? r->position() : Vector3::zero);
    }
    return (l->position() + r->position()) * 0.5f;
}

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// The ragdoll's root object: the animator's, else the topmost object above the controller.
engine::Transform* RagdollRoot(const RagdollWakeUper& self) {
    if (engine::Transform* root = self.rootTransform.get()) {
        return root;
    }
    return self.transform()->root();
}

// The controller may be gone by the end of the wait, so it is held through a Ptr and looked up
// again afterwards.
engine::Routine ReturnControlAfter(engine::Ptr<RagdollWakeUper> self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (RagdollWakeUper* controller = self.get()) {
        controller->DeInitRagdoll(false, true, false);
    }
}

} // namespace

void RagdollGetUp::Install() {
    // Static, so the address handed to InstallBehaviour stays valid after this function returns.
    static RagdollGetUp behaviour;
    RagdollWakeUper::InstallBehaviour(&behaviour);
}

void RagdollGetUp::Init(RagdollWakeUper& self, engine::GameObject* rootObject, float maxHp,
                        float currentHp, const Defence& newDefence, Faction newFaction) {
    // The layer number is shared by all controllers and looked up while it is still -1.
    if (RagdollWakeUper::BigDynamicLayerNumber == -1) {
        RagdollWakeUper::BigDynamicLayerNumber = engine::LayerMask::NameToLayer("BigDynamic");
    }
    self.anim = self.GetComponentInParent<engine::Animator>();
    if (engine::Animator* animator = self.anim.get()) {
        if (const engine::Animator* source = self.WakeUpAnimController.get()) {
            animator->SetRuntimeAnimatorController(source->runtimeAnimatorController());
        }
        animator->Rebind();
        // Physics moves the bones while the body lies, so the animator stays off until the get-up
        // begins.
        animator->SetEnabled(false);
        self.rootTransform = animator->transform();
    } else {
        self.rootTransform = self.transform()->root();
    }
    self.mainObject = rootObject;
    HitEntity* entity = rootObject != nullptr ? rootObject->GetComponent<HitEntity>() : nullptr;
    self.mainHitEntity = entity;
    auto* human = dynamic_cast<Human*>(entity);
    auto* npc = dynamic_cast<HumanoidStatusNPC*>(entity);
    self.mainHuman = human;
    self.humanoidNPC = npc;
    // Zero, for a body that is neither a Human nor an NPC, means DeInitRagdoll schedules no
    // removal.
    self.ragDollDestroyTime =
        human != nullptr ? human->DestroyTime : (npc != nullptr ? npc->RagdollDestroyTime : 0.0f);

    self.CurrentState = RagdollState::Ragdolled;
    // The status sits on the ragdoll's root for an NPC and on its hips for the player: it is
    // found among the controller's parents either way.
    auto* status = self.GetComponentInParent<RagdollStatus>();
    self.rdStatus = status;
    if (status != nullptr) {
        // The back reference is set before the status is initialised and its wake-up check begins.
        status->wakeUper = &self;
        status->Init(maxHp, currentHp, newDefence, RagdollRoot(self)->gameObject(), newFaction,
                     entity != nullptr
                         ? entity->HitEffect
                         : Game::Character::CharacterController::HitEffectType::Blood);
        status->StartWakeUpCheck();
    }
    self.knockdownTime = engine::Time::time();
    // Starting equal to the knock-down time, this makes the first relaxing of the bones in
    // TryWakeup wait a full ResistTimeout.
    self.resistTime = self.knockdownTime;
    if (const engine::Transform* hips = Bone(self, HumanBodyBones::Hips)) {
        const engine::Transform* root = RagdollRoot(self);
        // Kept in the root's space, so Blend can work out where the hips would stand for any later
        // place and turn of the root.
        self.rdHipsOverRoot = root->InverseTransformPoint(hips->position());
    }

    // The list is rebuilt for each body, inactive children included. Parts tagged Untweakable stay
    // out, so neither Blend nor TryWakeup turns them.
    self.bodyParts.clear();
    for (engine::Transform* part :
         RagdollRoot(self)->GetComponentsInChildren<engine::Transform>(true)) {
        if (!part->gameObject()->CompareTag("Untweakable")) {
            self.bodyParts.push_back({part, part->position(), part->rotation()});
        }
    }
}

// Getting up starts only from Ragdolled and falling back only from Animated. During BlendToAnim
// both requests are ignored, so a hit in the middle of the blend does not restart it.
void RagdollGetUp::SetRagdollWakeUpStatus(RagdollWakeUper& self, bool wakeUp) {
    if (wakeUp) {
        if (self.CurrentState != RagdollState::Ragdolled) {
            return;
        }
        self.rdEndTime = engine::Time::time();
        if (engine::Animator* animator = self.anim.get()) {
            animator->SetEnabled(true);
        }
        self.CurrentState = RagdollState::BlendToAnim;
        // The lying pose is stored in world space, so it stays put when Blend moves the root
        // underneath it.
        for (RagdollWakeUper::BodyPart& part : self.bodyParts) {
            if (const engine::Transform* t = part.Transform.get()) {
                part.StoredPosition = t->position();
                part.StoredRotation = t->rotation();
            }
        }
        // The toes where the avatar maps them, else the feet.
        const bool toes = Bone(self, HumanBodyBones::LeftToes) != nullptr &&
                          Bone(self, HumanBodyBones::RightToes) != nullptr;
        self.rdFeetPosition =
            toes ? Midpoint(self, HumanBodyBones::LeftToes, HumanBodyBones::RightToes)
                 : Midpoint(self, HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot);
        const engine::Transform* head = Bone(self, HumanBodyBones::Head);
        const engine::Transform* hips = Bone(self, HumanBodyBones::Hips);
        self.rdHeadPosition = head != nullptr ? head->position() : Vector3::zero;
        self.rdHipPosition = hips != nullptr ? hips->position() : Vector3::zero;
        // The hips' forward axis points out of the belly: pointing upwards, the body lies on its
        // back. Without hips the chest animation is used.
        const bool onBack = hips != nullptr && hips->forward().y > 0.0f;
        self.currentReplaceTime =
            onBack ? self.WakeUpFromBackAnimationLength : self.WakeUpFromChestAnimLength;
        if (engine::Animator* animator = self.anim.get()) {
            animator->SetBool(onBack ? "GetUpFromBack" : "GetUpFromChest", true);
        }
        self.knockdownTime = engine::Time::time();
        return;
    }
    if (self.CurrentState != RagdollState::Animated) {
        return;
    }
    // Stops the pending ReturnControlAfter, which would otherwise hand control back while the body
    // is lying down again.
    self.StopAllRoutines();
    if (RagdollStatus* status = Status(self)) {
        status->StartWakeUpCheck();
    }
    if (engine::Animator* animator = self.anim.get()) {
        animator->SetEnabled(false);
    }
    self.CurrentState = RagdollState::Ragdolled;
}

// Works in two stages. For getUpTransTime the root is placed anew on each call while the parts
// hold their stored pose; after that the root stays and the stored pose fades out over BlendTime.
void RagdollGetUp::Blend(RagdollWakeUper& self) {
    const float now = engine::Time::time();
    engine::Transform* root = RagdollRoot(self);
    engine::Transform* hips = Bone(self, HumanBodyBones::Hips);
    if (now - self.rdEndTime <= RagdollWakeUper::getUpTransTime && hips != nullptr) {
        // Put the animated body where the ragdoll lies, on the ground under it. The animated
        // hips stand over the root as in the body's own pose; the parts keep their stored
        // pose while the root moves under them. Only the ground ray sets the height, so
        // the ray never starts below the ground.
        const Vector3 animatedHips = root->TransformPoint(self.rdHipsOverRoot);
        // Shifts the root sideways by the gap between the two hip positions. If the ragdoll's hips
        // lie at x = 5 and the animated ones would stand at x = 3, the root moves by 2.
        root->SetPosition(root->position() + Flat(self.rdHipPosition - animatedHips));
        const Vector3 start = root->position() + Vector3::up * GroundRayLift;
        float height = NoGroundHeight;
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                 start, Vector3::down, engine::Mathf::Infinity, self.RayLayerMask.value)) {
            const engine::Collider* collider = hit.collider;
            // The ray starts inside the ragdoll's own limbs, so hits on children of the root are
            // skipped. The highest of the remaining hits is kept, because RaycastAll promises no
            // order.
            if (collider != nullptr && !collider->transform()->IsChildOf(root)) {
                height = std::max(height, hit.point.y);
            }
        }
        Vector3 position = root->position();
        position.y = height;
        root->SetPosition(position);
        const engine::Transform* head = Bone(self, HumanBodyBones::Head);
        const Vector3 feet = Midpoint(self, HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot);
        if (head != nullptr) {
            // Both directions run from feet to head, flattened to the ground plane. Turning one
            // onto the other makes the animated body lie the same way round as the ragdoll did.
            const Vector3 animated = Flat(head->position() - feet);
            const Vector3 stored = Flat(self.rdHeadPosition - self.rdFeetPosition);
            root->SetRotation(root->rotation() * Quaternion::FromToRotation(animated, stored));
        }
    }
    // Weight of the stored pose, clamped to 1 during the placing stage. With a getUpTransTime of
    // 0.1 and a BlendTime of 0.5, 0.35 s after the start gives 1 - 0.25 / 0.5 = 0.5.
    const float blend = engine::Mathf::Clamp01(
        1.0f - (now - self.rdEndTime - RagdollWakeUper::getUpTransTime) / self.BlendTime);
    for (const RagdollWakeUper::BodyPart& part : self.bodyParts) {
        engine::Transform* t = part.Transform.get();
        // The root is in the list too, but it was placed above and must not be pulled back to its
        // stored rotation.
        if (t == nullptr || t == root) {
            continue;
        }
        // Only the hips blend their position. The other parts follow through their parents, so
        // rotation alone sets their pose.
        if (t == hips) {
            t->SetPosition(Vector3::Lerp(t->position(), part.StoredPosition, blend));
        }
        t->SetRotation(Quaternion::Slerp(t->rotation(), part.StoredRotation, blend));
    }
    // The steps below run once, on the call where the stored pose has faded out completely.
    if (blend > 0.0f) {
        return;
    }
    // The alignment above can leave the root tilted, so only its heading is kept and the body
    // stands upright.
    root->SetRotation(Quaternion::Euler(0.0f, root->eulerAngles().y, 0.0f));
    if (engine::Animator* animator = self.anim.get()) {
        // Cleared so that the next get-up starts with just the flag it picks.
        animator->SetBool("GetUpFromBack", false);
        animator->SetBool("GetUpFromChest", false);
    }
    self.CurrentState = RagdollState::Animated;
    // The wait counts from the end of the blend, not from the start of the get-up.
    self.StartRoutine(ReturnControlAfter(&self, self.currentReplaceTime));
}

// Frees a player who has been down longer than ForceWakeupTime: big objects nearby are pushed
// away, the ragdoll takes a hit, and now and then its bones are loosened. For NPCs it does
// nothing.
void RagdollGetUp::TryWakeup(RagdollWakeUper& self) {
    const float now = engine::Time::time();
    if (!IsPlayer(self) || now - self.knockdownTime <= RagdollWakeUper::ForceWakeupTime) {
        return;
    }
    const Vector3 center = self.transform()->position();
    const int bigDynamic = RagdollWakeUper::BigDynamicLayerNumber;
    // A layer that was not found is negative and cannot be shifted into a mask, so the push is
    // left out and the rest still runs.
    const std::vector<engine::Collider*> around =
        bigDynamic >= 0 ? engine::Physics::OverlapSphere(
                              center, RagdollWakeUper::PushRigidbodiesRadius, 1 << bigDynamic)
                        : std::vector<engine::Collider*>{};
    for (engine::Collider* collider : around) {
        // The rigidbody is looked for on the collider and on its direct parent, no higher. A body
        // with several colliders in range is pushed once for each.
        engine::Rigidbody* body = collider->GetComponent<engine::Rigidbody>();
        if (body == nullptr && collider->transform()->parent() != nullptr) {
            body = collider->transform()->parent()->GetComponent<engine::Rigidbody>();
        }
        if (body != nullptr) {
            body->AddExplosionForce(RagdollWakeUper::PushForce, center,
                                    RagdollWakeUper::PushRigidbodiesRadius);
        }
    }
    if (RagdollStatus* status = Status(self)) {
        // Goes through the ragdoll's status like any other hit, so staying pinned has a price.
        status->OnHit(DamageType::Instant, nullptr, RagdollWakeUper::PeriodicDamage, center,
                      Vector3::zero, 0.0f);
    }
    if (now - self.resistTime > RagdollWakeUper::ResistTimeout) {
        // The bones relax towards their rest pose, so that a tangled body can come free.
        for (const RagdollWakeUper::BodyPart& part : self.bodyParts) {
            engine::Transform* t = part.Transform.get();
            // Only parts with a rigidbody of their own are turned; the rest follow their parents.
            if (t != nullptr && t->GetComponent<engine::Rigidbody>() != nullptr) {
                // Each pass halves the remaining angle: a joint bent by 80 degrees goes to 40,
                // then to 20.
                t->SetLocalRotation(
                    Quaternion::Slerp(t->localRotation(), Quaternion::identity, 0.5f));
            }
        }
        self.resistTime = now;
    }
}

// Ends the takeover. A dead body leaves its ragdoll lying, with a removal time if one is set; a
// living one gets its health, place and control back. In both cases the controller itself is then
// released.
void RagdollGetUp::DeInitRagdoll(RagdollWakeUper& self, bool mainObjectDead, bool callOnDieEvent,
                                 bool instantly) {
    engine::GameObject* body = self.mainObject.get();
    if (body == nullptr) {
        return;
    }
    // Let go first: the died callback below may reach this controller again through the
    // body's own death, which must then find nothing left to do.
    self.mainObject = nullptr;
    engine::Transform* root = RagdollRoot(self);
    const engine::Transform* hips = Bone(self, HumanBodyBones::Hips);
    if (hips == nullptr) {
        hips = self.transform()->parent();
    }
    // While the ragdoll lies, physics carries the hips away and the root stays behind, so a dead
    // or instantly released body goes to the hips. After a finished get-up Blend has already put
    // the root in the right place.
    const Vector3 place =
        (mainObjectDead || instantly) && hips != nullptr ? hips->position() : root->position();
    body->transform()->SetPositionAndRotation(place, root->rotation());
    if (engine::Animator* animator = self.anim.get()) {
        animator->SetRuntimeAnimatorController(nullptr);
        animator->SetEnabled(false);
    }
    RagdollStatus* status = Status(self);
    // Read before the status is shut down below, because the living body takes this value over.
    const float ragdollHealth = status != nullptr ? status->Health->Current : self.CurrentHp;
    if (status != nullptr) {
        status->DeInit();
    }
    HitEntity* entity = MainEntity(self);
    Human* human = MainHuman(self);
    PoolManager& pools = PoolManager::Instance();
    if (mainObjectDead) {
        if (callOnDieEvent && entity != nullptr) {
            entity->OnDieEventCaller();
        }
        if (self.ragDollDestroyTime > 0.0f) {
            // A Human only gets the time at which its ragdoll is due to go; for other bodies the
            // pool takes the ragdoll back after the delay.
            if (human != nullptr) {
                human->DestroyRagdollTime = engine::Time::time() + self.ragDollDestroyTime;
            } else {
                pools.ReturnToPoolWithDelay(root->gameObject(), self.ragDollDestroyTime);
            }
        }
    } else {
        if (entity != nullptr) {
            // Passes a difference, not a total: 55 left on the ragdoll and 80 on the body give
            // -25.
            entity->Health->SetAmount(ragdollHealth - entity->Health->Current);
        }
        if (human != nullptr) {
            human->ClearCurrentRagdoll();
            if (auto* camera = Game::Character::CameraManager::Instance()) {
                // The mode is reset only if it differs from the starting one; the target is set
                // either way, since the camera must follow the body again.
                if (camera->GetCurrentCameraMode() != camera->ActivateModeOnStart.get()) {
                    camera->ResetCameraMode();
                }
                camera->SetCameraTarget(human->transform());
                if (Game::Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode()) {
                    mode->SetCameraConfigMode("Default");
                }
            }
            // Not every Human is a Player, so this part has its own cast.
            if (auto* player = dynamic_cast<Game::Character::CharacterController::Player*>(human)) {
                player->ResetRotation();
                player->SetEnabled(true);
            }
            if (auto* controller = human->animController.get()) {
                controller->ResetCollisionNormal();
            }
            human->CheckReloadOnWakeUp();
        } else {
            pools.ReturnToPool(root->gameObject());
        }
        // The body is switched on last, when its place and health are already set.
        body->SetActive(true);
    }
    if (engine::Transform* parent = self.transform()->parent()) {
        RagdollWakeUper::SetupRagdollMark(parent->gameObject());
    }
    if (!pools.ReturnToPool(static_cast<engine::Component*>(&self))) {
        // A controller that was never pooled still lets the ragdoll go.
        self.DeInit();
    }
}

// A player's ragdoll passes the change on to the body with its sign turned, so an amount of 10
// changes the body's health by -10. An NPC that is already up is knocked down again instead.
void RagdollGetUp::OnHealthChange(RagdollWakeUper& self, float amount) {
    if (Human* human = MainHuman(self); human != nullptr && IsPlayer(self)) {
        human->Health->Change(-amount);
        return;
    }
    SetRagdollWakeUpStatus(self, false);
}

void RagdollGetUp::Drowning(RagdollWakeUper& self, float waterDepth) {
    if (IsPlayer(self)) {
        return;
    }
    // An NPC that was standing up goes limp again before it starts to drown.
    SetRagdollWakeUpStatus(self, false);
    engine::Transform* hips = Bone(self, HumanBodyBones::Hips);
    if (hips == nullptr) {
        hips = self.transform()->parent();
    }
    if (hips == nullptr) {
        return;
    }
    // One drowning component per hips: a second call finds the first one and only initialises it
    // again.
    auto* drowning = hips->GetComponent<RagdollDrowning>();
    if (drowning == nullptr) {
        drowning = hips->gameObject()->AddComponent<RagdollDrowning>();
        engine::Ptr<RagdollDrowning> added = drowning;
        // The added component is destroyed when the controller goes back to its pool, so a reused
        // ragdoll does not keep it. The callback holds a Ptr because the component may be gone by
        // then.
        PoolManager::Instance().AddBeforeReturnEvent(static_cast<engine::Component*>(&self),
                                                     [added](engine::GameObject*) {
                                                         if (RagdollDrowning* d = added.get()) {
                                                             engine::Object::Destroy(d);
                                                         }
                                                     });
    }
    drowning->Init(hips, waterDepth);
}

// Any Human counts as the player here, not just the Player class.
bool RagdollGetUp::IsPlayer(const RagdollWakeUper& self) const {
    return MainHuman(self) != nullptr;
}

/*
 * Takes a kick from contact to blow. The trigger callbacks hold one target, FixedUpdate refreshes
 * the ground, distance and cooldown state, and Update shows the button and turns a press into a
 * delayed call of Kick. Kick chooses the reaction by the components it finds on the target, and
 * Push does the throwing. KickConditions joins the flags the other methods set, so a new condition
 * belongs there to affect button and press alike. isInKickState is static and therefore shared by
 * all instances.
 */
#include "game/characters/SuperKick.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"
#include "game/characters/AnimationController.h"
#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/Human.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/RagdollDamageReciever.h"
#include "game/characters/Transformer.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/core/PointSoundManager.h"
#include "game/input/Controls.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"

namespace Game::Character {

namespace {

using CharacterController::DamageType;
using CharacterController::HitEntity;
using engine::Vector3;

// Seconds from the press, not from the blow.
constexpr float kKickCooldown = 3.0f;
// Replaces kickDamage for a body that is already a ragdoll.
constexpr float kRagdollPartDamage = 1000.0f;

} // namespace

void SuperKick::RegisterMethods(engine::MethodTable& table) {
    // The name must match the string KickProcessing passes to Invoke.
    table.Add("Kick", &SuperKick::Kick);
}

void SuperKick::Start() {
    animationController = GetComponentInParent<CharacterController::AnimationController>();
    if (::PlayerManager* players = ::PlayerManager::Instance()) {
        player = players->Player.get();
    }
    if (!player) {
        player = GetComponentInParent<CharacterController::Player>();
    }
}

engine::Transform* SuperKick::Kicker() const {
    if (const CharacterController::Player* body = player.get()) {
        return body->transform();
    }
    return transform();
}

void SuperKick::PlayAtKicker(TypeOfSound type) const {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlaySoundAtPoint(Kicker()->position(), type);
    }
}

bool SuperKick::BelongsToPlayer(const engine::GameObject& object) const {
    const CharacterController::Player* body = player.get();
    // Without a player this is false for every object, so nothing is filtered out.
    return body != nullptr &&
           object.GetComponentInParent<CharacterController::Player>(true) == body;
}

bool SuperKick::KickConditions() const {
    const CharacterController::Player* body = player.get();
    if (body == nullptr || !body->isActiveAndEnabled() || body->MoveToCar) {
        return false;
    }
    // The timer must be below 0, not just at it. It starts at 0, so the first FixedUpdate has to
    // pass before a kick is possible.
    if (!(isAbleToKick && isGrounded && isEnoughStamina && isEnoughClose) || kickTimer >= 0.0f) {
        return false;
    }
    if (body->IsTransformer) {
        if (const ::Transformer* transformer = body->Transformer.get();
            transformer != nullptr && transformer->transformating) {
            return false;
        }
    }
    return true;
}

void SuperKick::EnableButton() {
    if (engine::GameObject* button = SuperKickButton.get()) {
        const bool show = KickConditions();
        // The active state is touched only when it changes, not every frame.
        if (button->activeSelf() != show) {
            button->SetActive(show);
        }
    }
}

// Stamina is measured last, so the button and the press work with the flag from the frame before.
// On the first frame it is still false.
void SuperKick::Update() {
    EnableButton();
    KickProcessing();
    StaminaProcessing(false);
}

void SuperKick::KickProcessing() {
    if (!::Controls::GetButtonDown(kickButton) || !KickConditions()) {
        return;
    }
    // Set before the delayed blow: with the default delay of 0.5 seconds, the 3 second cooldown
    // keeps a second press from queuing another Kick while one is pending.
    kickTimer = kKickCooldown;
    isInKickState = true;
    StartAnim();
    Invoke("Kick", TimeOffsetForAnimation);
    // Stamina is paid at the press, so a kick whose target is gone by the time of the blow still
    // costs it.
    StaminaProcessing(true);
}

void SuperKick::StaminaProcessing(bool spendStamina) {
    CharacterController::Player* body = player.get();
    if (body == nullptr) {
        isEnoughStamina = false;
        return;
    }
    Stats::CharacterStat& stamina = body->stats.stamina;
    // The flag is taken before the spending. From 80 stamina with a cost of 50 it stays true at
    // first, and the StaminaProcessing(false) at the end of the same Update measures again.
    isEnoughStamina = stamina.Current >= static_cast<float>(staminaForKick);
    if (isEnoughStamina && spendStamina) {
        stamina.SetAmount(-static_cast<float>(staminaForKick));
    }
}

void SuperKick::StartAnim() {
    if (const CharacterController::AnimationController* controller = animationController.get()) {
        if (engine::Animator* animator = controller->MainAnimator.get()) {
            animator->SetTrigger("DoAbility");
        }
    }
}

void SuperKick::FixedUpdate() {
    GroundCheck();
    DistanceCheck();
    // Runs on below 0 without a floor; only the sign matters.
    kickTimer -= engine::Time::deltaTime();
}

void SuperKick::GroundCheck() {
    const CharacterController::AnimationController* controller = animationController.get();
    const CharacterController::Player* body = player.get();
    // Without an animation controller the kicker never counts as grounded; without a player only
    // the swimming test is left out.
    isGrounded =
        controller != nullptr && controller->AnimOnGround && (body == nullptr || !body->IsSwiming);
}

void SuperKick::DistanceCheck() {
    const engine::GameObject* targetObject = lastTarget.get();
    if (targetObject == nullptr) {
        // A target that vanished is out of reach too.
        isEnoughClose = false;
        return;
    }
    distance = Vector3::Distance(targetObject->transform()->position(), Kicker()->position());
    // Measured between the two transform positions, not between surfaces, so a large target may be
    // touched and still count as too far. Exactly 5 is still in reach.
    isEnoughClose = distance <= MaxKickDistance;
    if (!isEnoughClose) {
        // Letting go of the target is what allows OnTriggerStay to pick a new one.
        lastTarget = nullptr;
        isAbleToKick = false;
    }
}

void SuperKick::OnTriggerStay(engine::Collider* other) {
    // The first solid object is held; others in the trigger are ignored until it is released.
    if (lastTarget || other == nullptr || other->isTrigger()) {
        return;
    }
    engine::GameObject* object = other->gameObject();
    // The kicker's own body, shield and sensors stand in its trigger too.
    if (BelongsToPlayer(*object)) {
        return;
    }
    isAbleToKick = true;
    lastTarget = object;
    hitPosition = object->transform()->position();
}

void SuperKick::OnTriggerExit(engine::Collider* other) {
    // Other objects leaving the trigger do not affect the held target.
    if (other == nullptr || !lastTarget || other->gameObject() != lastTarget.get()) {
        return;
    }
    isAbleToKick = false;
    isInKickState = false;
}

void SuperKick::Reset() {
    isAbleToKick = false;
    isInKickState = false;
    if (engine::GameObject* button = SuperKickButton.get()) {
        button->SetActive(false);
    }
}

// Tries the target kinds in a fixed order: human, body part of a humanoid NPC, object with its own
// rigidbody, then loose object or vehicle. A branch that handles the target returns, so the order
// decides which reaction wins when several components are present.
void SuperKick::Kick() {
    engine::GameObject* targetObject = lastTarget.get();
    // The kick is under way until a push or an abort; a blow that pushes nothing leaves it so
    // until the target leaves the reach.
    if (targetObject == nullptr) {
        isInKickState = false;
        return;
    }
    // The target may have moved during the delay since the press.
    hitPosition = targetObject->transform()->position();
    HitEntity* owner = player.get();
    const Vector3 forward = Kicker()->forward();
    if (auto* entity = targetObject->GetComponent<HitEntity>();
        entity != nullptr && entity->DeadByDamage(kickDamage)) {
        // Marked before any OnHit below, so the cause is already in place if that hit kills.
        entity->KilledByAbillity = WeaponNameList::SuperKick;
    }

    if (auto* human = targetObject->GetComponent<CharacterController::Human>()) {
        engine::GameObject* ragdoll = nullptr;
        // The ragdoll is made before OnHit, while DeadByDamage still judges the health from before
        // the blow. The new ragdoll comes back through the reference and may stay null, in which
        // case nothing is pushed.
        human->ReplaceOnRagdoll(!human->DeadByDamage(kickDamage), ragdoll, false);
        human->OnHit(DamageType::MeleeHit, owner, kickDamage, hitPosition, forward, 0.0f);
        if (ragdoll != nullptr) {
            if (auto* body = ragdoll->GetComponentInChildren<engine::Rigidbody>()) {
                Push(*body, multipliers.human);
            }
        }
        PlayAtKicker(TypeOfSound::KickHumen);
        return;
    }

    if (auto* part = targetObject->GetComponent<BodyPartDamageReciever>()) {
        // The collider hit is only a limb; damage and ragdoll go to the NPC it reroutes to. If
        // that is no humanoid NPC, the later branches get their turn.
        if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(part->RerouteEntity.get())) {
            if (::BaseNPC* root = npc->BaseNPC.get()) {
                BaseControllerNPC* brain = nullptr;
                // Switches the NPC to its smart controller, handed back in brain, so that it can
                // be given the kicker as a target.
                root->ChangeController(::BaseNPC::NPCControllerType::Smart, brain);
                if (auto* smart = dynamic_cast<SmartHumanoidController*>(brain)) {
                    smart->AddTarget(owner, false);
                    smart->InitBackToDummyLogic();
                }
            }
            if (npc->DeadByDamage(kickDamage)) {
                npc->KilledByAbillity = WeaponNameList::Ability;
            }
            if (npc->Ragdollable) {
                engine::GameObject* ragdoll = nullptr;
                // Passes the health that will be left, so it must run before OnHit takes the
                // damage: 150 gives 50, while 60 gives -40.
                npc->ReplaceOnRagdoll(npc->Health->Current - kickDamage, ragdoll);
                if (engine::Transform* hips = npc->GetRagdollHips()) {
                    if (auto* body = hips->GetComponent<engine::Rigidbody>()) {
                        Push(*body, multipliers.human);
                    }
                }
            }
            npc->OnHit(DamageType::MeleeHit, owner, kickDamage, hitPosition, forward, 0.0f);
            PlayAtKicker(TypeOfSound::KickHumen);
            return;
        }
    }

    if (auto* own = targetObject->GetComponent<engine::Rigidbody>()) {
        if (auto* ragdollPart = targetObject->GetComponent<RagdollDamageReciever>()) {
            const engine::GameObject* root = ragdollPart->rootParent.get();
            if (auto* wakeUper =
                    root != nullptr ? root->GetComponentInChildren<::RagdollWakeUper>() : nullptr;
                wakeUper != nullptr && wakeUper->CurrentState != RagdollState::Ragdolled) {
                wakeUper->SetRagdollWakeUpStatus(false);
            }
            ragdollPart->OnHit(DamageType::MeleeHit, owner, kRagdollPartDamage, hitPosition,
                               forward, 0.0f);
            PlayAtKicker(TypeOfSound::KickHumen);
            // This branch hits without a Push, which would otherwise clear the flag.
            isInKickState = false;
            return;
        }
        engine::Rigidbody* pushed = own;
        // Climbs from the limb to a parent named hips that has a rigidbody, so the push moves the
        // ragdoll from its centre. Without one, the target's own body is pushed.
        for (engine::Transform* t = targetObject->transform(); t != nullptr; t = t->parent()) {
            if (t->name() != "hips") {
                continue;
            }
            if (auto* hipsBody = t->GetComponent<engine::Rigidbody>()) {
                pushed = hipsBody;
                if (auto* wakeUper = t->GetComponentInChildren<::RagdollWakeUper>()) {
                    wakeUper->DeInitRagdoll(true, true, false);
                }
                PlayAtKicker(TypeOfSound::KickHumen);
                break;
            }
        }
        Push(*pushed, multipliers.ragdoll);
        return;
    }

    // Reached only when the target has no rigidbody of its own, such as a collider on a child of a
    // vehicle.
    auto* body = targetObject->GetComponentInParent<engine::Rigidbody>();
    // A transformer car is not kicked as a vehicle: only a loose object on it would be.
    if (body == nullptr || body->GetComponent<::CarTransformer>() != nullptr) {
        if (auto* loose = targetObject->GetComponent<::PseudoDynamicObject>()) {
            // ReplaceOnDynamic gets zero vectors; the throw comes from the Push on the body looked
            // up afterwards.
            loose->ReplaceOnDynamic(Vector3::zero, Vector3::zero);
            PlayAtKicker(TypeOfSound::KickObj);
            if (auto* looseBody = loose->GetComponent<engine::Rigidbody>()) {
                Push(*looseBody, multipliers.PDO);
            }
        } else {
            // Nothing here can be pushed, so the kick ends at once.
            isInKickState = false;
        }
        return;
    }
    // The vehicle type is looked up on the topmost object, but the push goes to the rigidbody
    // nearest above the collider.
    engine::GameObject* root = body->transform()->root()->gameObject();
    if (auto* car = root->GetComponent<DrivableCar>()) {
        for (engine::WheelCollider* wheel : car->GetComponentsInChildren<engine::WheelCollider>()) {
            // Braked wheels would hold the car against the push.
            wheel->SetBrakeTorque(0.0f);
        }
        PlayAtKicker(TypeOfSound::KickCar);
        currentMultipler = multipliers.car;
    } else if (auto* bike = root->GetComponent<DrivableMotorcycle>()) {
        if (::DummyDriver* rider = bike->DummyDriver.get();
            rider != nullptr && rider->HaveDriver() && rider->InVehicle) {
            // Lifts the constraints on the motorcycle's body so it can topple once the rider is
            // thrown off.
            body->SetConstraints(engine::RigidbodyConstraints::None);
            rider->DropRagdoll(owner, forward, false, false, 0.0f);
        }
        currentMultipler = multipliers.motorcycle;
    } else {
        return;
    }
    PlayAtKicker(TypeOfSound::KickCar);
    Push(*body, currentMultipler);
}

void SuperKick::Push(engine::Rigidbody& body, float multiplier) {
    const engine::Transform* kicker = Kicker();
    // Scaling by mass cancels the mass in the physics, so light and heavy bodies gain the same
    // speed. With the default forces and a multiplier of 1, a body of mass 80 gets 56000 forward
    // and 20000 up.
    const float mass = IgnoreMass ? body.mass() : 1.0f;
    const Vector3 force =
        (kicker->forward() * HorizontalPushForce + kicker->up() * VerticalPushForce) * mass *
        multiplier;
    // Applied one unit above the kicker's position instead of at the body's centre, so the push
    // can also spin the body.
    body.AddForceAtPosition(force, kicker->position() + Vector3::up);
    // Not scaled by mass, so this extra turn shows less on heavy bodies.
    body.AddTorque(-kicker->up());
    isInKickState = false;
}

} // namespace Game::Character

/*
 * Runs a person's weapon use, water and footstep handling, and the swap of the live object for a
 * ragdoll. Damage passes through OnHit; the first death goes from OnDie to DropPickup, then to
 * OnDieSpecific, which swaps in a ragdoll and returns the live object to its pool. Collisions and
 * excessive speed use the same swap with canWakeUp set, which attaches a wake-up controller to the
 * ragdoll. currentRagdoll links these paths: while it is set a swap reuses it, and
 * ClearCurrentRagdoll releases it. Awake must run before FixedUpdate and VelocityCheck, since it
 * creates the slowUpdateProc they use.
 */
#include "game/characters/Human.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/SurfaceSensor.h"
#include "game/characters/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/npc/EntityManager.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/quests/PickUpManager.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Game::Character::CharacterController {

namespace {

engine::Vector3 Horizontal(const engine::Vector3& v) {
    return engine::Vector3(v.x, 0.0f, v.z);
}

// The next index of a cycle over `count` entries, back to 0 past the end.
int Next(int index, std::size_t count) {
    // An empty list also gives 0, so callers must check for emptiness before indexing. With three
    // entries, 1 gives 2 and 2 gives 0.
    return static_cast<std::size_t>(index + 1) >= count ? 0 : index + 1;
}

} // namespace

// Run-time state such as the current ragdoll, the cached hips and the invulnerability counts is
// left out, so a copy does not share the source's ragdoll. slowUpdateProc must stay out too: its
// callback captures this, and a copied one would tick the source.
Human::Human(const Human& other)
    : HitEntity(other), IInitable(other), AudioSource(other.AudioSource),
      footsteps(other.footsteps), IsSwiming(other.IsSwiming), IsDrowning(other.IsDrowning),
      CanBeInWater(other.CanBeInWater), SwimSplashes(other.SwimSplashes),
      SwimOffset(other.SwimOffset), SwimLerpMult(other.SwimLerpMult),
      DamagePerDrow(other.DamagePerDrow), WaterEffect(other.WaterEffect), Ragdoll(other.Ragdoll),
      RagdollWakeUper(other.RagdollWakeUper), DestroyTime(other.DestroyTime),
      LayerNumber(other.LayerNumber), PickupPrefab(other.PickupPrefab), rootModel(other.rootModel),
      IsTransformer(other.IsTransformer), Transformer(other.Transformer),
      OnCollisionKnockingTreshold(other.OnCollisionKnockingTreshold),
      animController(other.animController), weaponController(other.weaponController),
      remote(other.remote) {}

void Human::Awake() {
    HitEntity::Awake();
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
    lastPosition = transform()->position();
    // -1 marks a layer number that has not been looked up yet.
    if (chatacterLayerNumber == -1) {
        chatacterLayerNumber = engine::LayerMask::NameToLayer("Character");
    }
    if (bigDynamicLayerNumber == -1) {
        bigDynamicLayerNumber = engine::LayerMask::NameToLayer("BigDynamic");
    }
    if (RagdollWakeUper) {
        PoolManager::Instance().InitPoolingPrefab(RagdollWakeUper.get(), 2);
    }
}

void Human::OnEnable() {
    // Restarting from the present position keeps a move made while disabled from being measured as
    // speed. The timer adds a grace period in which VelocityCheck measures but does not knock the
    // body down.
    lastPosition = transform()->position();
    checkSpeedTimer = CheckSpeedTime;
    if (!animController) {
        animController = GetComponent<AnimationController>();
    }
}

// The second argument is ignored: a Human registers with the EntityManager whatever the caller
// passes.
void Human::Initialization(bool setUpHealth, bool) {
    HitEntity::Initialization(setUpHealth, true);
    if (!rootModel) {
        auto* own = GetComponent<engine::Animator>();
        // There is no break, so with several animated children the last one found becomes the
        // model. The Human's own animator is skipped because the model must be a separate child
        // that can be matched to a ragdoll.
        for (engine::Animator* animator : GetComponentsInChildren<engine::Animator>(true)) {
            if (animator != own) {
                rootModel = animator->gameObject();
            }
        }
    }
    InitializationWithoutHPAndAnimator();
    AudioSource = GetComponent<engine::AudioSource>();
    if (!AudioSource) {
        AudioSource = gameObject()->AddComponent<engine::AudioSource>();
    }
}

void Human::InitializationWithoutHPAndAnimator() {
    animController = GetComponent<AnimationController>();
    weaponController = GetComponent<::WeaponController>();
}

// Makes the entity alive again with full setup of health and a fresh registration, but without the
// component lookups of Initialization, which must have been done already.
void Human::Init() {
    Health->Setup();
    Dead = false;
    DiedEvent.Clear();
    KilledByAbillity = WeaponNameList::None;
    EntityManager::Instance().Register(this, this);
}

void Human::DeInit() {
    ClearCurrentRagdoll();
}

engine::Rigidbody* Human::MainRigidbody() {
    if (!mainRigidbody) {
        mainRigidbody = GetComponent<engine::Rigidbody>();
    }
    return mainRigidbody.get();
}

void Human::FixedUpdate() {
    slowUpdateProc->ProceedOnFixedUpdate();
    if (AnimationController* controller = animController.get()) {
        if (SurfaceSensor* sensor = controller->SurfaceSensor.get()) {
            IsInWater = sensor->InWater();
        }
    }
    // Zero means no removal is pending; ReplaceOnRagdoll sets the time when a death ragdoll has a
    // DestroyTime above zero.
    if (DestroyRagdollTime != 0.0f && engine::Time::time() >= DestroyRagdollTime) {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.0f;
    }
}

void Human::OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
                  const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                  float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The alarm is raised after the damage, and also when the base ignored the hit because the
    // body was already dead. Damage without an owner, such as drowning, alerts nobody.
    if (owner != nullptr) {
        EntityManager::Instance().OverallAlarm(owner, this, transform()->position(),
                                               AlarmShoutRange);
    }
}

void Human::Drowning(float, float drowningDamageMult) {
    if (!Dead) {
        // Scaled by frame time, so the loss per second does not depend on frame rate. With
        // DamagePerDrow 10, a multiplier of 2 and a 0.02 second frame, the hit is 0.4 before
        // defence.
        OnHit(CharacterController::DamageType::Water, nullptr,
              DamagePerDrow * drowningDamageMult * engine::Time::deltaTime(), engine::Vector3::zero,
              engine::Vector3::zero, 0.0f);
    }
}

void Human::OnDie() {
    // Only the first death drops and swaps; a later call finds the body already dead.
    const bool wasDead = Dead;
    // Sets Dead and runs the DiedEvent listeners, so they see the live body before anything is
    // dropped or swapped.
    HitEntity::OnDie();
    if (wasDead) {
        return;
    }
    PoolManager* pool = nullptr;
    try {
        pool = &PoolManager::Instance();
    } catch (const std::exception&) {
        // Without a pool the template check below is skipped and the death carries on.
        pool = nullptr;
    }
    // A stored template dies without consequences.
    if (pool != nullptr && transform()->IsChildOf(pool->transform())) {
        return;
    }
    // A failed drop must not keep the body out of its pool.
    try {
        DropPickup();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
    // Has to come last, because it deactivates the object and gives it back to the pool, while the
    // drop still needs its position and weapon.
    OnDieSpecific();
}

void Human::OnDieSpecific() {
    // A person killed while knocked down already has a ragdoll, which is kept. Otherwise the swap
    // must precede the return to the pool, because it copies the pose of the live model.
    if (!currentRagdoll) {
        ReplaceOnRagdoll(false, IsInWater);
    }
    try {
        PoolManager::Instance().ReturnToPool(gameObject());
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
}

// Money is requested one unit behind the body. At most one more item goes one unit in front: a
// health pack if the player is weak, otherwise ammunition if the dead person held a ranged weapon.
void Human::DropPickup() {
    PickUpManager* pickups = PickUpManager::Instance();
    if (pickups == nullptr) {
        return;
    }
    const engine::Vector3 position = transform()->position();
    const engine::Vector3 forward = transform()->forward();
    pickups->GenerateMoneyOnPoint(position - forward);
    PlayerManager* players = PlayerManager::Instance();
    const CharacterController::Player* player =
        players != nullptr ? players->Player.get() : nullptr;
    // Compares health points, not a percentage. With a limit of 30, a player at exactly 30 gets
    // the health pack and the ammunition is skipped.
    if (player != nullptr &&
        player->Health->Current <= static_cast<float>(MinPlayerHealthToHealthPack)) {
        pickups->GenerateHealthPackOnPoint(position + forward,
                                           PickUpManager::HealthPackType::Random);
        return;
    }
    const ::WeaponController* holder = weaponController.get();
    const Weapon* weapon = holder != nullptr ? holder->currentWeapon.get() : nullptr;
    if (weapon != nullptr && weapon->Archetype == WeaponArchetype::Ranged) {
        pickups->GenerateBulletsOnPoint(position + forward, weapon->AmmoType);
    }
}

void Human::SetRDCollInvul(bool value) {
    // Requests are counted so that overlapping ones do not cancel each other: after two true calls
    // and one false, the count is 1 and the protection holds. Extra false calls stop at 0, so the
    // next true still takes effect.
    rdCollInvulCount = value ? rdCollInvulCount + 1 : std::max(rdCollInvulCount - 1, 0);
    rdCollInvul = rdCollInvulCount > 0;
}

void Human::SetRDExpInvul(bool value) {
    // Counted apart from the collision protection, so either can end while the other is still
    // held.
    rdExpInvulCount = value ? rdExpInvulCount + 1 : std::max(rdExpInvulCount - 1, 0);
    rdExpInvul = rdExpInvulCount > 0;
}

// Raises or lowers both counts, so each true call needs its own matching false call.
void Human::SetRDFullInvul(bool value) {
    SetRDCollInvul(value);
    SetRDExpInvul(value);
}

void Human::Aim(bool status) {
    if (::WeaponController* holder = weaponController.get()) {
        status ? holder->Aim() : holder->Hold();
    }
}

void Human::Attack() {
    if (::WeaponController* holder = weaponController.get()) {
        holder->Attack();
    }
}

void Human::Attack(HitEntity* victim) {
    if (::WeaponController* holder = weaponController.get()) {
        holder->Attack(victim);
    }
}

void Human::Attack(const engine::Vector3& direction) {
    if (::WeaponController* holder = weaponController.get()) {
        holder->Attack(direction);
    }
}

bool Human::ChangeTypeOfWeapon(WeaponArchetype archetype) {
    ::WeaponController* holder = weaponController.get();
    return holder != nullptr && holder->ActivateWeaponByType(archetype);
}

void Human::CheckReloadOnWakeUp() {
    if (::WeaponController* holder = weaponController.get()) {
        holder->CheckReloadOnWakeUp();
    }
}

WeaponArchetype Human::GetWeaponType() const {
    const ::WeaponController* holder = weaponController.get();
    const Weapon* weapon = holder != nullptr ? holder->currentWeapon.get() : nullptr;
    // Having no controller or no weapon is reported as Melee, so this result alone does not prove
    // that a weapon is held.
    return weapon != nullptr ? weapon->Archetype : WeaponArchetype::Melee;
}

::RangedWeaponType Human::GetRangedWeaponType() const {
    const ::WeaponController* holder = weaponController.get();
    const auto* ranged = holder != nullptr
                             ? dynamic_cast<const RangedWeapon*>(holder->currentWeapon.get())
                             : nullptr;
    // The cast gives null for an absent weapon as well as for one that is not ranged, so both end
    // up as None.
    return ranged != nullptr ? ranged->RangedWeaponType : ::RangedWeaponType::None;
}

bool Human::CheckWeaponAmmoExist() const {
    const ::WeaponController* holder = weaponController.get();
    const auto* ranged = holder != nullptr
                             ? dynamic_cast<const RangedWeapon*>(holder->currentWeapon.get())
                             : nullptr;
    // Anything that is not a ranged weapon counts as having ammunition, including empty hands; the
    // answer is false only for a ranged weapon whose AmmoCount is not above zero.
    return ranged == nullptr || ranged->AmmoCount() > 0;
}

// Rebuilds the state from defaults on each call and returns a reference to the member, so a caller
// that needs the old values must copy them first. The ranged weapon type is filled in even when no
// attack is requested.
const AttackState& Human::UpdateAttackState(bool attack) {
    attackState = AttackState{};
    const ::WeaponController* holder = weaponController.get();
    Weapon* weapon = holder != nullptr ? holder->currentWeapon.get() : nullptr;
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (ranged != nullptr) {
        attackState.RangedWeaponType = ranged->RangedWeaponType;
    }
    if (!attack) {
        return attackState;
    }
    if (ranged != nullptr) {
        // The aim is held whatever state the weapon reports, while CanAttack is granted for Shoot
        // alone.
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        attackState.CanAttack =
            attackState.RangedAttackState == CharacterController::RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        // During the cooldown the person keeps aiming but CanAttack stays at its default. After
        // it, a state of None or Idle leaves both flags at their defaults.
        if (melee->IsOnCooldown()) {
            attackState.MeleeAttackState = CharacterController::MeleeAttackState::Idle;
            attackState.Aim = true;
        } else {
            attackState.MeleeAttackState = melee->GetMeleeAttackState();
            if (attackState.MeleeAttackState != CharacterController::MeleeAttackState::None &&
                attackState.MeleeAttackState != CharacterController::MeleeAttackState::Idle) {
                attackState.CanAttack = true;
                attackState.Aim = true;
            }
        }
    }
    return attackState;
}

engine::Transform* Human::GetHipsTransform(engine::GameObject* model) {
    // Gives null for a missing model or a skeleton without this path, so callers must check the
    // result.
    return model != nullptr ? model->transform()->Find("metarig/hips") : nullptr;
}

engine::Transform* Human::GetHips() {
    if (!hips) {
        hips = GetHipsTransform(rootModel.get());
    }
    return hips.get();
}

engine::Transform* Human::GetMetarig() {
    if (!metarig && rootModel) {
        metarig = rootModel->transform()->Find("metarig");
    }
    return metarig.get();
}

// Looked up afresh on each call because currentRagdoll changes between swaps, unlike the hips of
// the live model, which are cached.
engine::Transform* Human::GetRagdollHips() const {
    return GetHipsTransform(currentRagdoll.get());
}

// With a null driver the hit in OnCollisionEnter has no owner, so it raises no alarm.
HitEntity* Human::FindCollisionDriver(const engine::Collision&) const {
    // No vehicle carries a driver record yet.
    return nullptr;
}

bool Human::IsPlayer() const {
    return dynamic_cast<const CharacterController::Player*>(this) != nullptr;
}

void Human::OnCollisionEnter(const engine::Collision& collision) {
    // A person without a wake-up prefab takes no collision damage at all, nor does one in water.
    if (!RagdollWakeUper || IsInWater || collision.contactCount() == 0) {
        return;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    const engine::Vector3 relative = collision.relativeVelocity();
    // Takes the speed along the normal of the first contact, so a glancing touch counts for
    // little. A relative velocity of (6, 0, 8) against the normal (0, 0, 1) gives 8, not the full
    // speed of 10.
    float d = engine::Vector3::Dot(relative, contact.normal);
    const engine::GameObject* other =
        collision.collider() != nullptr ? collision.collider()->gameObject() : nullptr;
    if (other != nullptr && other->layer() == bigDynamicLayerNumber && !IsPlayer()) {
        d *= OnBigDynamicCollisionForceCounter;
    }
    // True when the relative velocity lies within about 78 degrees of the facing direction. This
    // factor comes on top of the one for big objects, so both can apply to one impact.
    if (engine::Vector3::Dot(transform()->forward(), relative.normalized()) > 0.2f) {
        d *= OnBackCollisionRelativeForceCouter;
    }
    // Only an impact hurts: a separating contact (negative d) must never heal.
    if (d < OnCollisionKnockingTreshold) {
        return;
    }
    // The impact value is itself the damage: with a threshold of 5, an impact of 8 deals 8 before
    // defence. The hit comes before the knock-down so that OnCollisionSpecific can see whether it
    // was fatal.
    OnHit(CharacterController::DamageType::Collision, FindCollisionDriver(collision), d,
          contact.point, contact.normal.normalized(), 0.0f);
    OnCollisionSpecific(collision);
}

void Human::OnCollisionSpecific(const engine::Collision&) {
    // A fatal hit has already made its swap through OnDie, so a dead body is left alone. The
    // protection stops the knock-down, not the damage.
    if (!Dead && !rdCollInvul) {
        ReplaceOnRagdoll(true, false);
    }
}

void Human::VelocityCheck() {
    const float elapsed = slowUpdateProc->DeltaTime();
    const engine::Vector3 position = transform()->position();
    // Height is ignored, so falling straight down does not count as speed. Moving 6 units sideways
    // in 1 second gives 6, whatever the drop.
    const float distance = (Horizontal(position) - Horizontal(lastPosition)).magnitude();
    const float v = elapsed > 0.0f ? distance / elapsed : 0.0f;
    // Stored before the grace period returns, so distance covered during it is not added to the
    // first real check.
    lastPosition = position;
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    // Without a wake-up controller a knock-down would never end.
    if (v > MinVelocityToFall && !rdCollInvul && RagdollWakeUper) {
        ReplaceOnRagdoll(true, false);
    }
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    // A transformer is not knocked down, and its death makes no swap here while it is in car form.
    // For others the call goes on to the overload that does the work.
    if (IsTransformer) {
        if (canWakeUp) {
            return;
        }
        const ::Transformer* transformer = Transformer.get();
        if (transformer != nullptr && transformer->currentForm == TransformerForm::Car) {
            return;
        }
    }
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector, bool isDrowning) {
    if (IsTransformer && canWakeUp) {
        return;
    }
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (ragdoll == nullptr) {
        return;
    }
    // The impulse must follow the swap, because posing the ragdoll overwrites the velocity of its
    // bodies. The hips may sit directly under the ragdoll or under its metarig.
    engine::Transform* ragdollHips = ragdoll->transform()->Find("hips");
    if (ragdollHips == nullptr) {
        ragdollHips = ragdoll->transform()->Find("metarig/hips");
    }
    if (ragdollHips != nullptr) {
        if (auto* body = ragdollHips->GetComponent<engine::Rigidbody>()) {
            body->AddForce(forceVector, engine::ForceMode::Impulse);
        }
    }
}

// Picks the ragdoll in a fixed order: the one already in use, the one chosen for the damage type,
// then the player manager's ragdoll. If none is found, initRagdoll stays null and the live body
// remains active and unchanged.
void Human::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    initRagdoll = nullptr;
    if (!canWakeUp && !IsTransformer) {
        PlayerDieManager* dieManager = PlayerDieManager::Instance();
        // Besides choosing the model, this field later tells ClearCurrentRagdoll whether the
        // ragdoll goes back to the pool or is just switched off.
        specificRagdoll_ =
            dieManager != nullptr ? dieManager->GetSpecificRagdoll(LastDamageType) : nullptr;
    }
    engine::GameObject* ragdoll = currentRagdoll.get();
    if (ragdoll == nullptr && specificRagdoll_) {
        ragdoll = PoolManager::Instance().GetFromPool(specificRagdoll_.get());
    }
    if (ragdoll == nullptr) {
        PlayerManager* players = PlayerManager::Instance();
        ragdoll = players != nullptr ? players->PlayerRagdoll() : nullptr;
    }
    if (ragdoll == nullptr) {
        return;
    }
    currentRagdoll = ragdoll;
    ragdoll->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());

    // Caps the push, and overwrites LastDamage itself. With a threshold of 50 and a reduction of
    // 10, a hit of 80 is stored as 50 and gives a velocity of 5 times the hit vector.
    if (LastDamage > VelocityTreshold) {
        LastDamage = VelocityTreshold;
    }
    velocityDamage = LastHitVector * LastDamage / VelocityReduction;

    // Posed while switched off, so that it appears already matching the model. velocityDamage must
    // be set by now, as PoseRagdollPart gives it to each body it reaches.
    ragdoll->SetActive(false);
    if (rootModel) {
        PoseRagdollPart(ragdoll->transform(), rootModel->transform());
    }
    ragdoll->SetActive(true);
    ragdoll->transform()->SetParent(transform()->parent(), true);
    initRagdoll = ragdoll;

    // The live object may go inactive only now that its pose has been copied. Clearing the
    // velocity and the animation keeps old motion from carrying over when it is enabled again.
    gameObject()->SetActive(false);
    if (mainRigidbody) {
        mainRigidbody->SetVelocity(engine::Vector3::zero);
    }
    if (AnimationController* controller = animController.get()) {
        controller->Reset();
    }

    if (isDrowning) {
        // Added for this one drowning; ClearCurrentRagdoll destroys it so that a reused ragdoll
        // does not keep it. Without a surface sensor the water height is taken as 0.
        auto* drowning = ragdoll->AddComponent<::RagdollDrowning>();
        float waterHeight = 0.0f;
        if (AnimationController* controller = animController.get()) {
            if (SurfaceSensor* sensor = controller->SurfaceSensor.get()) {
                waterHeight = sensor->CurrWaterSurfaceHeight();
            }
        }
        drowning->Init(GetHipsTransform(ragdoll), waterHeight);
        ragdollDrowning = drowning;
    }

    if (IsPlayer()) {
        CameraManager* camera = CameraManager::Instance();
        // Death switches the camera to its Dead mode, while a knock-down keeps the current mode
        // and changes just its configuration. In both cases the camera follows the ragdoll, since
        // the live body is inactive.
        if (!canWakeUp) {
            if (camera != nullptr) {
                camera->SetCameraTarget(GetHipsTransform(ragdoll));
                camera->SetMode(Modes::Modes::Type::Dead, false);
            }
            // With a DestroyTime of zero or less no removal is scheduled, and the ragdoll stays
            // until ClearCurrentRagdoll is called for another reason.
            if (DestroyTime > 0.0f) {
                DestroyRagdollTime = engine::Time::time() + DestroyTime;
            }
            return;
        }
        if (camera != nullptr) {
            camera->SetCameraTarget(GetHipsTransform(ragdoll));
            if (Modes::CameraMode* mode = camera->GetCurrentCameraMode()) {
                mode->SetCameraConfigMode("Ragdoll");
            }
        }
    } else if (!canWakeUp) {
        if (DestroyTime > 0.0f) {
            DestroyRagdollTime = engine::Time::time() + DestroyTime;
        }
        return;
    }

    if (!canWakeUp || !RagdollWakeUper) {
        return;
    }
    // A reused ragdoll may still carry a controller, even an inactive one, and that one is taken
    // before the pool is asked. A new one is placed at the hips so that it moves with the body.
    auto* wakeUper = ragdoll->GetComponentInChildren<::RagdollWakeUper>(true);
    if (wakeUper == nullptr) {
        wakeUper = PoolManager::Instance().GetFromPool<::RagdollWakeUper>(RagdollWakeUper.get());
        if (engine::Transform* ragdollHips = GetHipsTransform(ragdoll)) {
            wakeUper->transform()->SetParent(ragdollHips, false);
        }
        wakeUper->transform()->SetLocalPosition(engine::Vector3::zero);
    }
    // Hands over the inactive live object with its present state: a person at 40 of 100 health
    // goes down with 40, not with full health.
    wakeUper->Init(gameObject(), Health->Max, Health->Current, Defence, Faction);
}

// Copies the pose from parent to child, in that order because moving a parent also moves its
// children. Children are paired by name, and the first match is used; a ragdoll part without a
// counterpart keeps its local pose, and its whole branch is skipped.
void Human::PoseRagdollPart(engine::Transform* ragdollPart, engine::Transform* modelPart) {
    ragdollPart->SetPositionAndRotation(modelPart->position(), modelPart->rotation());
    ragdollPart->SetLocalScale(modelPart->localScale());
    ragdollPart->gameObject()->SetLayer(LayerNumber);
    if (auto* body = ragdollPart->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(velocityDamage);
    }
    for (int i = 0; i < ragdollPart->childCount(); ++i) {
        engine::Transform* child = ragdollPart->GetChild(i);
        for (int j = 0; j < modelPart->childCount(); ++j) {
            engine::Transform* candidate = modelPart->GetChild(j);
            if (candidate->name() == child->name()) {
                PoseRagdollPart(child, candidate);
                break;
            }
        }
    }
}

// Does nothing when no ragdoll is in use, so it can be called repeatedly. Clearing currentRagdoll
// at the end lets the next swap choose a new one.
void Human::ClearCurrentRagdoll() {
    engine::GameObject* ragdoll = currentRagdoll.get();
    if (ragdoll == nullptr) {
        return;
    }
    if (specificRagdoll_) {
        PoolManager::Instance().ReturnToPool(ragdoll);
        specificRagdoll_ = nullptr;
    } else {
        ragdoll->SetActive(false);
    }
    if (ragdollDrowning) {
        Destroy(ragdollDrowning.get());
        ragdollDrowning = nullptr;
    }
    currentRagdoll = nullptr;
}

void Human::Footsteps() {
    AnimationController* controller = animController.get();
    SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    engine::AudioSource* source = AudioSource.get();
    if (sensor == nullptr || source == nullptr || (!sensor->AboveGround() && !sensor->InWater())) {
        return;
    }
    // Sets the pace of the steps: full input gives 2, so a 1 second clip is counted down in half a
    // second, while an input of 0.5 gives 1 and real time.
    float a =
        2.0f * std::max(std::abs(controller->forwardAmount), std::abs(controller->strafeAmount));
    if (a <= 0.6f) {
        a /= lowInputMultiplier;
    }
    if (a <= 0.1f || footsteps.empty()) {
        return; // no step clips: nothing to play
    }
    if (!source->isPlaying()) {
        // The clip list may have become shorter since the last step, so the index is brought back
        // into range first.
        footstepIndex = std::min(footstepIndex, static_cast<int>(footsteps.size()) - 1);
        source->SetClip(footsteps[static_cast<std::size_t>(footstepIndex)]);
        timeToClipEnd = source->clip() ? source->clip()->length() : 0.0f;
        source->Play();
        return;
    }
    timeToClipEnd -= a * engine::Time::deltaTime();
    if (timeToClipEnd > 0.0f) {
        return;
    }
    // Both indices advance on every step, on land and in water alike. The countdown restarts from
    // the length of the source's own clip, not of the sound played over it.
    footstepIndex = Next(footstepIndex, footsteps.size());
    SplashIndex = Next(SplashIndex, SwimSplashes.size());
    timeToClipEnd = source->clip() ? source->clip()->length() : 0.0f;
    // In water without splash clips the step stays silent instead of falling back to a footstep.
    if (IsInWater && !SwimSplashes.empty()) {
        source->PlayOneShot(SwimSplashes[static_cast<std::size_t>(SplashIndex)]);
    } else if (!IsInWater) {
        source->PlayOneShot(footsteps[static_cast<std::size_t>(footstepIndex)]);
    }
}

void Human::Swim() {
    AnimationController* controller = animController.get();
    SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    if (sensor != nullptr) {
        const engine::Vector3 position = transform()->position();
        // Only the height differs from the present position, so swimming sideways is unaffected.
        // At height 0 with a target of 2, SwimLerpMult 5 and a 0.02 second frame, the body rises
        // by 0.2.
        const engine::Vector3 target(position.x, sensor->CurrWaterSurfaceHeight() + SwimOffset,
                                     position.z);
        transform()->SetPosition(
            engine::Vector3::Lerp(position, target, SwimLerpMult * engine::Time::deltaTime()));
    }
    ::WeaponController* holder = weaponController.get();
    // The name check avoids activating the fists again on each call once they are out.
    if (holder != nullptr && holder->currentWeapon && holder->currentWeapon->name() != "Fists") {
        holder->ActivateFists();
    }
}

} // namespace Game::Character::CharacterController

/*
 * Handles the player body's landings, water, knock-downs, flight sounds, death and resurrection.
 * Landing and water damage goes through OnHit to the shared handling in Human, while OnDieAction
 * splits a death between the vehicle manager and the on-foot ragdoll. Swim stores IsSwiming, which
 * the drowning, contact and death code reads; Dead keeps a second ragdoll or a second OnDie from
 * starting. Resurrect puts back what death and knock-downs changed, so a change to one side
 * usually needs its counterpart there.
 */
#include "game/characters/Player.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/EffectManager.h"
#include "game/camera/Fall.h"
#include "game/camera/SprintShake.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PowerShield.h"
#include "game/characters/Rope.h"
#include "game/characters/SurfaceSensor.h"
#include "game/characters/Transformer.h"
#include "game/city/MiniMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/input/Controls.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/weapons/Explosion.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::CharacterController {

namespace {

constexpr float FallEffectDelay = 5.0f;
constexpr float SuperheroFallEffectDelay = 2.0f;
constexpr float FallDamageDivider = 75.0f;

void PlayFall(float impactVelocity) {
    if (Effects::EffectManager* effects = Effects::EffectManager::Instance()) {
        Effects::Fall* fall = effects->Create<Effects::Fall>();
        fall->ImpactVelocity = impactVelocity;
        fall->Play();
    }
}

int LayerOf(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider();
    return other != nullptr ? other->gameObject()->layer() : -1;
}

} // namespace

// Landings.

void Player::OnFallImpact(const engine::Vector3& velocity) {
    const float speed = std::abs(velocity.y);
    if (speed > FallVelocityTreshhold && !IsInWater) {
        const engine::Rigidbody* body = rigidbody ? rigidbody.get() : MainRigidbody();
        const float mass = body != nullptr ? body->mass() : 1.0f;
        // Damage grows with the square of the speed above the threshold: with a threshold of 10,
        // landing at 25 with mass 70 gives 15 * 15 * 70 / 75 = 210.
        const float over = speed - FallVelocityTreshhold;
        OnHit(DamageType::Collision, nullptr, over * over * mass / FallDamageDivider,
              transform()->position(), transform()->up(), 0.0f);
        // A landing that killed has already laid the death ragdoll down.
        if (!rdCollInvul && !Dead) {
            ReplaceOnRagdoll(true, false);
        }
    }
    // The effect does not depend on damage: a slow landing or one in water plays it too, once the
    // level has run for 5 s.
    if (engine::Time::timeSinceLevelLoad() > FallEffectDelay) {
        PlayFall(speed);
    }
}

void Player::OnFallImpactSuperhero(const engine::Vector3& velocity) {
    // Each axis is weighted before the length is taken: with multipliers (0, 1, 0), a velocity of
    // (30, -20, 0) counts as 20. That weighted speed also sets the effect's strength.
    const float speed = engine::Vector3::Scale(velocity, TriggerSpeedMults).magnitude();
    if (engine::Time::timeSinceLevelLoad() > SuperheroFallEffectDelay && speed >= TriggerSpeed &&
        !IsInWater) {
        PlayFall(speed);
        LandingExplosion();
    }
}

void Player::LandingExplosion() {
    const float now = engine::Time::time();
    // With a cooldown of 3, a blast at time 12 blocks further ones until 15.
    if (!LandingExplosionPrefab || !UseSuperLandingExplosion ||
        now < lastLandingExplosionTime + LandingExplosionCooldown) {
        return;
    }
    const engine::Vector3 position = transform()->position();
    const AnimationController* controller = animController.get();
    const SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    const float ground = sensor != nullptr ? sensor->groundHeight : position.y;
    // The height comes from the sensed ground, so the blast sits on the surface even if the body
    // is still above it. The offset follows world axes and does not turn with the player.
    const engine::Vector3 at(position.x + LandingExplosionOffset.x,
                             ground + LandingExplosionOffset.y,
                             position.z + LandingExplosionOffset.z);
    engine::GameObject* blast = PoolManager::Instance().GetFromPool(
        LandingExplosionPrefab.get(), at, engine::Quaternion::identity);
    if (blast != nullptr) {
        if (auto* explosion = blast->GetComponent<::Explosion>()) {
            explosion->Init(this, {gameObject()});
        }
    }
    lastLandingExplosionTime = now;
}

// Water.

bool Player::CheckSwiming() {
    if (defMoveState == MoveState::Fly || IsTransformer) {
        return false;
    }
    const AnimationController* controller = animController.get();
    const SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    if (sensor == nullptr) {
        return false;
    }
    // How far the body's origin is under the surface; the sign of SwimOffset does not matter. With
    // an offset of -1.2 and water at 10, a body at 8.5 is 1.5 deep and swims, while one at 9 does
    // not.
    const float depth = sensor->waterHeight - transform()->position().y;
    if (depth > std::abs(SwimOffset) && IsInWater) {
        Human::Swim();
        return true;
    }
    return false;
}

bool Player::CheckDrowning() {
    const AnimationController* controller = animController.get();
    const SurfaceSensor* sensor = controller != nullptr ? controller->SurfaceSensor.get() : nullptr;
    if (sensor == nullptr || !sensor->InWater() || defMoveState == MoveState::Fly) {
        return false;
    }
    // A transformer or a player in a vehicle drowns at once, a swimmer only when out of stamina.
    // IsSwiming is the result of the last Swim().
    const bool drowning =
        IsTransformer || InVehicle() || (IsSwiming && stats.stamina.Current <= 0.0f);
    if (!drowning) {
        return false;
    }
    // DamagePerDrow is a rate per second: 20 over a 0.02 s frame takes 0.4. CanBeInWater skips the
    // damage but the result stays true, so true does not mean that health was lost.
    if (!CanBeInWater) {
        OnHit(DamageType::Water, nullptr, DamagePerDrow * engine::Time::deltaTime(),
              engine::Vector3::zero, engine::Vector3::zero, 0.0f);
    }
    return true;
}

void Player::Swim() {
    IsSwiming = CheckSwiming();
}

// Contacts and knock-downs.

void Player::OnCollisionEnter(const engine::Collision& collision) {
    const int layer = LayerOf(collision);
    if ((layer >= 0 && layer == engine::LayerMask::NameToLayer("SmallDynamic")) || IsSwiming) {
        return;
    }
    const AnimationController* controller = animController.get();
    // With superhero landings on, only BigDynamic contacts reach the Human handling; a contact
    // without a collider is dropped too.
    if (controller != nullptr && controller->useSuperheroLandings &&
        (layer < 0 || layer != engine::LayerMask::NameToLayer("BigDynamic"))) {
        return;
    }
    Human::OnCollisionEnter(collision);
}

void Player::OnCollisionSpecific(const engine::Collision& /*collision*/) {
    const AnimationController* controller = animController.get();
    if (IsTransformer ||
        (controller != nullptr && !controller->NeedCollisionCheckInCurrentState())) {
        return;
    }
    // This flag stops the whole reaction, camera included. Being dead stops only the new ragdoll,
    // so the camera can still move to the hips of the existing one.
    if (rdCollInvul) {
        return;
    }
    if (!Dead) {
        ReplaceOnRagdoll(true, false);
    }
    engine::Transform* hips = GetRagdollHips();
    CameraManager* camera = CameraManager::Instance();
    if (hips != nullptr && camera != nullptr) {
        camera->SetCameraTarget(hips);
    }
}

void Player::VelocityCheck() {
    const AnimationController* controller = animController.get();
    if (controller != nullptr && controller->NeedSpeedCheckInCurrentState()) {
        Human::VelocityCheck();
    }
}

void Player::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    if (Effects::EffectManager* effects = Effects::EffectManager::Instance()) {
        effects->Create<Effects::SprintShake>()->Stop();
    }
    const AnimationController* controller = animController.get();
    if (controller != nullptr && !controller->KeepFlyingAfterRagdoll) {
        ResetMoveState();
    }
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

// Steps and wind.

float Player::CeilingWeight() const {
    const AnimationController* controller = animController.get();
    const float ceiling = controller != nullptr ? controller->MaxHigh : 0.0f;
    // A ceiling at the ground or below leaves no height to scale by: the body flies at it.
    if (ceiling <= 0.0f) {
        return 1.0f;
    }
    // 1 - h is height over ceiling, so the weight is its square: under a ceiling of 100, height 50
    // gives 0.25 and height 100 gives 1. It is not clamped and passes 1 above the ceiling.
    const float h = (ceiling - transform()->position().y) / ceiling;
    return (1.0f - h) * (1.0f - h);
}

void Player::Footsteps() {
    engine::AudioSource* source = AudioSource.get();
    if (defMoveState == MoveState::Fly) {
        const AnimationController* controller = animController.get();
        if (source == nullptr || controller == nullptr) {
            return;
        }
        const float amount =
            std::max(std::abs(controller->forwardAmount), std::abs(controller->strafeAmount));
        // A new random clip starts only after the last one ends. It comes from the default
        // player's list when there is one, so other bodies use those sounds.
        if (!source->isPlaying()) {
            const PlayerManager* players = PlayerManager::Instance();
            const Player* sounds =
                players != nullptr && players->DefaulPlayer ? players->DefaulPlayer.get() : this;
            if (!sounds->FlySounds.empty()) {
                const int pick =
                    engine::Random::Range(0, static_cast<int>(sounds->FlySounds.size()));
                source->SetClip(sounds->FlySounds[static_cast<std::size_t>(pick)]);
                source->Play();
                FlyingSound = true;
            }
        }
        // Updated on every call, also in the middle of a clip. Full input at half the ceiling
        // gives k = 0.25, so pitch is 1.1875 and volume 1.25 times the sound setting.
        const float k = CeilingWeight();
        source->SetPitch(amount + 0.75f * k);
        source->SetVolume((amount + k) * SoundManager::instance().GetSoundValue());
        return;
    }
    // The first call after flight stops the clip and restores pitch and volume; clearing the flag
    // keeps later steps from being cut off.
    if (FlyingSound && source != nullptr) {
        source->Stop();
        source->SetPitch(1.0f);
        source->SetVolume(SoundManager::instance().GetSoundValue());
        FlyingSound = false;
    }
    Human::Footsteps();
}

// Death.

void Player::OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
                   const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                   float defenceReduction) {
    Human::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void Player::OnDie() {
    if (Dead) {
        return;
    }
    OnDieAction(false);
}

void Player::OnDieAction(bool notDie) {
    // Dead is not tested here but in OnDie, so a direct call on a dead player runs the death steps
    // again.
    if (notDie) {
        return;
    }
    // Set before the steps below, so a contact or landing handled from now on starts no second
    // ragdoll.
    Dead = true;
    if (InVehicle()) {
        PlayerInteractionsManager::Instance()->DieInCar();
    } else {
        // The body's own death: the shared death step would find the player already dead,
        // so only the drop and the ragdoll remain.
        DropPickup();
        OnDieSpecific();
        if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
            deaths->OnPlayerDie();
        }
    }
    if (IsTransformer) {
        if (::Transformer* transformer = Transformer.get()) {
            transformer->DeInit();
        }
    }
    if (::PowerShield* shield = powerShield.get()) {
        shield->OnOwnerDie();
    }
}

void Player::OnDieSpecific() {
    if (engine::GameObject* ragdoll = currentRagdoll.get()) {
        // The knocked-down ragdoll stays as the death ragdoll.
        if (auto* wakeUper = ragdoll->GetComponentInChildren<::RagdollWakeUper>(true)) {
            wakeUper->DeInitRagdoll(true, false, false);
        }
        return;
    }
    // The first argument forbids waking up; the second marks a death while swimming as a drowning.
    Human::ReplaceOnRagdoll(false, IsSwiming);
}

// Resurrection.

void Player::Resurrect() {
    HitEntity::Resurrect();

    // The old ragdoll and running routines go first, so nothing left from the previous life acts
    // on the body while it is restored.
    ClearCurrentRagdoll();
    StopAllRoutines();

    MoveToCar = false;
    gameObject()->SetActive(true);
    transform()->SetParent(nullptr, true);
    if (engine::Collider* body = collider.get()) {
        body->SetEnabled(true);
    }
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->SetIsKinematic(false);
        body->SetVelocity(engine::Vector3::zero);
    }
    if (Game::Character::CharacterSensor* sensor = CharacterSensor.get()) {
        sensor->gameObject()->SetActive(true);
    }
    SetEnabled(true);
    Dead = false;

    Health->Setup();
    stats.stamina.Setup();
    CheckReloadOnWakeUp();

    AnimationController* controller = animController.get();
    // The animator is enabled and rebound before the controller's Reset() and ClimbEnd(), so they
    // work on a freshly bound animator.
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Rebind();
    }
    if (controller != nullptr) {
        controller->SetEnabled(true);
        if (RopeNamespace::Rope* rope = controller->rope.get()) {
            rope->Disable();
        }
        controller->Reset();
        controller->ClimbEnd();
    }

    if (CameraManager* camera = CameraManager::Instance()) {
        // A knock-down may have left the camera on the ragdoll's hips, so the target returns to
        // the body before the modes are reset.
        camera->SetCameraTarget(transform());
        camera->ResetCameraMode();
        if (Modes::CameraMode* start = camera->ActivateModeOnStart.get()) {
            start->SetCameraConfigMode("Default");
        }
        if (Modes::CameraMode* current = camera->GetCurrentCameraMode()) {
            current->Reset();
        }
    }

    if (MiniMap* map = MiniMap::Instance()) {
        map->Target = gameObject();
    }
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) {
        traffic->ResetTransformersSpawnTime();
    }

    ResetMoveState();
    Controls::SetControlsSubPanel(ControlsType::Character, 0);

    if (controller != nullptr) {
        if (SurfaceSensor* sensor = controller->SurfaceSensor.get()) {
            sensor->Reset();
        }
        controller->ResetCollisionNormal();
    }

    // Pairs with the DeInit() done at death: the transformer comes back in robot form, whatever
    // form it died in.
    if (IsTransformer) {
        if (::Transformer* transformer = Transformer.get()) {
            transformer->Init(TransformerForm::Robot);
        }
        if (controller != nullptr) {
            controller->ExitAnimEnd();
        }
    }
}

} // namespace Game::Character::CharacterController

#include "game/characters/Player.h"

#include "engine/core/Transform.h"
#include "game/weapons/WeaponController.h"

namespace Game::Character::CharacterController {

// Least bodies until the locomotion lands: the body behaves as a plain Human.

void Player::Start() {}
void Player::Update() {}
void Player::FixedUpdate() {
    Human::FixedUpdate();
}
void Player::OnEnable() {
    Human::OnEnable();
}
void Player::OnDisable() {}
void Player::OnCollisionEnter(const engine::Collision& collision) {
    Human::OnCollisionEnter(collision);
}

void Player::Initialization(bool setUpHealth, bool registerIManager) {
    Human::Initialization(setUpHealth, registerIManager);
}
void Player::Resurrect() {
    HitEntity::Resurrect();
}
void Player::OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
                   const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                   float defenceReduction) {
    Human::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}
void Player::OnDie() {
    Human::OnDie();
}
void Player::Footsteps() {
    Human::Footsteps();
}
void Player::Swim() {
    Human::Swim();
}
void Player::OnDieSpecific() {
    Human::OnDieSpecific();
}
void Player::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}
void Player::OnCollisionSpecific(const engine::Collision& collision) {
    Human::OnCollisionSpecific(collision);
}
void Player::VelocityCheck() {
    Human::VelocityCheck();
}

bool Player::ToHighToFly() const {
    return false;
}
engine::Vector3 Player::LookVector() const {
    return transform()->forward();
}
::WeaponController* Player::WeaponController() {
    if (!weaponController) {
        weaponController = GetComponent<::WeaponController>();
    }
    return weaponController.get();
}

void Player::UpdateStats(bool resetCurrent) {
    stats.health = Health;
    stats.Init();
    const float max = stats.GetPlayerStat(Stats::StatsList::Health);
    // Without a table the body keeps its own health rather than dropping to 0.
    if (max > 0.0f) {
        Health->Setup(resetCurrent ? max : Health->Current, max);
        Health->RegenPerSecond = stats.GetPlayerStat(Stats::StatsList::HealthRegeneration);
    }
    stats.UpdateStats(resetCurrent);
}
void Player::ProceedStamina() {}
void Player::ChangeStaminaForJump() {}
bool Player::EnoughStaminaForJump() const {
    return true;
}

void Player::UpdateOnFallImpact() {}
void Player::OnFallImpact(const engine::Vector3& /*velocity*/) {}
void Player::OnFallImpactSuperhero(const engine::Vector3& /*velocity*/) {}
void Player::LandingExplosion() {}

bool Player::CheckSwiming() {
    return false;
}
bool Player::CheckDrowning() {
    return false;
}

void Player::OnDieAction(bool /*notDie*/) {}

void Player::ResetMoveState() {
    defMoveState = MoveState::Default;
}
void Player::AddHealth(float amount) {
    Health->Change(amount);
}
void Player::AddHPBeforAds() {}
void Player::AddAmmoForCurrentWeapon() {}
bool Player::CheckIsPlayerWeapon(const Weapon* /*weapon*/) {
    return false;
}
void Player::ShowWeapon() {}
void Player::LostCurrentWeapon() {}
void Player::ResetRagdoll() {}
void Player::ResetRotation() {}
void Player::BakeRootModelOnPose(engine::GameObject* /*newPose*/) {}

} // namespace Game::Character::CharacterController

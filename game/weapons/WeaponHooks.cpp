/*
 * Keeps the one installed hooks object and supplies the answers used while there is none. Callers
 * reach either through Get, which returns a reference and so spares them a null check. The base
 * methods change nothing and answer null, false or zero, apart from the crosshair ray and the far
 * clip, which stay usable values. A derived class inherits these answers for whatever it does not
 * override.
 */
#include "game/weapons/WeaponHooks.h"

namespace {

// The local static is built on first use, so Get and Install work even during the start-up of
// other static objects.
std::unique_ptr<WeaponHooks>& Installed() {
    static std::unique_ptr<WeaponHooks> hooks;
    return hooks;
}

} // namespace

WeaponHooks& WeaponHooks::Get() {
    static WeaponHooks empty;
    std::unique_ptr<WeaponHooks>& hooks = Installed();
    return hooks ? *hooks : empty;
}

// The assignment destroys the previous hooks, so a reference obtained earlier from Get must not be
// kept across this call.
void WeaponHooks::Install(std::unique_ptr<WeaponHooks> hooks) {
    Installed() = std::move(hooks);
}

engine::Component* WeaponHooks::ComponentOf(HitEntity*) const {
    return nullptr;
}

WeaponHooks::HitEntity* WeaponHooks::OwnerOf(const engine::Component*) const {
    return nullptr;
}

WeaponHooks::HitEntity* WeaponHooks::EntityOn(const engine::Component*) const {
    return nullptr;
}

bool WeaponHooks::IsTransformer(const HitEntity*) const {
    return false;
}

bool WeaponHooks::IsDead(const HitEntity*) const {
    return false;
}

void WeaponHooks::ApplyHit(HitEntity*, Game::Character::CharacterController::DamageType, HitEntity*,
                           float, const engine::Vector3&, const engine::Vector3&, float) const {}

WeaponHooks::HitEntity* WeaponHooks::VictimOf(const engine::Collider*) const {
    return nullptr;
}

engine::Vector3 WeaponHooks::AimPointOf(HitEntity*) const {
    return engine::Vector3::zero;
}

bool WeaponHooks::IsPlayer(const HitEntity*) const {
    return false;
}

bool WeaponHooks::IsDefaultPlayer(const HitEntity*) const {
    return false;
}

bool WeaponHooks::IsCurrentWeapon(HitEntity*, const Weapon*) const {
    return false;
}

float WeaponHooks::Stamina(HitEntity*) const {
    return 0.0f;
}

void WeaponHooks::ChangeStamina(HitEntity*, float) const {}

// Zero, not a neutral 1: a caller that multiplies by a stat gets zero from it.
float WeaponHooks::PlayerStat(HitEntity*, WeaponStat) const {
    return 0.0f;
}

WeaponHooks::HitEntity* WeaponHooks::Player() const {
    return nullptr;
}

float WeaponHooks::PlayerSpeed() const {
    return 0.0f;
}

WeaponController* WeaponHooks::PlayerWeaponController() const {
    return nullptr;
}

WeaponController* WeaponHooks::DefaultPlayerWeaponController() const {
    return nullptr;
}

void WeaponHooks::MakeFireKick(float) const {}

bool WeaponHooks::AreFriendly(const HitEntity*, const HitEntity*) const {
    return false;
}

bool WeaponHooks::CanShoot() const {
    return false;
}

// Neither shotDirVector nor result is written, so on false the caller still has the values it
// passed in.
bool WeaponHooks::ShootFromCamera(HitEntity*, const engine::Vector3&, engine::Vector3&, float,
                                  RangedWeapon*, bool, ShotResult&) const {
    return false;
}

bool WeaponHooks::ShootFromAt(HitEntity*, const engine::Vector3&, const engine::Vector3&, float,
                              ShotResult&) const {
    return false;
}

bool WeaponHooks::ShootAt(HitEntity*, const engine::Vector3&, float, ShotResult&) const {
    return false;
}

// Uses forward because a ray needs a direction with length, even when there is no camera.
engine::Ray WeaponHooks::CrosshairRay() const {
    return engine::Ray(engine::Vector3::zero, engine::Vector3::forward);
}

bool WeaponHooks::FriendOnRay(HitEntity*, const engine::Ray&, float) const {
    return false;
}

// Not zero, since a gun with no reach of its own takes this value and would otherwise reach
// nothing.
float WeaponHooks::FarClip() const {
    return 1000.0f;
}

void WeaponHooks::OverallAlarm(HitEntity*, HitEntity*, const engine::Vector3&, float) const {}

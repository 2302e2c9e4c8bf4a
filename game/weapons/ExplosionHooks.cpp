/*
 * Keeps one program-wide set of blast answers and hands it out as a reference that works even
 * before anything is installed. Get falls back to a static base object whose methods do nothing,
 * find no target and scale by 1, so callers need no null test.
 */
#include "game/weapons/ExplosionHooks.h"

namespace {

std::unique_ptr<ExplosionHooks>& Installed() {
    static std::unique_ptr<ExplosionHooks> hooks;
    return hooks;
}

} // namespace

ExplosionHooks& ExplosionHooks::Get() {
    static ExplosionHooks empty;
    std::unique_ptr<ExplosionHooks>& hooks = Installed();
    return hooks ? *hooks : empty;
}

void ExplosionHooks::Install(std::unique_ptr<ExplosionHooks> hooks) {
    // The move destroys the hooks installed before, so a reference to them kept from Get dangles
    // after this.
    Installed() = std::move(hooks);
}

bool ExplosionHooks::PlayerTransforming() const {
    return false;
}

ExplodableTypes ExplosionHooks::GetExplodableType(engine::Collider*,
                                                  engine::Component*& target) const {
    target = nullptr;
    return ExplodableTypes::None;
}

void ExplosionHooks::Explode(Explosion&, ExplodableTypes, engine::Component*) const {}

void ExplosionHooks::Hit(Game::Character::CharacterController::HitEntity*,
                         Game::Character::CharacterController::DamageType,
                         Game::Character::CharacterController::HitEntity*, float,
                         const engine::Vector3&, const engine::Vector3&, float) const {}

float ExplosionHooks::PlayerStat(const Game::Character::CharacterController::HitEntity*,
                                 ExplosionStat) const {
    return 1.0f;
}

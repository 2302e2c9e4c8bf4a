/*
 * Launch stores the parameters, checks the player's stamina, pays for the launch and then fires by
 * regime: one big rocket at once, a salvo of small ones from a routine, or both. Both kinds leave
 * through InitializeMissile, which readies a pooled rocket while it is switched off. The salvo
 * picks its targets by a sphere search filtered by layer, kind of object and a clear line from the
 * launch point, so `point` must be set before the search starts.
 */
#include "game/combat/MissileLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/TargetManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/combat/HomingMissile.h"
#include "game/core/PoolManager.h"
#include "game/npc/NPCLinks.h"
#include "game/weapons/BallisticProjectile.h"
#include "game/weapons/SelfHomingRocketsParameters.h"

#include <algorithm>

using Game::Character::CharacterController::Player;

void MissileLauncher::Start() {
    if (const TargetManager* targeting = TargetManager::Instance()) {
        instanceAimingLayerMask = targeting->AimingLayerMask;
    }
    CurrentPlayer();
}

// Asks the manager again at each call, since the player may have changed; if it has none to offer,
// the last known one is kept.
Player* MissileLauncher::CurrentPlayer() {
    if (PlayerManager* players = PlayerManager::Instance(); players && players->Player) {
        player = players->Player;
    }
    return player.get();
}

// Reads the stored player and parameters, so both must be current before the call; a stamina
// exactly equal to the cost is enough.
bool MissileLauncher::IsEnoughStamina() const {
    const Player* body = player.get();
    return body != nullptr && body->stats.stamina.Current >= parametersForLaunch.staminaPerLaunch;
}

bool MissileLauncher::Launch(const LaunchParameters& parameters) {
    // Stored before the checks because the stamina test, the payment and the salvo's rocket count
    // read this copy, not the argument.
    parametersForLaunch = parameters;
    if (CurrentPlayer() == nullptr || !IsEnoughStamina()) {
        return false;
    }
    engine::Transform* bigMuzzle = MuzzleForBigRocket ? MuzzleForBigRocket.get() : DefaultMuzzle();
    engine::Transform* smallMuzzle =
        MuzzleForSmallRocket ? MuzzleForSmallRocket.get() : DefaultMuzzle();
    // Origin of both the target search and the sight lines; without a muzzle it falls back to the
    // player's position.
    point = smallMuzzle != nullptr ? smallMuzzle->position() : player->transform()->position();
    // One price per accepted launch, however many rockets leave; Holocaust doesn't pay twice.
    SpendStamina();
    const bool big = parameters.rigime == RocketRegime::BigRocket ||
                     parameters.rigime == RocketRegime::Holocaust;
    const bool small = parameters.rigime == RocketRegime::SmallRockets ||
                       parameters.rigime == RocketRegime::Holocaust;
    if (big) {
        // Turned before the rocket is set up, so a muzzle that moves with the player already has
        // its new pose when it is copied.
        PlayerRotate();
        const TargetManager* targeting = TargetManager::Instance();
        InitializeMissile(BigRocketPrefab.get(), BigRocketDamage, bigMuzzle,
                          targeting != nullptr ? targeting->AutoAimTarget.get() : nullptr);
    }
    if (small) {
        StartRoutine(SmallRocketsLaunch(point, SmallRocketsRadius));
    }
    return true;
}

engine::Transform* MissileLauncher::DefaultMuzzle() {
    const Player* body = player.get();
    if (body == nullptr) {
        return nullptr;
    }
    // The marker is found even on an inactive child.
    auto* marker = body->GetComponentInChildren<SelfHomingRocketsParameters>(true);
    return marker != nullptr ? marker->transform() : nullptr;
}

void MissileLauncher::SpendStamina() {
    if (Player* body = player.get()) {
        // Straight to the stat: the display's change notification is not for this.
        body->stats.stamina.Current =
            std::max(body->stats.stamina.Current - parametersForLaunch.staminaPerLaunch, 0.0f);
    }
}

void MissileLauncher::PlayerRotate() {
    const TargetManager* targeting = TargetManager::Instance();
    Player* body = player.get();
    if (targeting == nullptr || body == nullptr) {
        return;
    }
    engine::Vector3 look = targeting->GetCameraScreenPointToRay().direction;
    // Only the horizontal part counts, so the player stays upright when the camera looks up or
    // down; a vertical look leaves nothing to turn to.
    look.y = 0.0f;
    if (look.sqrMagnitude() > 0.0f) {
        body->transform()->SetRotation(engine::Quaternion::LookRotation(look));
    }
}

void MissileLauncher::InitializeMissile(engine::GameObject* prefab, float damage,
                                        engine::Transform* muzzle, engine::Transform* target) {
    if (prefab == nullptr || muzzle == nullptr || !PoolManager::Exists()) {
        return;
    }
    engine::GameObject* rocket = PoolManager::Instance().GetFromPool(prefab);
    // Off while it is set up: switching it on again finds the target.
    rocket->SetActive(false);
    rocket->transform()->SetPosition(muzzle->position());
    rocket->transform()->SetRotation(muzzle->rotation());
    if (auto* homing = rocket->GetComponent<HomingMissile>()) {
        // Written even when null: a reused rocket may still hold the target of its last flight.
        homing->TargetTransform = target;
    }
    if (auto* projectile = rocket->GetComponent<BallisticProjectile>()) {
        projectile->Init(player.get(), -1.0f, damage, BallisticProjectile::DamageType::Explosion,
                         1.0f);
    }
    rocket->SetActive(true);
}

// The centre is taken by value because the routine can outlive the caller's variables.
engine::Routine MissileLauncher::SmallRocketsLaunch(engine::Vector3 centerOfSphere, float radius) {
    // The launcher may be destroyed during a wait, so it is reached through this pointer and
    // checked again before each rocket.
    const engine::Ptr<MissileLauncher> self(this);
    // This salvo's own list: another launch may start while it flies.
    std::vector<engine::Ptr<engine::GameObject>> salvo;
    for (engine::Collider* collider : FindTargets(centerOfSphere, radius)) {
        salvo.emplace_back(collider->gameObject());
    }
    targets = salvo;
    // One rocket per entry at most: 6 rockets with 4 entries fire 4, while 10 entries use the
    // first 6 in search order. Entries come from colliders, so an object with two fitting ones is
    // listed twice.
    const int count =
        std::min(parametersForLaunch.NumberOfSmallRockets, static_cast<int>(salvo.size()));
    for (int i = 0; i < count; ++i) {
        MissileLauncher* launcher = self.get();
        if (launcher == nullptr) {
            co_return;
        }
        engine::GameObject* target = salvo[static_cast<std::size_t>(i)].get();
        // A target destroyed meanwhile gets no rocket, but its turn still takes the delay; the
        // rocket isn't passed to another target.
        if (target != nullptr) {
            engine::Transform* muzzle = launcher->MuzzleForSmallRocket
                                            ? launcher->MuzzleForSmallRocket.get()
                                            : launcher->DefaultMuzzle();
            launcher->InitializeMissile(launcher->SmallRocketPrefab.get(),
                                        launcher->SmallRocketDamage, muzzle, target->transform());
        }
        co_await engine::WaitForSeconds(launcher->launchDelay);
    }
}

std::vector<engine::Collider*> MissileLauncher::FindTargets(const engine::Vector3& centerOfSphere,
                                                            float radius) const {
    std::vector<engine::Collider*> found;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centerOfSphere, radius)) {
        if (IsTarget(collider)) {
            found.push_back(collider);
        }
    }
    return found;
}

// The ray is cast last, only for colliders that pass the cheaper tests. The links or vehicle
// status must sit on the collider's own object; parents aren't searched.
bool MissileLauncher::IsTarget(const engine::Collider* collider) const {
    if (collider == nullptr || collider->isTrigger() ||
        !IsLayerInLayerMask(collider->gameObject()->layer(), instanceAimingLayerMask)) {
        return false;
    }
    const engine::GameObject* object = collider->gameObject();
    if (object->GetComponent<SpecificNPCLinks>() == nullptr &&
        object->GetComponent<VehicleStatus>() == nullptr) {
        return false;
    }
    return IsRayHitsTarget(collider);
}

bool MissileLauncher::IsLayerInLayerMask(int layer, int mask) {
    // The range check keeps the shift defined for an int. Layer 8 gives bit 256, so it passes with
    // a mask of 256 or 257 but not with 255.
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

bool MissileLauncher::IsRayHitsTarget(const engine::Collider* collider) const {
    const engine::Vector3 toCentre = collider->bounds().center - point;
    const float distance = toCentre.magnitude();
    // A centre right at the launch point gives no direction to divide out, and counts as visible.
    if (distance <= 0.0f) {
        return true;
    }
    engine::RaycastHit hit;
    // The first thing hit must be this very collider, so a wall or another target in between rules
    // it out; triggers and the ignored layer don't block the view.
    return engine::Physics::Raycast(point, toCentre / distance, hit, distance,
                                    ~(1 << IgnoreRaycastLayer),
                                    engine::QueryTriggerInteraction::Ignore) &&
           hit.collider == collider;
}

/*
 * Runs an attack in two halves. Atack stores the weapon index and starts that weapon's clip;
 * OnImpact, handed to the animation as its callback, looks the weapon up again by that index,
 * plays the sound and fires. Both halves ask IsReady, since time passes between them. A collision
 * with the player raises playerBeside and a started attack lowers it.
 */
#include "game/bosses/BossShooting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/bosses/BossAnimationController.h"
#include "game/bosses/BossManager.h"
#include "game/bosses/BossWeapon.h"

#include <string>

namespace Game::Mission::Boss {

void BossShooting::Awake() {
    if (!m_AnimationController) {
        m_AnimationController = GetComponent<BossAnimationController>();
    }
    if (!manager) {
        manager = GetComponent<BossManager>();
    }
}

BossWeapon* BossShooting::WeaponAt(int index) const {
    // With three weapons, 0 to 2 pass, while -1 and 3 give null, which both callers test for.
    if (index < 0 || static_cast<std::size_t>(index) >= weapons.size()) {
        return nullptr;
    }
    return weapons[static_cast<std::size_t>(index)].get();
}

void BossShooting::Atack(int weaponIndex) {
    m_WeaponIndex = weaponIndex;
    BossAnimationController* animation = m_AnimationController.get();
    BossWeapon* weapon = WeaponAt(weaponIndex);
    if (weapon == nullptr) {
        // The graph names a weapon the boss does not have.
        engine::Log::Error("BossShooting: no weapon " + std::to_string(weaponIndex) + " on " +
                           gameObject()->name());
        return;
    }
    if (animation == nullptr || !animation->CanPlayAction() || !weapon->IsReady() ||
        !weapon->weaponAnimationClip) {
        return;
    }
    animation->PlayAction(weapon->weaponAnimationClip, [this] { OnImpact(); });
    // Reached only when the clip was requested, so a refused attack leaves the touch standing for
    // RangeDecision.
    playerBeside = false;
}

void BossShooting::OnImpact() {
    BossWeapon* weapon = WeaponAt(m_WeaponIndex);
    if (weapon == nullptr || !weapon->weaponShotClip || !weapon->IsReady()) {
        return;
    }
    // The audio source is optional: without one the weapon still fires, silently.
    if (engine::AudioSource* audio = m_ShootingAudio.get()) {
        audio->PlayOneShot(weapon->weaponShotClip);
    }
    weapon->Shot(1.0f, manager.get());
}

void BossShooting::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider();
    if (other != nullptr && other->gameObject()->CompareTag("Player")) {
        playerBeside = true;
    }
}

} // namespace Game::Mission::Boss

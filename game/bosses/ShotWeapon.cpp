/*
 * Finds and hurts the player on behalf of the shots. Each helper looks him up through
 * PlayerManager when called, so a shot keeps no pointer to him between frames, and a missing
 * manager or player means no hit.
 */
#include "game/bosses/ShotWeapon.h"

#include "engine/core/Transform.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PowerShield.h"

namespace Game::Mission::Boss {

engine::Transform* ShotWeapon::PlayerBody() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager != nullptr && manager->Player ? manager->Player->transform() : nullptr;
}

bool ShotWeapon::PlayerWithin(float radius) const {
    const engine::Transform* player = PlayerBody();
    // The limit itself is outside: at radius 5 a distance of exactly 5 is a miss.
    return player != nullptr &&
           engine::Vector3::Distance(player->position(), transform()->position()) < radius;
}

void ShotWeapon::HitPlayer(Game::Character::CharacterController::DamageType type, float damage,
                           bool shieldFirst) {
    const PlayerManager* manager = PlayerManager::Instance();
    if (manager == nullptr || !manager->Player) {
        return;
    }
    // Taken from the player himself, so the hit point is the same when his shield becomes the
    // target.
    const engine::Vector3 at = manager->Player->transform()->position();
    Game::Character::CharacterController::HitEntity* target = manager->PlayerAsTarget();
    if (shieldFirst) {
        if (PowerShield* shield = manager->Player->powerShield.get();
            shield != nullptr && shield->powerShieldIsActive) {
            // The shield replaces the target instead of joining it, so one call deals one hit.
            target = shield;
        }
    }
    if (target != nullptr) {
        target->OnHit(type, nullptr, damage, at, engine::Vector3::zero, 0.0f);
    }
}

} // namespace Game::Mission::Boss

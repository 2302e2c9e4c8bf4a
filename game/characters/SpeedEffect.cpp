/*
 * Each frame turns the player's speed into a depth for this object: at or below the threshold it
 * rests at minZPos, above it the depth moves towards maxZPos and the object and its lines get
 * fresh random offsets.
 */
#include "game/characters/SpeedEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PlayerManager.h"

#include <algorithm>

void SpeedEffect::Update() {
    PlayerManager* players = PlayerManager::Instance();
    const auto* player = players != nullptr ? players->Player.get() : nullptr;
    const engine::Rigidbody* body =
        player != nullptr ? player->GetComponent<engine::Rigidbody>() : nullptr;
    engine::Vector3 local = transform()->localPosition();
    const float speed =
        body != nullptr && body->isActiveAndEnabled() ? body->velocity().magnitude() : 0.0f;
    // A missing player or a disabled body counts as speed 0 and ends here too; roll and line
    // offsets keep their last values.
    if (speed <= velocityForEnableEffect) {
        local.z = minZPos;
        transform()->SetLocalPosition(local);
        return;
    }
    // velocityForMaxEffect must stay above velocityForEnableEffect, or the division has no valid
    // range. With the defaults, speed 12.5 gives 7.5 / 15 = 0.5 and so z = -6.
    const float clamped = std::clamp(speed, velocityForEnableEffect, velocityForMaxEffect);
    local.z = engine::Mathf::Lerp(minZPos, maxZPos,
                                  (clamped - velocityForEnableEffect) /
                                      (velocityForMaxEffect - velocityForEnableEffect));
    transform()->SetLocalPosition(local);
    transform()->SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, engine::Random::Range(-deltaRot, deltaRot)));
    for (const auto& line : lines) {
        if (engine::Transform* t = line.get()) {
            engine::Vector3 position = t->localPosition();
            position.z = lineLocalZPos + engine::Random::Range(-deltaZ, deltaZ);
            t->SetLocalPosition(position);
        }
    }
}

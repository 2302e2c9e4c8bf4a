/*
 * Flies a rocket along a straight line with curve offsets laid over it. Init fixes the start, the
 * end and the distance and sets active; until then FixedUpdate does nothing. Each step advances
 * currentPosition, places the object and checks whether to explode.
 */
#include "game/bosses/RocketShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace Game::Mission::Boss {

void RocketShot::Start() {
    // Explode does not destroy the object, so this timer is what removes it.
    engine::Object::Destroy(gameObject(), m_MaxLifeTime);
}

void RocketShot::Init(float damageMul, BossManager*) {
    m_Damage *= damageMul;
    startPosition = currentPosition = transform()->position();
    const engine::Transform* player = PlayerBody();
    endPosition = player != nullptr ? player->position() : startPosition;
    // Equal points give no direction to look along, so the rotation is then left as it is.
    if (endPosition != startPosition) {
        transform()->SetRotation(
            engine::Quaternion::LookRotation(endPosition - startPosition, engine::Vector3::up));
    }
    distance = engine::Vector3::Distance(startPosition, endPosition);
    active = true;
}

void RocketShot::FixedUpdate() {
    if (!active) {
        return;
    }
    currentPosition = engine::Vector3::MoveTowards(currentPosition, endPosition,
                                                   m_FlySpeed * engine::Time::fixedDeltaTime());
    // With distance 30 and 12 left, progress is 1 - 12 / 30 = 0.6.
    const float left = engine::Vector3::Distance(endPosition, currentPosition);
    // Aimed at its own start the flight is over at once.
    const float progress = distance > 0.0f ? 1.0f - left / distance : 1.0f;
    // The offsets go into the object's position only; currentPosition stays on the line, so they
    // do not add up from step to step.
    transform()->SetPosition(currentPosition + engine::Vector3(m_Xoffset.Evaluate(progress),
                                                               m_Yoffset.Evaluate(progress),
                                                               m_Zoffset.Evaluate(progress)));
    // The first test measures along the straight line, the second from the object's offset
    // position.
    if (left < 0.5f || PlayerWithin(m_DetectionRadius)) {
        Explode();
    }
}

void RocketShot::Explode() {
    // Clearing this makes later steps return early, so the rocket explodes once.
    active = false;
    if (engine::GameObject* explosion = m_Explotion.get()) {
        explosion->SetActive(true);
    }
    if (engine::GameObject* model = m_Model.get()) {
        model->SetActive(false);
    }
    if (PlayerWithin(m_ExplosionRadius)) {
        HitPlayer(dmgType, m_Damage, /*shieldFirst=*/true);
    }
}

} // namespace Game::Mission::Boss

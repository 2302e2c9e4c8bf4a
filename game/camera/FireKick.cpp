/*
 * Kicks the camera pitch to KickAngle over KickTime, then eases it back to zero over the rest of
 * Length.
 */
#include "game/camera/FireKick.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/Interpolation.h"

namespace Game::Character::Effects {

void FireKick::OnPlay() {
    diff = 0.0f;
    // Keeps the return time from going negative.
    KickTime = engine::Mathf::Clamp(KickTime, 0.0f, Length);
}

void FireKick::OnUpdate() {
    if (!velixCamera) {
        return;
    }
    float angle = 0.0f;
    if (timeout < KickTime) {
        // With KickTime 0 and timeout not negative this branch is skipped, avoiding a division by
        // zero.
        angle = Utils::Interpolation::LerpS2(0.0f, KickAngle, timeout / KickTime);
    } else {
        // With KickTime equal to Length the return has no time: it is over.
        const float returnTime = Length - KickTime;
        angle = returnTime > 0.0f ? Utils::Interpolation::LerpS(KickAngle, 0.0f,
                                                                (timeout - KickTime) / returnTime)
                                  : 0.0f;
    }
    engine::Transform* view = velixCamera->transform();
    const engine::Vector3 euler = view->rotation().eulerAngles();
    // diff holds the last angle negated, so subtracting it undoes that kick: going from 2 to 3
    // changes x by -1.
    view->SetRotation(engine::Quaternion::Euler(euler.x - diff - angle, euler.y, euler.z));
    diff = -angle;
}

} // namespace Game::Character::Effects

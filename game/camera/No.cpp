/*
 * Shakes the camera's yaw along a sine wave whose swing comes from the faded Angle, while pinning
 * its position to where it stood in OnPlay. During fade-out the position blends toward the view's
 * current one.
 */
#include "game/camera/No.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/Interpolation.h"

#include <cmath>

namespace Game::Character::Effects {

void No::OnPlay() {
    diff = 0.0f;
    if (velixCamera) {
        origPos = velixCamera->transform()->position();
    }
}

void No::OnUpdate() {
    if (!velixCamera) {
        return;
    }
    engine::Transform* view = velixCamera->transform();
    size = Faded(Angle);
    currPos = fadeState == FadeState::FadeOut
                  ? Utils::Interpolation::LerpS2(origPos, view->position(), fadeOutNormalized)
                  : origPos;
    const float s = std::sin(timeout * Speed) * size;
    view->SetPosition(currPos);
    const engine::Vector3 euler = view->localRotation().eulerAngles();
    // Takes out the last frame's offset before adding the new one, so offsets do not pile up: from
    // 0.3 to 0.5 the yaw gains 0.2.
    view->SetLocalRotation(engine::Quaternion::Euler(euler.x, euler.y - diff + s, euler.z));
    diff = s;
}

} // namespace Game::Character::Effects

/*
 * Shakes the camera rotation with smooth noise scaled by the faded Size. Each step removes the
 * previous offset before adding the new one: after 2 degrees, an offset of 3 turns by 1.
 */
#include "game/camera/Earthquake.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/SmoothRandom.h"

namespace Game::Character::Effects {

void Earthquake::OnPlay() {
    diff = engine::Vector3::zero;
}

void Earthquake::OnUpdate() {
    if (!velixCamera) {
        return;
    }
    size = Faded(Size);
    const engine::Vector3 n = Utils::SmoothRandom::GetVector3(Speed) * size;
    engine::Transform* view = velixCamera->transform();
    view->SetRotation(engine::Quaternion::Euler(view->rotation().eulerAngles() - diff + n));
    diff = n;
}

} // namespace Game::Character::Effects

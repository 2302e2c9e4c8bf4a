/*
 * Moves the camera along a line fixed at play time, by a spring's value, while noise shakes its
 * rotation. OnPlay prepares the spring, direction and offset that OnUpdate relies on.
 */
#include "game/camera/ExplosionCFX.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/SmoothRandom.h"

namespace Game::Character::Effects {

void ExplosionCFX::Init() {
    CameraEffect::Init();
    posSpring = Utils::Spring();
}

void ExplosionCFX::OnPlay() {
    posSpring.Setup(Mass, Distance, Strength, Damping);
    if (velixCamera) {
        // Read once, so position must be set beforehand; later changes do not bend the path.
        v0 = (position - velixCamera->transform()->position()).normalized();
    }
    diff = engine::Vector3::zero;
}

void ExplosionCFX::OnUpdate() {
    if (!velixCamera) {
        return;
    }
    const float d = posSpring.Calculate(engine::Time::deltaTime());
    const float k = SpringWeight(d);
    size = Faded(Size);
    const engine::Vector3 n = Utils::SmoothRandom::GetVector3(Speed) * size;
    engine::Transform* view = velixCamera->transform();
    // Last step's offset is taken out first, so the shake does not add up.
    view->SetRotation(engine::Quaternion::Euler(view->rotation().eulerAngles() - diff + n));
    diff = n;
    view->SetPosition(view->position() + v0 * d * k);
}

} // namespace Game::Character::Effects

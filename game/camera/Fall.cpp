/*
 * Dips the camera with a spring that is pushed for the first steps after play. OnPlay reloads the
 * spring and the push counter, and OnUpdate advances the spring even without a camera.
 */
#include "game/camera/Fall.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Game::Character::Effects {

void Fall::Init() {
    CameraEffect::Init();
    spring = Utils::Spring();
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnPlay() {
    frameCounter = static_cast<float>(ForceFrames);
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnUpdate() {
    // One push per step for the first ForceFrames steps.
    if (frameCounter > 0.0f) {
        spring.AddForce(Force);
        frameCounter -= 1.0f;
    }
    const float d = spring.Calculate(engine::Time::deltaTime());
    const float k = SpringWeight(d);
    // An impact of 5 gives a cap of 1, and 10 or more gives 2.
    DistanceMax = 2.0f * engine::Mathf::Clamp01(ImpactVelocity / 10.0f);
    if (!velixCamera) {
        return;
    }
    engine::Transform* view = velixCamera->transform();
    // Only the downward side is capped; a negative d raises the camera.
    view->SetPosition(view->position() - engine::Vector3::up * (std::min(d, DistanceMax) * k));
}

} // namespace Game::Character::Effects

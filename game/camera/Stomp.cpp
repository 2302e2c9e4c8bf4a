/*
 * Moves the camera along the up axis by a damped spring. OnPlay loads the spring from the tuning
 * fields, and OnUpdate advances it one step and adds the weighted result to the view position.
 */
#include "game/camera/Stomp.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace Game::Character::Effects {

void Stomp::Init() {
    CameraEffect::Init();
    spring = Utils::Spring();
}

void Stomp::OnPlay() {
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Stomp::OnUpdate() {
    if (!velixCamera) {
        return;
    }
    const float d = spring.Calculate(engine::Time::deltaTime());
    engine::Transform* view = velixCamera->transform();
    view->SetPosition(view->position() + engine::Vector3::up * (d * SpringWeight(d)));
}

} // namespace Game::Character::Effects

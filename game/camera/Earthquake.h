#pragma once

#include "engine/math/Vector3.h"
#include "game/camera/CameraEffect.h"

namespace Game::Character::Effects {

// A noise shake of the camera rotation.
class Earthquake : public CameraEffect {
public:
    void OnPlay() override;
    void OnUpdate() override;

    float Size = 1.0f;
    float Speed = 10.0f;

private:
    engine::Vector3 diff;
    float size = 0.0f;
};

} // namespace Game::Character::Effects

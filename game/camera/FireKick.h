#pragma once

#include "game/camera/CameraEffect.h"

namespace Game::Character::Effects {

// The recoil of a shot: the camera pitches up by KickAngle within KickTime and returns by the end.
class FireKick : public CameraEffect {
public:
    void OnPlay() override;
    void OnUpdate() override;

    float KickTime = 0.0f;
    float KickAngle = 0.0f;

private:
    float diff = 0.0f;
    float kickTimeout = 0.0f;
};

} // namespace Game::Character::Effects

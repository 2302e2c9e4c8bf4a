/*
 * Puts the camera effect components and their manager on one object, writing the tuning into each
 * component's public fields straight after adding it. A field that is not assigned here keeps the
 * value its own class gives it. The object belongs to the caller and must not be null, since the
 * first statement already uses it.
 */
#include "content/scenes/CameraEffects.h"

#include "engine/core/GameObject.h"
#include "game/camera/Earthquake.h"
#include "game/camera/EffectManager.h"
#include "game/camera/ExplosionCFX.h"
#include "game/camera/Fall.h"
#include "game/camera/FireKick.h"
#include "game/camera/No.h"
#include "game/camera/SprintShake.h"
#include "game/camera/Stomp.h"
#include "game/camera/Yes.h"

namespace content::scenes {

void AddCameraEffects(engine::GameObject* effects) {
    namespace Effects = Game::Character::Effects;
    effects->AddComponent<Effects::EffectManager>();
    auto* explosion = effects->AddComponent<Effects::ExplosionCFX>();
    explosion->Mass = 1.0f;
    explosion->Distance = 0.5f;
    explosion->Strength = 100.0f;
    explosion->Damping = 8.0f;
    explosion->Size = 2.0f;
    explosion->Speed = 20.0f;
    auto* stomp = effects->AddComponent<Effects::Stomp>();
    stomp->Mass = 1.0f;
    stomp->Distance = 0.3f;
    stomp->Strength = 150.0f;
    stomp->Damping = 8.0f;
    effects->AddComponent<Effects::Earthquake>()->Length = 3.0f;
    effects->AddComponent<Effects::Yes>()->Angle = 5.0f;
    effects->AddComponent<Effects::No>()->Angle = 5.0f;
    auto* kick = effects->AddComponent<Effects::FireKick>();
    kick->Length = 0.3f;
    kick->FadeIn = 0.0f;
    kick->FadeOut = 0.0f;
    kick->KickTime = 0.05f;
    kick->KickAngle = 2.0f;
    auto* sprint = effects->AddComponent<Effects::SprintShake>();
    // The one effect here that is told to loop; the others are left at their class's own setting.
    sprint->Loop = true;
    sprint->FadeIn = 0.0f;
    sprint->FadeOut = 0.0f;
    sprint->Size = 0.3f;
    sprint->Speed = 20.0f;
    auto* fall = effects->AddComponent<Effects::Fall>();
    fall->Mass = 1.0f;
    fall->Strength = 60.0f;
    fall->Damping = 10.0f;
    fall->Force = 8.0f;
    fall->ForceFrames = 3;
    // Like the kick and the sprint shake it gets no fade-in, but it is the one with a non-zero
    // fade-out.
    fall->FadeIn = 0.0f;
    fall->FadeOut = 0.3f;
}

} // namespace content::scenes

#pragma once

#include "engine/core/Ptr.h"
#include "game/core/IInitable.h"
#include "game/vehicles/VehicleSetup.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Renderer;
} // namespace engine

// A car's model piece: the door animator (bool "EnterInCar", triggers "LeftOpen" and
// "RightOpen"), the door animation's length, the engine pitch offset, tail lights, clips and
// the renderers painted like the body. Back in the pool its doors are closed again.
class CarSpecific : public VehicleSpecific, public IInitable {
public:
    // Painted like the vehicle the player last chose; none chosen yet leaves it as it is.
    void Init() override;
    // The door bones copied back from the template.
    void DeInit() override;

    engine::Ptr<engine::Animator> CarAnimator;
    float GetOutAnimationTime = 3.0f;
    float PitchOffset = 0.0f;
    std::vector<engine::Ptr<engine::GameObject>> Taillights;
    std::shared_ptr<engine::AudioClip> GearShiftSound;
    std::vector<std::shared_ptr<engine::AudioClip>> EngineSounds;
    std::shared_ptr<engine::AudioClip> BrakeSound;
    std::vector<engine::Ptr<engine::Renderer>> BodyRenderers;

private:
    // The template the pool took this piece from.
    engine::Ptr<engine::GameObject> prefab_;
};

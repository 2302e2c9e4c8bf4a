#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/WaterSensor.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>

namespace engine {
class ParticleSystem;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Character {

// Drowns the health entity of a ragdoll that sinks below the surface, four times a second, and
// keeps a splash at the surface.
class CharacterWaterSensor : public WaterSensor {
public:
    static constexpr float slowUpdateTime = 0.25f;

    CharacterWaterSensor() = default;
    // A copy makes its own tick on creation.
    CharacterWaterSensor(const CharacterWaterSensor& other);

    void Awake() override;
    void FixedUpdate() override;

    void Init(CharacterController::HitEntity* hitEntity);
    void SlowUpdate();
    void WaterEffects();

    bool CWS_DebugLog = false;
    engine::Ptr<engine::ParticleSystem> WaterEffect;
    float DepthForDrowning = 1.6f;
    int DrowningDamageMult = 1;
    engine::Ptr<CharacterController::HitEntity> currentHitEntity;
    std::optional<SlowUpdateProc> slowUpdateProc;
};

} // namespace Game::Character

/*
 * Checks on a slow tick whether a health entity is deep enough to drown, and moves a particle
 * effect along the water surface. Awake builds the tick, Init names the entity, and FixedUpdate
 * advances the tick after the base sensor has run. Until Init has named an entity, the tick does
 * nothing.
 */
#include "game/characters/CharacterWaterSensor.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/HitEntity.h"

namespace Game::Character {

// The watched entity is not copied, so a copy needs its own Init.
CharacterWaterSensor::CharacterWaterSensor(const CharacterWaterSensor& other)
    : WaterSensor(other), CWS_DebugLog(other.CWS_DebugLog), WaterEffect(other.WaterEffect),
      DepthForDrowning(other.DepthForDrowning), DrowningDamageMult(other.DrowningDamageMult) {}

void CharacterWaterSensor::Awake() {
    WaterSensor::Awake();
    if (engine::ParticleSystem* effect = WaterEffect.get()) {
        effect->emission().enabled = false;
    }
    slowUpdateProc.emplace([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::Init(CharacterController::HitEntity* hitEntity) {
    WaterSensor::Init();
    currentHitEntity = hitEntity;
}

void CharacterWaterSensor::FixedUpdate() {
    WaterSensor::FixedUpdate();
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void CharacterWaterSensor::SlowUpdate() {
    CharacterController::HitEntity* entity = currentHitEntity.get();
    if (entity == nullptr) {
        return;
    }
    // With a depth of 1.6 and the surface at 10, an entity at 8.3 drowns and one at 8.5 does not;
    // the height passed on is 8.4.
    if (entity->transform()->position().y + DepthForDrowning <= waterHeight) {
        entity->Drowning(waterHeight - DepthForDrowning, 1.0f);
    } else {
        entity->IsInWater = false;
    }
    WaterEffects();
}

void CharacterWaterSensor::WaterEffects() {
    engine::ParticleSystem* effect = WaterEffect.get();
    CharacterController::HitEntity* entity = currentHitEntity.get();
    if (effect == nullptr || entity == nullptr) {
        return;
    }
    // The effect emits only when the surface is at least 0.2 above the entity's position.
    if (waterHeight < entity->transform()->position().y + 0.2f) {
        effect->emission().enabled = false;
        return;
    }
    effect->emission().enabled = true;
    const engine::Vector3 sensor = transform()->position();
    effect->transform()->SetPosition(engine::Vector3(sensor.x, waterHeight, sensor.z));
}

} // namespace Game::Character

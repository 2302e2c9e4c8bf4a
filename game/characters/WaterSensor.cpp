/*
 * Works out from trigger events whether an object is in water and how high the surface lies.
 * Entering a water trigger raises a count and stores the height, leaving one lowers the count, and
 * CheckSurface, run from FixedUpdate, turns the count into InWater. The flag can therefore trail
 * the count until the next physics step.
 */
#include "game/characters/WaterSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <string>

namespace Game::Character {

void WaterSensor::Awake() {
    // The number is static, so one sensor's lookup serves the others.
    if (WaterLayerNumber == -1) {
        WaterLayerNumber = engine::LayerMask::NameToLayer("Water");
    }
    waterHeight = defaultSurfaceHeight;
    if (!sensorCollider) {
        sensorCollider = GetComponent<engine::Collider>();
    }
}

void WaterSensor::Start() {
    gameIsStarted = true;
}

void WaterSensor::FixedUpdate() {
    CheckSurface();
}

void WaterSensor::OnEnable() {
    if (DebugLog && GameManager::ShowDebugs) {
        engine::Log::Info("Сенсор воды проснулся.");
    }
}

void WaterSensor::Init() {
    CheckSurface();
}

void WaterSensor::Reset() {
    waterTriggersCount = 0;
    waterHeight = defaultSurfaceHeight;
    lastEnteredTrigger = nullptr;
    currSurfaceStatePack.SetTypePack(false, false, false);
}

void WaterSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
}

bool WaterSensor::IsWater(const engine::Collider* collider) {
    return collider != nullptr && collider->gameObject()->layer() == WaterLayerNumber;
}

void WaterSensor::OnTriggerEnter(engine::Collider* other) {
    // The trigger entered last is ignored if it reports again, so it is not counted twice.
    if (!IsWater(other) || other == lastEnteredTrigger.get()) {
        return;
    }
    waterHeight = other->transform()->position().y;
    lastEnteredTrigger = other;
    ++waterTriggersCount;
    if (DebugLog) {
        engine::Log::Info("Вошел в триггер: " + std::to_string(waterTriggersCount) + " " +
                          other->name());
    }
}

void WaterSensor::OnTriggerExit(engine::Collider* other) {
    if (!IsWater(other)) {
        return;
    }
    // Forgotten so that coming back into the same water counts again.
    if (other == lastEnteredTrigger.get()) {
        lastEnteredTrigger = nullptr;
    }
    // Held at zero, since an exit can arrive after Reset has already dropped its entry.
    waterTriggersCount = std::max(waterTriggersCount - 1, 0);
    if (DebugLog && GameManager::ShowDebugs) {
        engine::Log::Info("Вышел из триггера: " + std::to_string(waterTriggersCount));
    }
}

} // namespace Game::Character

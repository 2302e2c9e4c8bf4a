#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

// The city's traffic. For now the counters the player's life touches: the countdown to the
// next wild transformer robot and the police vehicles in play.
class TrafficManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static TrafficManager* Instance();

    void Awake() override;

    // Restarts the countdown to the next wild transformer robot.
    void ResetTransformersSpawnTime() { transformersSpawnTimer = WildTransformerSpawnCooldown; }
    // No police vehicle in play any more.
    void ResetCopsVehicleSlot() { copsVehicleCount = 0; }
    // A wild transformer's vehicle slot is free again.
    void FreeTransformerVehicleSlot() {
        if (transformerVehicleCount > 0) {
            --transformerVehicleCount;
        }
    }

    float WildTransformerSpawnCooldown = 60.0f;
    float transformersSpawnTimer = 0.0f;
    int copsVehicleCount = 0;
    int transformerVehicleCount = 0;

private:
    static inline engine::Ptr<TrafficManager> instance;
};

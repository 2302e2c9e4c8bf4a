#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/characters/SurfaceStatePack.h"

namespace engine {
class Collider;
}

namespace Game::Character {

// Counts the water triggers (layer "Water") it is inside; a trigger's height is the water
// surface.
class WaterSensor : public engine::Component {
public:
    static constexpr float defaultSurfaceHeight = -1000.0f;
    // The number of the layer "Water"; -1 until a sensor finds it.
    static inline int WaterLayerNumber = -1;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    virtual void Init();
    // Forgets every trigger (a pooled object taken again).
    virtual void Reset();
    virtual void CheckSurface();
    void CheckWaterTriggers() {}

    [[nodiscard]] float CurrWaterSurfaceHeight() const { return waterHeight; }
    [[nodiscard]] bool InWater() const { return currSurfaceStatePack.InWater; }
    [[nodiscard]] bool AboveWater() const { return currSurfaceStatePack.AboveWater; }

    bool DebugLog = false;
    engine::Ptr<engine::Collider> sensorCollider;
    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int waterTriggersCount = 0;
    engine::Ptr<engine::Collider> lastEnteredTrigger;
    bool gameIsStarted = false;

protected:
    [[nodiscard]] static bool IsWater(const engine::Collider* collider);
};

} // namespace Game::Character

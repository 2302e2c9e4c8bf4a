#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
}

// The underwater look: while the game camera is below the water surface under the player,
// a close coloured fog and a camera that clears to the fog colour.
class UnderwaterEffect : public engine::Component {
public:
    // The stored effect; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static UnderwaterEffect* Instance();

    // The water surface height, written by the player's surface sensor.
    void SetDepth(float d) { depth = d; }
    void EnableEffect();
    void DisableEffect();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    engine::Color FogColor;
    float FogDensity = 0.0f;
    float FogStartDistance = 0.0f;
    engine::Color noramalColor;
    engine::Ptr<engine::Camera> gameCamera;
    float depth = -1000.0f;
    bool effectEnabled = false;

private:
    static engine::Ptr<UnderwaterEffect> instance;
};

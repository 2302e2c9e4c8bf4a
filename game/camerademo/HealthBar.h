#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"

#include <memory>

namespace engine {
class Texture;
}

// The demo's vertical health bar, drawn by the immediate-mode GUI.
class HealthBar : public engine::GuiBehaviour {
public:
    [[nodiscard]] static HealthBar* Instance();

    void Awake() override;
    void OnGUI() override;

    // Negative health shows as a sliver.
    void SetHealth(float h) { health = h < 0.0f ? 0.1f : h; }
    [[nodiscard]] float Health() const { return health; }

    // Screen fractions.
    float PosX = 0.05f;
    float PosY = 0.1f;
    std::shared_ptr<engine::Texture> HealthBarFull;
    std::shared_ptr<engine::Texture> HealthBarEmpty;

private:
    static engine::Ptr<HealthBar> instance;
    float health = 100.0f;
};

#pragma once

namespace engine {
class Scene;
}

// The HUD's power-up timers under "UI/Canvas/Game/Main/PowerUps", with the pooled item
// template "UI/PowerUpStatusItem".
namespace content::scenes {

inline constexpr const char* PowerUpTimersObject = "UI/Canvas/Game/Main/PowerUps";
inline constexpr const char* PowerUpStatusItemTemplate = "UI/PowerUpStatusItem";

// After the game panels (GamePanels.h).
void BuildPowerUpTimers(engine::Scene& scene);

} // namespace content::scenes

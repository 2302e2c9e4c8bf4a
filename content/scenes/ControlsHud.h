#pragma once

namespace engine {
class Scene;
}

namespace content::scenes {

// The HUD's touch controls node, found by the control facade.
inline constexpr const char* ControlsNode = "UI/Canvas/Game/Controls";

// The event system and "UI/Canvas/Game/Controls": one control panel per panel type the
// vehicles ask for, the character panel with its on-foot and flying sub-panels, the touch
// widgets and the HUD buttons of every virtual name the game reads.
void BuildControlsHud(engine::Scene& scene);

} // namespace content::scenes

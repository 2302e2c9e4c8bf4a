#pragma once

namespace engine {
class Scene;
}

// The development build's cheat panel over the game screen, and its CheatManager under
// "Managers".
namespace content::scenes {

inline constexpr const char* CheatPanel = "UI/Overlay/CheatPanel";
inline constexpr const char* CheatManagerObject = "Managers/CheatManager";

// After the yes/no dialog's overlay and the managers.
void BuildCheatPanel(engine::Scene& scene);

} // namespace content::scenes

#pragma once

namespace engine {
class Scene;
}

// The small widgets of the game screen under "UI/Canvas/Game/Main": the money, gems and
// experience counters, the VIP badge, the level-up badge, the pop-up description; and the
// panels' slide-in configuration "Data/UI/Presentation" on the pause panel.
namespace content::scenes {

inline constexpr const char* MoneyCounter = "UI/Canvas/Game/Main/Money";
inline constexpr const char* GemsCounter = "UI/Canvas/Game/Main/Gems";
inline constexpr const char* ExperienceCounter = "UI/Canvas/Game/Main/Experience";
inline constexpr const char* LevelUpBadge = "UI/Canvas/Game/Main/LevelUpBadge";
inline constexpr const char* PresentationAsset = "Data/UI/Presentation";

void RegisterHudAssets();
// After the game panels (GamePanels.h).
void BuildHudWidgets(engine::Scene& scene);

} // namespace content::scenes

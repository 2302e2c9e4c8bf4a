#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The achievements: the same set under the game's hub and under the menu's hub template, the
// pop-up a completed one shows on the HUD.
namespace content::scenes {

inline constexpr const char* HubTemplate = "GameEventManagerPrefab";
inline constexpr const char* AchievementPopUpObject = "UI/Canvas/Game/AchievementPopUp";

void RegisterAchievementTemplates(engine::World& world);
// On the hub's object "Managers", once the HUD exists.
void BuildAchievements(engine::Scene& scene, engine::GameObject& managers);

} // namespace content::scenes

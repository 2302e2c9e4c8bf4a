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
inline constexpr const char* AchievementLineTemplate = "AchievementUI/Line";

void RegisterAchievementTemplates(engine::World& world);
// On the hub's object "Managers", once the HUD and its pause menu exist; the game's list in
// the pause menu.
void BuildAchievements(engine::Scene& scene, engine::GameObject& managers);
// The menu's list, read from the hub template, and its button on "Canvas/Main".
void BuildMenuAchievements(engine::Scene& scene, engine::GameObject& canvas);

} // namespace content::scenes

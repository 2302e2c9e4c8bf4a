#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The menu's small widgets: the follow-us widget on "Main", the scrolling "Credits" panel,
// the level buttons of "Levels" (template "UI/LevelButton"), and the buttons on "Main" that
// open the credits and the settings.
namespace content::scenes {

inline constexpr const char* MenuFollowUs = "Canvas/Main/FollowUs";
inline constexpr const char* MenuCredits = "Canvas/Credits";
inline constexpr const char* MenuLevelButtons = "Canvas/Levels/Buttons";
inline constexpr const char* LevelButtonTemplate = "UI/LevelButton";

void RegisterMenuWidgetTemplates(engine::World& world);
// After the menu's panels (GamePanels.h) and its "Settings".
void BuildMenuWidgets(engine::Scene& scene, engine::GameObject& canvas);

} // namespace content::scenes

#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The menu's small widgets: the follow-us widget below "Main" and the scrolling "Credits"
// panel.
namespace content::scenes {

inline constexpr const char* MenuFollowUs = "Canvas/Main/FollowUs";
inline constexpr const char* MenuCredits = "Canvas/Credits";

void BuildMenuWidgets(engine::Scene& scene, engine::GameObject& canvas);

} // namespace content::scenes

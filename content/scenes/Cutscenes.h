#pragma once

namespace engine {
class Component;
class GameObject;
class Scene;
class World;
} // namespace engine

// The cutscene kit: the camera mode a cutscene holds the camera in, the cutscene panel on the
// HUD, and the metro stations' cutscenes.
namespace content::scenes {

inline constexpr const char* CutsceneCameraTemplate = "Cutscene/CameraMode";

void RegisterCutsceneTemplates(engine::World& world);
// Once the HUD and its panel switcher exist.
void BuildCutscenePanel(engine::Scene& scene);
// The way in (walk to the platform, then the fade; the camera held over both) or the way out
// (the fade) under a station; returns its manager.
engine::Component* StationCutscene(engine::Scene& scene, engine::GameObject& station, bool entry);

} // namespace content::scenes

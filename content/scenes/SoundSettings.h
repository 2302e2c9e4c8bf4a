#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content::scenes {

// For each sound type a toggle with its slider, under the menu's settings.
void BuildSoundSettings(engine::Scene& scene, engine::GameObject& settings);

} // namespace content::scenes

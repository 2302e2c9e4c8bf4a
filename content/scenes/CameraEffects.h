#pragma once

namespace engine {
class GameObject;
}

namespace content::scenes {

// The effect manager and every effect kind with the values the game uses, so that
// EffectManager::Create<T> finds them set up; the spring effects need a positive mass.
void AddCameraEffects(engine::GameObject* effects);

} // namespace content::scenes

#pragma once

namespace engine {
class World;
}

namespace content::scenes {

// The tapping screen "Prefab/UIPrefab/ChestTouch": a slider filled by a tap button.
void RegisterTapScreenTemplate(engine::World& world);

} // namespace content::scenes

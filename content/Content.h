#pragma once

namespace engine {
class World;
}

namespace content {

// The navigation area named "Water" (after the built-in "Walkable", "Not Walkable", "Jump").
inline constexpr int WaterNavArea = 3;

// Registers the built-in city's scenes and templates with a world, in build order.
void RegisterContent(engine::World& world);

} // namespace content

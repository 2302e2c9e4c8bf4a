#pragma once

namespace engine {
class World;
}

namespace content {

// Registers the built-in city's scenes and templates with a world, in build order.
void RegisterContent(engine::World& world);

} // namespace content

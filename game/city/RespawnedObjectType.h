#pragma once

namespace Game::GlobalComponent {

// What a respawn spot keeps spawned.
enum class RespawnedObjectType { None = -1, Entity = 0, Pickup = 1, CollectionItem = 2, Boss = 3 };

} // namespace Game::GlobalComponent

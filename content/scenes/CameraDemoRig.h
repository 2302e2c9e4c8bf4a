#pragma once

#include "game/camera/Modes.h"

namespace engine {
class Scene;
class Transform;
} // namespace engine

// The camera rig of the camera kit's demo scenes and what they share.
namespace content::scenes {

// "GameCamera" with the collision, the manager and its camera looking at `target`, every
// kit mode with its configuration (third-person, first-person, RTS, RPG, orbit, look-at,
// debug, dead, empty), the effect manager with every effect kind, and the input slots with
// every input preset; `start` is the mode the camera starts in.
void BuildCameraDemoRig(
    engine::Scene& scene, engine::Transform* target,
    Game::Character::Modes::Modes::Type start = Game::Character::Modes::Modes::Type::ThirdPerson);

// A 60 m walkable ground with its navigation mesh, its top at y = 0.
void BuildDemoGround(engine::Scene& scene);

// The ground marker of the RPG and RTS modes (off until a mode switches it on).
void BuildDemoProjector(engine::Scene& scene);

} // namespace content::scenes

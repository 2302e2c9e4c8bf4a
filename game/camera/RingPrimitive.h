#pragma once

#include "engine/math/Color.h"

#include <memory>

namespace engine {
class GameObject;
class Mesh;
} // namespace engine

namespace Game::Character::Utils {

// A flat elliptic ring mesh, the camera target's debug ring.
class RingPrimitive {
public:
    // A new object "DebugRing" with the ring and a "VertexLit" material of the colour.
    static engine::GameObject* Create(float radiusA, float radiusB, float thickness, int segments,
                                      const engine::Color& color);
    // Rebuilds the mesh of obj's mesh filter.
    static void Generate(engine::GameObject* obj, float radiusA, float radiusB, float thickness,
                         int segments);
    // Radii and thickness within [0, 100], 3 to 100 segments; faces point down.
    static void GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness,
                                 int segments);
};

} // namespace Game::Character::Utils

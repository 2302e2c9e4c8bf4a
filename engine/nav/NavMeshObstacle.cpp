/*
 * Keeps an obstacle's settings and ties it to the navigation of the current world. Enabling
 * registers it there; disabling or destroying it unregisters through nav_, which is null while no
 * navigation holds it. The setters here store a value and then call Changed, so a registered
 * obstacle is looked at again.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

// nav_, carveRef_ and the other run-time fields are left out on purpose and take their defaults,
// so the copy starts unregistered, uncarved and dirty.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Component(other), shape_(other.shape_), center_(other.center_), size_(other.size_),
      radius_(other.radius_), height_(other.height_), carving_(other.carving_),
      carveOnlyStationary_(other.carveOnlyStationary_),
      carvingMoveThreshold_(other.carvingMoveThreshold_),
      carvingTimeToStationary_(other.carvingTimeToStationary_), velocity_(other.velocity_),
      velocitySet_(other.velocitySet_) {}

NavMeshObstacle::~NavMeshObstacle() {
    if (nav_) {
        nav_->Unregister(*this);
    }
}

void NavMeshObstacle::OnEnable() {
    NavMeshWorld::Of(World::Current()).Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (nav_) {
        nav_->Unregister(*this);
    }
}

// Before registration only dirty_ is set; there is no navigation to tell yet.
void NavMeshObstacle::Changed() {
    dirty_ = true;
    if (nav_) {
        nav_->MarkObstaclesDirty();
    }
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
    shape_ = shape;
    Changed();
}

void NavMeshObstacle::SetCenter(const Vector3& center) {
    center_ = center;
    Changed();
}

void NavMeshObstacle::SetSize(const Vector3& size) {
    // Edges are stored without sign: (-2, 1, 3) becomes (2, 1, 3).
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    Changed();
}

void NavMeshObstacle::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    Changed();
}

void NavMeshObstacle::SetHeight(float height) {
    height_ = std::fabs(height);
    Changed();
}

void NavMeshObstacle::SetCarving(bool carving) {
    carving_ = carving;
    Changed();
}

void NavMeshObstacle::SetCarveOnlyStationary(bool only) {
    carveOnlyStationary_ = only;
    Changed();
}

} // namespace engine

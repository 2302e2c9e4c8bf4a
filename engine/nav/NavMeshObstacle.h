#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

class NavMeshWorld;

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

// Something agents keep out of. A carving obstacle cuts its footprint (grown by the agent
// radius) out of the mesh through the tile cache, so paths go round it; the cut is applied
// before the next query or fixed step. One that does not carve, or a carving one while it
// moves with carveOnlyStationary, is avoided by the agents' local steering instead.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacle() = default;
    // Settings only: the copy registers when it is enabled.
    NavMeshObstacle(const NavMeshObstacle& other);
    ~NavMeshObstacle() override;

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] NavMeshObstacleShape shape() const { return shape_; }
    void SetShape(NavMeshObstacleShape shape);
    // Local to the object, scaled with it.
    [[nodiscard]] const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Box edges.
    [[nodiscard]] const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    // Capsule.
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float height);

    [[nodiscard]] bool carving() const { return carving_; }
    void SetCarving(bool carving);
    [[nodiscard]] bool carveOnlyStationary() const { return carveOnlyStationary_; }
    void SetCarveOnlyStationary(bool only);
    // A carved obstacle is cut again after moving this far.
    [[nodiscard]] float carvingMoveThreshold() const { return carvingMoveThreshold_; }
    void SetCarvingMoveThreshold(float distance) { carvingMoveThreshold_ = distance; }
    // Seconds without moving before a carveOnlyStationary obstacle carves.
    [[nodiscard]] float carvingTimeToStationary() const { return carvingTimeToStationary_; }
    void SetCarvingTimeToStationary(float seconds) { carvingTimeToStationary_ = seconds; }
    // How it moves, for agents that steer round it; measured from its motion when not set.
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity) {
        velocity_ = velocity;
        velocitySet_ = true;
    }

    // Whether its footprint is cut out of the mesh right now.
    [[nodiscard]] bool isCarved() const { return carveRef_ != 0; }

private:
    friend class NavMeshWorld;

    void Changed();

    NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
    Vector3 center_;
    Vector3 size_ = Vector3::one;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool carving_ = false;
    bool carveOnlyStationary_ = true;
    float carvingMoveThreshold_ = 0.1f;
    float carvingTimeToStationary_ = 0.5f;
    Vector3 velocity_;
    bool velocitySet_ = false;

    // Run-time state kept by the world's navigation; never copied.
    NavMeshWorld* nav_ = nullptr;
    std::uint32_t carveRef_ = 0;
    int proxyIndex_ = -1;
    bool dirty_ = true;
    bool tracking_ = false; // pose history is valid
    float stationaryTime_ = 0.0f;
    Vector3 carvedPosition_;
    Quaternion carvedRotation_;
    Vector3 lastPosition_;
    Quaternion lastRotation_;
    std::uint64_t lastStamp_ = 0;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/ObstacleAvoidanceType.h"

#include <cstdint>

namespace engine {

class NavMeshWorld;

// Moves its object along the navigation mesh to a destination, steering round other agents
// and obstacles. It is simulated by the world's crowd in the fixed step. With updatePosition
// off it only plans: the object stays where its owner puts it, and the agent plans from
// there whenever the object moves.
class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    // Settings only: the copy joins the crowd when it is enabled.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    void OnEnable() override;
    void OnDisable() override;

    // ---- destination and path ----
    // False, with an error in the log, when the agent is not on the mesh or the target is
    // too far from it. Planning finishes in a later fixed step (pathPending until then);
    // meanwhile the steering target follows the previous path. Asking again for the target
    // already held keeps its path as it is.
    bool SetDestination(const Vector3& target);
    // The target on the mesh; the agent's own position while it has none.
    [[nodiscard]] Vector3 destination() const;
    [[nodiscard]] NavMeshPath path() const;
    // Takes a planned path as it is; false when the path is empty or the agent is off the mesh.
    bool SetPath(const NavMeshPath& path);
    void ResetPath();
    // Plans from the agent's position without taking the path; false when off the mesh or no
    // path exists.
    bool CalculatePath(const Vector3& targetPosition, NavMeshPath& path);
    [[nodiscard]] bool pathPending() const;
    [[nodiscard]] bool hasPath() const;
    [[nodiscard]] NavMeshPathStatus pathStatus() const;
    // Distance along the path to its end; 0 without a path, infinity while it is planned.
    [[nodiscard]] float remainingDistance() const;
    // Walks the path for maxDistance; true when it ends first or enters an area outside
    // areaMask. The hit holds the position reached and the area there.
    bool SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) const;
    bool FindClosestEdge(NavMeshHit& hit) const;
    bool Raycast(const Vector3& targetPosition, NavMeshHit& hit) const;

    // ---- simulation state ----
    [[nodiscard]] bool isOnNavMesh() const;
    [[nodiscard]] bool isOnOffMeshLink() const { return false; }
    // The next corner the agent heads for; its position when there is none.
    [[nodiscard]] Vector3 steeringTarget() const;
    // The velocity the agent wants, after avoidance.
    [[nodiscard]] Vector3 desiredVelocity() const;
    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // The simulated position on the mesh (the object's position when updatePosition is on,
    // less baseOffset).
    [[nodiscard]] Vector3 nextPosition() const;
    void SetNextPosition(const Vector3& position);
    // Puts the agent on the mesh at the point nearest to newPosition and drops its path.
    bool Warp(const Vector3& newPosition);
    // Moves the agent along the mesh surface by offset.
    void Move(const Vector3& offset);

    // ---- settings ----
    [[nodiscard]] float speed() const { return speed_; }
    void SetSpeed(float speed);
    [[nodiscard]] float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    [[nodiscard]] float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    [[nodiscard]] float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance < 0 ? 0 : distance; }
    [[nodiscard]] bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool autoBraking) { autoBraking_ = autoBraking; }
    [[nodiscard]] bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    [[nodiscard]] bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool update);
    [[nodiscard]] bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float height);
    // Height of the object's pivot above the agent's feet.
    [[nodiscard]] float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float offset) { baseOffset_ = offset; }
    [[nodiscard]] ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType type);
    // Kept for the game's settings; the crowd has no priorities.
    [[nodiscard]] int avoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int priority) { avoidancePriority_ = priority; }
    [[nodiscard]] int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask);

private:
    friend class NavMeshWorld;

    [[nodiscard]] bool InCrowd() const;
    void NotifySettings();

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    bool autoBraking_ = true;
    bool isStopped_ = false;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    int avoidancePriority_ = 50;
    int areaMask_ = -1;

    // Run-time state kept by the world's navigation; never copied.
    NavMeshWorld* nav_ = nullptr;
    // The object's transform, read each step without a visit to the object; found again
    // whenever Transform::pathChangeCount() moves (a replaced transform moves it).
    Transform* stepTransform_ = nullptr;
    int crowdIndex_ = -1;
    std::uint64_t seenStamp_ = 0;      // the object's change stamp the agent last agreed with
    std::uint64_t placeStamp_ = ~0ull; // stamp of the last failed placement
    std::uint64_t placeMesh_ = 0;
    bool hasTarget_ = false;
    Vector3 target_;
    Vector3 requested_;     // the target as asked for, before it was put on the mesh
    bool keptPath_ = false; // the previous target's path steers until the new one is planned
    std::uint64_t cornersStep_ = 0;           // the step whose crowd corners fit the path
    mutable std::uint64_t remainingStep_ = 0; // remainingDistance cached for this step
    mutable float remaining_ = 0.0f;
    Vector3 offMeshPosition_;
};

} // namespace engine

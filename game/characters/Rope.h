#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/RopePointsMaker.h"

#include <memory>

namespace engine {
class LineRenderer;
class Material;
class Transform;
} // namespace engine

namespace RopeNamespace {

enum class State {
    disabled = 0,
    increasing = 1,
    straightening = 2,
    decreasing = 3,
    dragDecreasing = 4,
    fail = 5
};

// The rope the body shoots: a line out of the hand that grows as a shrinking spiral, then
// straightens into a taut line that follows its target until the move lets go. The points are
// in the rope object's own space, which sits at the hand and faces the target.
class Rope : public engine::Component {
public:
    static constexpr float MinShootDistance = 1.0f;
    // The longest missed rope drawn.
    static constexpr float MaxFailDistance = 1000.0f;

    void Start() override;
    void Update() override;

    void ShootTarget(const engine::Vector3& point, float incTime, float strTime, bool useDelay);
    void ShootMovingTarget(engine::Transform* moving, const engine::Vector3& targetOffset,
                           float incTime, float strTime, bool useDelay);
    void ShootFail(const engine::Vector3& direction, float maxDistance, float incTime,
                   float strTime, bool useDelay);
    // Back to rest: the line is hidden.
    void Disable();
    // The shrink after a drag.
    void Decrease();
    void SetRopeExpandProgress(float n);

    [[nodiscard]] engine::Vector3 target() const;
    [[nodiscard]] bool RopeEnabled() const;

    engine::Ptr<engine::Transform> HookPlaceholder;
    State state = State::disabled;
    float StartDelay = 0.0f;
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    float dragDecreasingTime = 0.1f;
    float startTime = 0.0f;
    bool failShoot = false;
    engine::Vector3 staticTarget;
    engine::Ptr<engine::Transform> movingTarget;
    engine::Vector3 offset;
    std::shared_ptr<engine::Material> mat;
    engine::Ptr<engine::LineRenderer> lr;
    RopePointsMaker maker{0.6283185f, 0.1f, 20.0f, 0.1f};
    float t = 0.0f;

private:
    // Takes the line and its material once, whether Start or a shot comes first.
    void Bind();
    void FollowHand();
    void Launch(float length, float incTime, float strTime);
    bool bound = false;
};

} // namespace RopeNamespace

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/SlowUpdateProc.h"
#include "game/driving/MechInputs.h"
#include "game/driving/RayHitComparer.h"

#include <optional>
#include <vector>

namespace engine {
class Animator;
class MethodTable;
class Transform;
struct RaycastHit;
} // namespace engine

namespace Game::Mech {
class DrivableMech;
}

// The animator driver on a mech's root: it feeds the movement into the animator (whose clips
// move the body), fires one turn a press of the turn buttons (or of the stick pulled fully
// back), shows the shot only while the mech nearly stands, stands the mech up and sits it
// down. The spider only walks and turns by the stick. Every 0.1 s it probes the ground under
// its feet.
class MechAnimationController : public engine::Component {
public:
    static constexpr float turnBackInputValue = -0.9f;
    static constexpr const char* DisableAnimatorName = "DisableAnimator";
    // From the sit-down to the animator off.
    static constexpr float DisableAnimatorDelay = 2.8f;

    void Awake() override;
    void FixedUpdate() override;

    void Move(const MechInputs& inputs);
    // Upright, animator on, "Up"; a sit-down still waiting to switch the animator off is
    // cancelled.
    void StandUp();
    // "Down", and the animator off DisableAnimatorDelay later.
    void Down();
    void DisableAnimator();

    static void RegisterMethods(engine::MethodTable& table);

    bool isSpider = false;
    int groundLayerMask = ~0;
    bool OnGround = true;
    engine::Ptr<engine::Animator> animator;
    RayHitComparer rayHitComparer;
    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Ptr<engine::Transform> target;
    engine::Ptr<Game::Mech::DrivableMech> drivableMech;
    int TurnHash = 0;
    int ForwardHash = 0;
    int UpHash = 0;
    int DownHash = 0;
    int Right90Hash = 0;
    int Left90Hash = 0;
    int Turn180Hash = 0;
    int makeShootHash = 0;
    float forwardValue = 0.5f;
    float turnLeftValue = -0.5f;
    float turnRightValue = 0.5f;
    bool makeShoot = false;
    bool buttonsAvailableForUse = true;

private:
    // OnGround: a solid hit of the short ray down from just above the feet.
    void CheckGround();
    // The camera's view direction, the way the shot would go.
    [[nodiscard]] bool ShotPermitted() const;

    std::vector<engine::RaycastHit> hits;
};

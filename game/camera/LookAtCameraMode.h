#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"

#include <functional>

namespace Game::Character::Modes {

// A scripted camera: timed turns toward a point (and moves to a viewpoint), eased, with a
// callback when a turn has ended; with a target it keeps turning toward 1 m above it.
class LookAtCameraMode : public CameraMode {
public:
    using OnLookAtFinished = std::function<void()>;

    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::LookAt; }
    void Init() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    void LookAt(const engine::Vector3& point, float timeout);
    void LookAt(const engine::Vector3& from, const engine::Vector3& point, float timeout);
    void LookFrom(const engine::Vector3& from, float timeout);
    engine::DelegateToken RegisterFinishCallback(OnLookAtFinished callback);
    void UnregisterFinishCallback(engine::DelegateToken token);

protected:
    // The point the camera looks at now: what its forward ray hits, else 100 m ahead.
    [[nodiscard]] engine::Vector3 CurrentLookPoint() const;
    void StartTurn(const engine::Vector3& from, const engine::Vector3& point, float timeout);

    engine::Vector3 newTarget;
    engine::Vector3 oldTarget;
    engine::Vector3 oldPos;
    engine::Vector3 newPos;
    engine::Quaternion oldRot;
    engine::Quaternion newRot;
    float targetTimeoutMax = 0.0f;
    float targetTimeout = 0.0f;
    bool turning = false;
    engine::Delegate<void()> finishedCallback;
};

} // namespace Game::Character::Modes

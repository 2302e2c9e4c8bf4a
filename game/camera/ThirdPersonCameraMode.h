#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"
#include "game/input/PositionFilter.h"

#include <optional>

namespace engine {
class GameObject;
}

namespace Game::Character::Config {
class Key;
} // namespace Game::Character::Config

namespace Game::Character::Modes {

// The camera on foot: orbits a smoothed point on the target, turned by the Rotate slot, kept
// in front of obstacles by the camera collision, turned toward the side the target walks to,
// swung back behind it after a pause and briefly pulled onto the auto-aim target. Its numbers
// are the parameters of the ThirdPersonConfig on the same object.
class ThirdPersonCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::ThirdPerson; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    float AutoResetTimeout = 1.0f;
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool LerpFromLastPos = true;
    bool dbgRing = false;
    float AutoAimSensitivity = 1.0f;
    float AutoAimDuration = 0.2f;

protected:
    // The configuration component of this mode's kind on its own object.
    [[nodiscard]] virtual Config::Config* FindConfig() const;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    bool hasRotated = false;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float targetVelocity = 0.0f;
    float collisionDistance = 0.0f;
    float currCollisionTargetDist = 0.0f;
    float collisionTargetDist = 0.0f;
    float collisionTargetVelocity = 0.0f;
    engine::Vector3 targetPos;
    engine::Vector3 lastTargetPos;
    engine::Vector3 springVelocity;
    engine::Ptr<engine::GameObject> debugRing;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    std::optional<Input::PositionFilter> targetFilter;
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;

private:
    [[nodiscard]] float Float(const Config::Key& key) const;
    [[nodiscard]] engine::Vector2 DeadZone() const;
    void CollisionStep();
    void DeadZoneStep(const engine::Vector2& deadZone);
    void RotationStep(const engine::Vector2& input);
    void FollowStep();
    void LookPointStep();
    void PitchReturnStep();
    void DirectionStep();
    void AutoAimStep();
};

} // namespace Game::Character::Modes

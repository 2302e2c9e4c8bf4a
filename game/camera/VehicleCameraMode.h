#pragma once

#include "engine/core/Ptr.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"
#include "game/input/PositionFilter.h"

#include <optional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::Modes {

// The camera of a driven vehicle: orbits a smoothed point on the vehicle under the right
// stick, swings back behind it a while after the last input (following the direction of
// motion once the vehicle is fast enough), stands further back the faster it goes and keeps
// clear of walls through the camera collision. Its numbers are the CarConfig on its object.
class VehicleCameraMode : public CameraMode {
public:
    [[nodiscard]] Modes::Type Type() const override { return Modes::Type::ThirdPersonVehicle; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    bool LerpFromLastPos = true;
    bool dbgRing = false;

protected:
    // The configuration component of this mode's kind on its own object.
    [[nodiscard]] virtual Config::Config* FindConfig() const;
    // Whether the distance closes in on a wall gradually (else at once).
    [[nodiscard]] virtual bool SmoothCollisionDistance() const { return true; }
    // The pitch, in radians, the camera returns to: the configured one.
    [[nodiscard]] virtual float DefaultElevation() const;
    // Places the camera from the angles and the distance.
    virtual void UpdateDir();

    [[nodiscard]] bool Ready() const;
    [[nodiscard]] float Float(const char* key) const;
    [[nodiscard]] engine::Vector2 DeadZone() const;
    void UpdateCollision();
    // Moves the followed point only as far as keeps the filtered target inside the ellipse.
    void DeadZoneFollow(const engine::Vector2& deadZone);
    // The reset input puts the camera behind the target for 0.1 s.
    void ReadResetInput();
    void RotateCamera();
    void UpdateDistance();
    // The automatic swing back; works on rotX and rotY.
    void UpdateAutoReset(float goalElevation);
    // Turns the camera along rotX, rotY and puts it targetDistance from the look-at point.
    void PlaceCamera();
    void UpdateRollback();

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    engine::Vector3 targetVelocity;
    float collisionDistance = 0.0f;
    float rollbackDistance = 0.0f;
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
    std::optional<Input::PositionFilter> velocityFilter;
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;
    // The camera stick's axes, resolved once.
    engine::CrossPlatformInputManager::Handle horizontalR{"Horizontal_R"};
    engine::CrossPlatformInputManager::Handle verticalR{"Vertical_R"};
};

} // namespace Game::Character::Modes

/*
 * Circles the camera around the dead target at a fixed pitch. Activation records the current
 * distance to cameraTarget; each PostUpdate then turns the heading, blends that distance toward
 * what collision allows, and places the camera behind the target point along its new view
 * direction.
 */
#include "game/camera/DeadCameraMode.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/Math.h"

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector3;

void DeadCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::DeadConfig>();
}

void DeadCameraMode::OnActivate() {
    if (VelixCamera) {
        targetDistance = Vector3::Distance(VelixCamera->transform()->position(), cameraTarget);
    }
}

void DeadCameraMode::PostUpdate() {
    if (!Target || !config || !VelixCamera) {
        return;
    }
    engine::Transform* view = VelixCamera->transform();
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    // The heading is read back from the view each frame, so the circle carries on from wherever
    // the camera points. The rotY read here is replaced below by the configured angle, negated
    // because looking down is negative.
    Utils::Math::ToSpherical(view->forward(), rotX, rotY);
    angle = config->GetFloat("RotationSpeed") * engine::Time::deltaTime();
    rotX += angle;
    rotY = -config->GetFloat("Angle") * Mathf::Deg2Rad;
    if (config->GetBool("Collision") && collision) {
        float unusedTarget = 1.0f;
        float freeDistance = config->GetFloat("Distance");
        collision->ProcessCollision(cameraTarget, GetTargetHeadPos(), view->forward(),
                                    config->GetFloat("Distance"), unusedTarget, freeDistance);
        // Closing in uses the clip speed, backing out the return speed. With targetDistance 4,
        // freeDistance 2 and s 0.5 the new distance is 3.
        const float s =
            targetDistance > freeDistance ? collision->GetClipSpeed() : collision->GetReturnSpeed();
        targetDistance = (1.0f - s) * targetDistance + s * freeDistance;
    }
    Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    view->SetForward(dir);
    const Vector3 o =
        config->IsVector3("TargetOffset") ? config->GetVector3("TargetOffset") : Vector3::zero;
    // Must follow SetForward, since the offset's x and z are laid along the new view axes.
    cameraTarget = Target->position() + Utils::Math::VectorXZ(view->forward()) * o.z +
                   Utils::Math::VectorXZ(view->right()) * o.x + Vector3::up * o.y;
    view->SetPosition(cameraTarget - view->forward() * targetDistance);
}

} // namespace Game::Character::Modes

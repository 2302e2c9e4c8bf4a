/*
 * Holds a camera behind its target, tilting with the target's pitch. The work is split by clock:
 * FixedStepUpdate rereads the configuration and works out how far back the camera may go, and
 * PostUpdate uses that distance each frame to place the view. The two share offset,
 * cameraFolloOffset and collisionDistance.
 */
#include "game/camera/SharkCameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/DebugDraw.h"
#include "game/camera/Math.h"
#include "game/camera/SharkConfig.h"

namespace Game::Character::Modes {

using engine::Vector3;

void SharkCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::SharkConfig>();
    ShowDebugRing(debugRing, dbgRing);
    Utils::DebugDraw::Enabled = true;
    ReadConfig();
}

void SharkCameraMode::OnActivate() {
    if (config) {
        // The "Shark" table's numbers reach the fields at the next ReadConfig, at the latest in
        // the following fixed step.
        config->SetCameraMode("Shark");
    }
}

void SharkCameraMode::ReadConfig() {
    // On the first activation the manager initialises the mode before its object, and so
    // its configuration, has woken: the tables are read from the first step on.
    if (!config || config->Params.Empty()) {
        return;
    }
    // If the key does not hold a vector, the previous offset stays.
    if (config->IsVector3("TargetOffset")) {
        offset = config->GetVector3("TargetOffset");
    }
    distance = config->GetFloat("Distance");
    cameraFolloOffset = config->GetFloat("OffsetCameraFollow");
}

void SharkCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
}

void SharkCameraMode::FixedStepUpdate() {
    if (!Target || !config) {
        return;
    }
    ReadConfig();
    // The "Shark" defaults give 5 + 1 = 6: the distance plus the length of the offset (0, 0, -1).
    const float length = distance + offset.magnitude();
    // Without a collision component the full length is used.
    collisionDistance =
        collision ? collision->ProcessCollisionFromKelmor(Target->position(), length) : length;
}

void SharkCameraMode::PostUpdate() {
    if (!Target || !config || !VelixCamera) {
        return;
    }
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    const Vector3 forward = Utils::Math::VectorXZ(Target->forward());
    const Vector3 right = Utils::Math::VectorXZ(Target->right());
    // The offset is read in the target's level axes, so a negative z lies behind it.
    Vector3 v = forward * offset.z + right * offset.x + Vector3::up * offset.y;
    // Nosing down raises the camera behind the shark.
    v = engine::Quaternion::AngleAxis(Target->eulerAngles().x, Target->right()) * v;
    // Added after the tilt, so this lift stays vertical however steep the dive. The look-at point
    // gets the same lift, which keeps it from changing the view angle.
    v += Vector3::up * cameraFolloOffset;
    engine::Transform* view = VelixCamera->transform();
    const Vector3 shark = Target->position();
    view->SetPosition(shark + v);
    view->LookAt(shark + Vector3::up * cameraFolloOffset, Vector3::up);
    // Must follow LookAt, because the pull back runs along the new forward direction. It comes on
    // top of the offset already applied.
    view->SetPosition(view->position() - view->forward() * collisionDistance);
}

} // namespace Game::Character::Modes

/*
 * Glides the camera toward a helper object that marks the viewpoint. PlaceViewpoint positions the
 * helper whenever the mode starts or the target changes, and GameUpdate moves the view a share of
 * the way to it each frame.
 */
#include "game/camera/ShopCameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace Game::Character::Modes {

void ShopCameraMode::Init() {
    CameraMode::Init();
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraTarget(engine::Transform* target) {
    // The base call comes first because PlaceViewpoint reads the stored Target.
    CameraMode::SetCameraTarget(target);
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraConfigMode(const std::string& /*modeName*/) {}

void ShopCameraMode::PlaceViewpoint() {
    if (!Target) {
        return;
    }
    // One helper is made on first need and then moved for later targets.
    if (!positionFinder) {
        positionFinder = engine::GameObject::Create("Position Finder");
    }
    engine::Transform* finder = positionFinder->transform();
    finder->SetParent(Target->parent());
    finder->SetLocalRotation(Target->localRotation());
    const engine::Vector3 local = Target->localPosition();
    // The x is -2 in the parent's space and not relative to the item: an item at x = 3 is still
    // viewed from -2.
    finder->SetLocalPosition(engine::Vector3(-2.0f, local.y, local.z));
    finder->LookAt(Target->position());
}

void ShopCameraMode::GameUpdate() {
    if (!positionFinder || !VelixCamera) {
        return;
    }
    // A fixed share of the remaining way each frame, whatever the frame's length.
    const float t = engine::Mathf::Clamp01(CameraSpeed);
    engine::Transform* view = VelixCamera->transform();
    const engine::Transform* finder = positionFinder->transform();
    // At 0.01 about 55 percent of the way is left after 60 frames, since 0.99 to the power 60 is
    // about 0.55.
    view->SetPosition(engine::Vector3::Lerp(view->position(), finder->position(), t));
    view->SetRotation(engine::Quaternion::Slerp(view->rotation(), finder->rotation(), t));
}

} // namespace Game::Character::Modes

#include "game/camera/ShopCameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Game::Character::Modes {

void ShopCameraMode::Init() {
    CameraMode::Init();
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraTarget(engine::Transform* target) {
    CameraMode::SetCameraTarget(target);
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraConfigMode(const std::string& /*modeName*/) {}

void ShopCameraMode::PlaceViewpoint() {
    if (!Target) {
        return;
    }
    if (!positionFinder) {
        positionFinder = engine::GameObject::Create("Position Finder");
    }
    engine::Transform* finder = positionFinder->transform();
    finder->SetParent(Target->parent());
    finder->SetLocalRotation(Target->localRotation());
    const engine::Vector3 local = Target->localPosition();
    finder->SetLocalPosition(engine::Vector3(-2.0f, local.y, local.z));
    finder->LookAt(Target->position());
}

void ShopCameraMode::GameUpdate() {
    if (!positionFinder || !VelixCamera) {
        return;
    }
    // The per-frame share scaled to the frame time, so that the glide takes as long at any
    // frame rate as at 60 frames per second.
    const float frames = engine::Time::deltaTime() * 60.0f;
    const float t = 1.0f - std::pow(1.0f - engine::Mathf::Clamp01(CameraSpeed), frames);
    engine::Transform* view = VelixCamera->transform();
    const engine::Transform* finder = positionFinder->transform();
    view->SetPosition(engine::Vector3::Lerp(view->position(), finder->position(), t));
    view->SetRotation(engine::Quaternion::Slerp(view->rotation(), finder->rotation(), t));
}

} // namespace Game::Character::Modes

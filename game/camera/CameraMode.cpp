/*
 * Supplies what the camera modes share: access to the camera, target, input and collision, the
 * projection switch, dead zone geometry and debug markers. Init collects the shared objects, and
 * GameUpdate then advances the configuration and applies its projection setting. The point
 * cameraTarget ties much of this together: the projection switch, zoom factor and target dummy all
 * measure from it or follow it. Init sets it from the target when there is one.
 */
#include "game/camera/CameraMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Config.h"
#include "game/camera/Math.h"
#include "game/camera/Profiler.h"
#include "game/camera/RingPrimitive.h"
#include "game/input/InputManager.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::Modes {

namespace {
namespace keys {

const Config::Key TargetOffset{"TargetOffset"};
const Config::Key Orthographic{"Orthographic"};

} // namespace keys
} // namespace

void CameraMode::Init() {
    CameraManager* manager = CameraManager::Instance();
    if (manager != nullptr) {
        VelixCamera = manager->VelixCamera;
    }
    InputManager = Input::InputManager::Instance();
    // A target set before Init is kept; the manager's is a fallback. With neither, cameraTarget
    // and targetDistance keep their earlier values.
    if (!Target && manager != nullptr) {
        Target = manager->CameraTarget;
    }
    if (Target) {
        cameraTarget = Target->position();
        if (VelixCamera) {
            targetDistance =
                engine::Vector3::Distance(VelixCamera->transform()->position(), Target->position());
        }
    }
    collision = Collision::CameraCollision::Instance();
}

// Needs both a configuration and a camera. The camera's axes are flattened so that its pitch does
// not turn a forward offset into height. For a camera looking level along +x, an offset of (0, 1,
// 2) becomes (2, 1, 0).
engine::Vector3 CameraMode::GetOffsetPos() const {
    if (!config->IsVector3(keys::TargetOffset)) {
        return engine::Vector3::zero;
    }
    const engine::Vector3 offset = config->GetVector3(keys::TargetOffset);
    const engine::Transform* view = VelixCamera->transform();
    return Utils::Math::VectorXZ(view->forward()) * offset.z +
           Utils::Math::VectorXZ(view->right()) * offset.x + engine::Vector3::up * offset.y;
}

float CameraMode::TargetHeading() const {
    const engine::Vector3 forward = Target->forward();
    // Passing x before z measures the angle from +z: facing +z gives 0 and facing +x gives about
    // 1.57.
    return std::atan2(forward.x, forward.z);
}

void CameraMode::ShowDebugRing(engine::Ptr<engine::GameObject>& ring, bool visible) {
    // The ring is built on first show, so hiding one that was never shown creates nothing.
    if (visible && !ring) {
        ring = Utils::RingPrimitive::Create(3.0f, 3.0f, 0.1f, 50, engine::Color::red);
    }
    if (!ring) {
        return;
    }
    if (auto* renderer = ring->GetComponent<engine::MeshRenderer>()) {
        renderer->SetEnabled(visible);
    }
}

std::optional<engine::Vector3> CameraMode::DeadZoneGoal(const engine::Vector3& followed,
                                                        const engine::Vector3& target,
                                                        const engine::Vector2& deadZone) const {
    const engine::Vector3 offset = target - followed;
    const float length = offset.magnitude();
    // A length within both half-axes is inside at any angle, so the direction work is skipped.
    // With half-axes of zero or more this also catches a zero length before the division below.
    if (length <= deadZone.x && length <= deadZone.y) {
        return std::nullopt;
    }
    const engine::Vector3 direction = offset / length;
    const engine::Vector3 local = VelixCamera->transform()->InverseTransformDirection(direction);
    const float angle = std::atan2(local.x, local.z);
    // The reach of the zone toward the target, found from its angle in the camera's frame. With a
    // dead zone of (1, 2) and a level camera, a target 3 m straight ahead gives radius 2, so the
    // goal moves 1 m; 3 m to the side gives radius 1 and a move of 2 m.
    const float radius =
        engine::Vector3(std::sin(angle) * deadZone.x, 0.0f, std::cos(angle) * deadZone.y)
            .magnitude();
    if (length <= radius) {
        return std::nullopt;
    }
    return followed + direction * (length - radius);
}

void CameraMode::PlaceDebugRing(engine::GameObject& ring, const engine::Vector2& deadZone,
                                const engine::Vector3& followed) const {
    Utils::RingPrimitive::Generate(&ring, deadZone.x, deadZone.y, 0.1f, 50);
    engine::Transform* transform = ring.transform();
    transform->SetPosition(followed + engine::Vector3::up * 2.0f);
    engine::Vector3 facing = Utils::Math::VectorXZ(VelixCamera->transform()->forward());
    // A camera looking straight up or down has almost no horizontal forward, which leaves no
    // direction to face, so +z stands in.
    if (facing.sqrMagnitude() <= engine::Mathf::Epsilon) {
        facing = engine::Vector3::forward;
    }
    transform->SetRotation(engine::Quaternion::LookRotation(facing));
}

void CameraMode::SetCameraTarget(engine::Transform* target) {
    Target = target;
}

void CameraMode::SetCameraConfigMode(const std::string& modeName) {
    // Without a configuration the request is dropped, not remembered for later.
    if (config) {
        config->SetCameraMode(modeName);
    }
}

void CameraMode::GameUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::O)) {
        EnableOrthoCamera(!IsOrthoCamera());
    }
    UpdateTargetDummy();
    if (config) {
        config->EnableLiveGUI(EnableLiveGUI);
        config->Update();
        // Read after the configuration's update, and after the O key, so a configuration that
        // holds this flag has the last word on the projection in each frame.
        if (config->IsBool(keys::Orthographic)) {
            EnableOrthoCamera(config->GetBool(keys::Orthographic));
        }
    }
}

Config::Config* CameraMode::Configuration() const {
    return config.get();
}

void CameraMode::EnableCollision(bool status) {
    if (collision) {
        collision->Enabled = status;
    }
}

void CameraMode::EnableOrthoCamera(bool status) {
    // GameUpdate can call this every frame, so an unchanged state must return here; otherwise the
    // size or position would be set again each time.
    if (!VelixCamera || VelixCamera->orthographic() == status) {
        return;
    }
    engine::Transform* view = VelixCamera->transform();
    if (status) {
        VelixCamera->SetOrthographic(true);
        // The two branches undo each other. At 10 m from the target the size becomes 5, and
        // switching back places the camera 2 * 5 = 10 m behind the target along its view. A size
        // changed in between carries over as a new distance.
        VelixCamera->SetOrthographicSize(0.5f *
                                         engine::Vector3::Distance(view->position(), cameraTarget));
    } else {
        VelixCamera->SetOrthographic(false);
        view->SetPosition(cameraTarget -
                          view->forward() * (2.0f * VelixCamera->orthographicSize()));
    }
}

bool CameraMode::IsOrthoCamera() const {
    return VelixCamera && VelixCamera->orthographic();
}

void CameraMode::CreateTargetDummy() {
    engine::GameObject* dummy = engine::GameObject::Create("TargetDummy");
    dummy->transform()->SetParent(transform());
    // Set after parenting, so the dummy ends at cameraTarget in world space whatever the parent's
    // position.
    dummy->transform()->SetPosition(cameraTarget);
    dummy->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::GetPrimitive(engine::PrimitiveType::Sphere));
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetColor(engine::Color::magenta);
    auto* renderer = dummy->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    renderer->SetEnabled(ShowTargetDummy);
    targetDummy = dummy;
}

void CameraMode::UpdateTargetDummy() {
    if (!targetDummy) {
        return;
    }
    if (auto* renderer = targetDummy->GetComponent<engine::MeshRenderer>()) {
        renderer->SetEnabled(ShowTargetDummy);
    }
    engine::Transform* dummy = targetDummy->transform();
    if (VelixCamera) {
        const float distance =
            engine::Vector3::Distance(VelixCamera->transform()->position(), dummy->position());
        // Growing with distance keeps the sphere about the same size on screen. At 35 m the scale
        // is 0.5, and from 70 m on it stays 1.
        const float scale = std::min(distance, 70.0f) / 70.0f;
        dummy->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    dummy->SetPosition(cameraTarget);
}

engine::Vector3 CameraMode::GetTargetHeadPos() const {
    float height = collision ? collision->GetHeadOffset() : 0.0f;
    if (InputManager) {
        const Input::Input& crouch = InputManager->GetInput(Input::InputType::Crouch);
        // The value is read as a bool only once it is valid and of that type. Crouching replaces
        // the collision's head offset instead of adding to it.
        if (crouch.Valid && crouch.Is<bool>() && crouch.As<bool>()) {
            height = 1.2f;
        }
    }
    const engine::Vector3 base = Target ? Target->position() : cameraTarget;
    return base + engine::Vector3::up * height;
}

float CameraMode::GetZoomFactor() const {
    float d = 0.0f;
    if (VelixCamera) {
        d = VelixCamera->orthographic()
                ? VelixCamera->orthographicSize()
                : engine::Vector3::Distance(VelixCamera->transform()->position(), cameraTarget);
    }
    // At 10 m this gives about 3.03. The formula equals d at 1, so the two cases meet without a
    // jump; below that the logarithm is negative and the divisor would reach zero near 0.37.
    return d > 1.0f ? d / (std::log(d) + 1.0f) : d;
}

void CameraMode::OnGUI() {
    const std::vector<std::string> results = Utils::Profiler::GetResults();
    float y = 10.0f;
    for (const std::string& line : results) {
        engine::GUI::Label(
            engine::Rect(static_cast<float>(engine::Screen::width()) - 300.0f, y, 500.0f, 30.0f),
            line);
        y += 20.0f;
    }
}

} // namespace Game::Character::Modes

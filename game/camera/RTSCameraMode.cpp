/*
 * Moves a look-at point over a horizontal plane and hangs the camera behind it along the view
 * direction. Each PostUpdate rebuilds the plane, lets the inherited ZoomAndRotate handle zoom and
 * yaw, applies drag, key and screen-edge movement to cameraTarget, pulls it back to the map, and
 * places the camera last. That order matters: Drag casts rays at the plane built just before it,
 * and the map limit must see the sum of all the moves. Yaw, zoom and eased distance live in fields
 * inherited from the role-play camera.
 */
#include "game/camera/RTSCameraMode.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/camera/Math.h"
#include "game/camera/RTSConfig.h"
#include "game/input/InputManager.h"

#include <algorithm>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector3;

// Calls CameraMode's Init directly and not RPGCameraMode's, so state that the role-play Init
// prepares has to be set here as well if this camera comes to need it.
void RTSCameraMode::Init() {
    CameraMode::Init();
    if (VelixCamera) {
        VelixCamera->transform()->LookAt(cameraTarget);
    }
    config = GetComponent<Config::RTSConfig>();
    targetZoom = -1.0f;
    panning = false;
    dragVelocity = Vector3::zero;
    // For about the first second PostUpdate puts the look-at point back on the target each frame
    // and holds the yaw at DefaultAngleX, so player moves do not last until this runs out.
    activateTimeout = 1.0f;
}

// Casts a ray from the camera through the screen point onto groundPlane. On a miss, as when
// looking above the horizon, it returns false and leaves point untouched.
bool RTSCameraMode::GroundPoint(const engine::Vector2& screen, Vector3& point) const {
    const engine::Ray ray = VelixCamera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    float enter = 0.0f;
    if (!groundPlane.Raycast(ray, enter)) {
        return false;
    }
    point = ray.GetPoint(enter);
    return true;
}

void RTSCameraMode::Drag(float deltaTime) {
    const Input::Input& pan = InputManager->GetInput(Input::InputType::Pan);
    if (config->GetBool("DraggingMove") && pan.Valid && pan.Is<engine::Vector2>()) {
        const engine::Vector2 screen = pan.As<engine::Vector2>();
        // The first frame of a drag records where it began; later frames measure from this anchor
        // instead of adding up small steps, so no error builds up.
        if (!panning) {
            panning = true;
            panMousePosition = screen;
            panCameraTarget = cameraTarget;
            panCameraPos = VelixCamera->transform()->position();
        }
        Vector3 start;
        Vector3 now;
        // Both points are cast through the camera as it stands now, so its own travel during the
        // drag cancels out of the difference. If either ray misses, the target and the velocity
        // stay as they were.
        if (GroundPoint(panMousePosition, start) && GroundPoint(screen, now)) {
            // Start minus now makes the ground follow the pointer: grabbing x = 10 and pulling to
            // x = 7 moves the target by +3.
            const Vector3 goal = panCameraTarget + (start - now);
            // A zero-length frame keeps the previous velocity and avoids a division by zero.
            if (deltaTime > 0.0f) {
                dragVelocity = (goal - cameraTarget) / deltaTime;
            }
            cameraTarget = goal;
        }
        return;
    }
    panning = false;
    // The drag coasts on and slows down.
    cameraTarget += dragVelocity * deltaTime;
    const float momentum = config->GetFloat("DragMomentum");
    // With momentum 1 and a 0.02 s frame the velocity keeps 1 - 0.02 * 5 / 1 = 0.9 of itself; with
    // 3 it keeps about 0.97. Zero momentum would divide by zero, so it ends the coasting outright.
    dragVelocity = momentum > 0.0f
                       ? dragVelocity * Mathf::Clamp01(1.0f - deltaTime * 5.0f / momentum)
                       : Vector3::zero;
}

void RTSCameraMode::KeepInMap(float deltaTime) {
    const engine::Vector2 centre = config->GetVector2("MapCenter");
    const engine::Vector2 half = config->GetVector2("MapSize") * 0.5f;
    const float soft = config->GetFloat("SoftBorder");
    // std::clamp needs its low bound not to exceed the high one, so MapSize must not be negative.
    const auto keep = [&](float value, float middle, float extent) {
        const float low = middle - extent;
        const float high = middle + extent;
        // Beyond the soft border it stops; inside it, it is drawn back to the map.
        value = std::clamp(value, low - soft, high + soft);
        // With the map reaching to 50 and a soft border of 5, a value of 58 is cut to 55, then
        // drawn a tenth of the way to 50 in a 0.02 s frame, giving 54.5. A value within the map
        // equals inside and does not move.
        const float inside = std::clamp(value, low, high);
        return Mathf::Lerp(value, inside, Mathf::Clamp01(deltaTime * 5.0f));
    };
    cameraTarget.x = keep(cameraTarget.x, centre.x, half.x);
    // The map vectors are two-dimensional: their y is the world's z.
    cameraTarget.z = keep(cameraTarget.z, centre.y, half.y);
}

void RTSCameraMode::PostUpdate() {
    if (!config || !VelixCamera || config->Params.Empty() || !InputManager) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    VelixCamera->SetFieldOfView(config->GetFloat("FOV"));
    float ground = config->GetFloat("GroundOffset");
    if (config->GetBool("FollowTargetY") && Target) {
        ground += Target->position().y;
    }
    groundPlane = engine::Plane(Vector3::up, Vector3(0.0f, ground, 0.0f));
    // Tested before the timeout is reduced below, so the point is pinned on the very first frame
    // too.
    if (activateTimeout > 0.0f && Target) {
        cameraTarget = Target->position();
    }
    cameraTarget.y = ground;
    const float distanceMin = config->GetFloat("DistanceMin");
    const float distanceMax = config->GetFloat("DistanceMax");
    ZoomAndRotate(distanceMin, distanceMax);
    activateTimeout -= deltaTime;
    if (activateTimeout > 0.0f) {
        rotX = config->GetFloat("DefaultAngleX") * Mathf::Deg2Rad;
    }
    // Config angles are in degrees, while rotX and rotY are kept in radians.
    rotY = -Pitch(distanceMin, distanceMax) * Mathf::Deg2Rad;
    Vector3 dir;
    Utils::Math::ToCartesian(rotX, rotY, dir);
    // Taken ahead of Drag so that the axis locks below can undo dragging and coasting as well as
    // key and edge moves.
    const Vector3 before = cameraTarget;
    Drag(deltaTime);
    const Vector3 forward = Utils::Math::VectorXZ(dir);
    // Up crossed with forward gives right: forward (0, 0, 1) yields (1, 0, 0).
    const Vector3 right = Vector3::Cross(Vector3::up, forward);
    // Edge scrolling multiplies this speed by its own factor, so a MoveSpeed of 0 stops both it
    // and the keys.
    const float speed = config->GetFloat("MoveSpeed") * GetZoomFactor() * deltaTime;
    const Input::Input& move = InputManager->GetInput(Input::InputType::Move);
    if (config->GetBool("KeyMove") && move.Valid && move.Is<engine::Vector2>()) {
        const engine::Vector2 input = move.As<engine::Vector2>();
        cameraTarget += (right * input.x + forward * input.y) * speed;
    }
    if (config->GetBool("ScreenBorderMove") && engine::Input::mousePresent()) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        const float border = config->GetFloat("ScreenBorderOffset");
        const float borderSpeed = config->GetFloat("ScreenBorderSpeed") * speed;
        const auto width = static_cast<float>(engine::Screen::width());
        const auto height = static_cast<float>(engine::Screen::height());
        // A pointer outside the window would otherwise count as past an edge and keep the map
        // scrolling.
        const bool inside =
            mouse.x >= 0.0f && mouse.y >= 0.0f && mouse.x <= width && mouse.y <= height;
        if (inside) {
            cameraTarget +=
                right *
                ((mouse.x > width - border ? 1.0f : 0.0f) - (mouse.x < border ? 1.0f : 0.0f)) *
                borderSpeed;
            cameraTarget +=
                forward *
                ((mouse.y > height - border ? 1.0f : 0.0f) - (mouse.y < border ? 1.0f : 0.0f)) *
                borderSpeed;
        }
    }
    // The locks hold world axes, x here and z below, whatever the yaw. KeepInMap runs after them
    // and can still move a locked axis back to the map.
    if (config->GetBool("DisableHorizontal")) {
        cameraTarget.x = before.x;
    }
    if (config->GetBool("DisableVertical")) {
        cameraTarget.z = before.z;
    }
    KeepInMap(deltaTime);
    const float free = FreeDistance(cameraTarget, dir, targetZoom);
    // Without an earlier distance the free one is taken at once; later it is eased. In a 0.02 s
    // frame a fifth of the gap closes, so 10 heading for 5 becomes 9.
    transitDistance = transitDistance <= 0.0f
                          ? free
                          : Mathf::Lerp(transitDistance, free, Mathf::Clamp01(deltaTime * 10.0f));
    engine::Transform* view = VelixCamera->transform();
    view->SetForward(dir);
    view->SetPosition(cameraTarget - dir * transitDistance);
}

} // namespace Game::Character::Modes

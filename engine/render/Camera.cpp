/*
 * Converts points between world, viewport and screen space and runs a camera's image effects. The
 * matrices are rebuilt from the transform and settings on each call, so a changed setting takes
 * effect at once. Screen conversions go through the viewport ones, and rays are built from two
 * unprojected points. Enabling and disabling keep the camera in the render system's list, which
 * the static lookups read, and Render marks itself there as the current camera while its effects
 * run.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A zero w is swapped for a tiny value, giving a very large coordinate instead of a division by
// zero.
Vector3 Divide(const Vector4& clip) {
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return {clip.x / w, clip.y / w, clip.z / w};
}

} // namespace

void Camera::SetFieldOfView(float degrees) {
    // NaN is tested first because clamp would let it through. The limits keep the angle above 0
    // and below 180 degrees, where a perspective matrix degenerates: 200 becomes 179.
    fieldOfView_ = std::isnan(degrees) ? 60.0f : std::clamp(degrees, 1e-5f, 179.0f);
}

Rect Camera::pixelRect() const {
    const float width =
        target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
    const float height =
        target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
    // The viewport rectangle is clipped to the target.
    const float x0 = Mathf::Clamp01(rect_.xMin());
    const float y0 = Mathf::Clamp01(rect_.yMin());
    const float x1 = Mathf::Clamp01(rect_.xMax());
    const float y1 = Mathf::Clamp01(rect_.yMax());
    // Clamping edges rather than the size trims the overhang: on an 800 pixel wide target, x -0.25
    // with width 0.5 has edges 0 and 0.25, so it starts at 0 and is 200 wide. A rectangle wholly
    // outside ends up with no area.
    return {x0 * width, y0 * height, std::max(0.0f, x1 - x0) * width,
            std::max(0.0f, y1 - y0) * height};
}

int Camera::pixelWidth() const {
    // Rounds to nearest, and in the default rounding mode halves go to the even number: 100.5
    // gives 100.
    return static_cast<int>(std::nearbyint(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::nearbyint(pixelRect().height));
}

float Camera::aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const Rect r = pixelRect();
    // A rect without height yields 1 instead of dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Matrix4x4 cameraToWorld =
        t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one) : Matrix4x4::identity;
    // The transform is taken with unit scale, so scaling the object does not distort the view. The
    // flip is applied after the inverse: a point 5 units ahead has local z 5 and becomes -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // A custom matrix overrides the field of view, aspect, clip planes and orthographic settings
    // alike.
    if (customProjection_) {
        return *customProjection_;
    }
    const float a = aspect();
    if (orthographic_) {
        return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_,
                                orthographicSize_, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector3 ndc = Divide(projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f));
    // Depth comes from camera space, not from the divided z, so it is linear and can be fed back
    // to ViewportToWorldPoint. Points behind the camera get a negative z.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    // A rect without width or height gives 0 on that axis instead of dividing by zero.
    return {r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f, position.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    // The line of this viewport point between the near and far planes, in camera space; the
    // point on it at the wanted depth. A perspective line passes through the eye at depth 0.
    const Matrix4x4 inverseProjection = projectionMatrix().inverse();
    const float x = position.x * 2.0f - 1.0f;
    const float y = position.y * 2.0f - 1.0f;
    const Vector3 nearPoint = Divide(inverseProjection * Vector4(x, y, -1.0f, 1.0f));
    const Vector3 farPoint = Divide(inverseProjection * Vector4(x, y, 1.0f, 1.0f));
    // Depths are read from the unprojected points, not from the clip plane settings, so a custom
    // projection works as well.
    const float nearDepth = -nearPoint.z;
    const float farDepth = -farPoint.z;
    const float span = farDepth - nearDepth;
    // With depths 1 and 101, a wanted depth of 51 gives t = 50 / 100 = 0.5. Depths outside the
    // planes give t below 0 or above 1, hence the unclamped interpolation.
    const float t = span != 0.0f ? (position.z - nearDepth) / span : 0.0f;
    const Vector3 view = Vector3::LerpUnclamped(nearPoint, farPoint, t);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    // The ray starts at the near plane setting; the far point only supplies the direction.
    const Vector3 nearPoint = ViewportToWorldPoint({position.x, position.y, nearClipPlane_});
    const Vector3 farPoint = ViewportToWorldPoint({position.x, position.y, farClipPlane_});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::Find();
    if (system == nullptr) {
        return nullptr;
    }
    for (Camera* camera : system->cameras()) {
        if (camera->gameObject()->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* system = RenderSystem::Find();
    // Returned by value, so the caller can loop over it while cameras are enabled or disabled.
    return system ? system->cameras() : std::vector<Camera*>{};
}

Camera* Camera::current() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->currentCamera() : nullptr;
}

void Camera::Render() {
    ++renderCount_.value;
    std::vector<ImageEffect*> nested;
    // If an effect renders this same camera again, the outer call is still looping over the shared
    // buffer. The inner call therefore fills a local one.
    std::vector<ImageEffect*>& effects = effects_.inUse ? nested : effects_.items;
    gameObject()->GetComponents<ImageEffect>(effects);
    // Filtered before the loop so that the last remaining effect is the one that writes to the
    // target.
    std::erase_if(effects, [](const ImageEffect* effect) { return !effect->isActiveAndEnabled(); });
    struct Hold {
        bool& flag;
        bool was;
        explicit Hold(bool& f) : flag(f), was(f) { flag = true; }
        // Restores the earlier value rather than false, so a nested render does not free the
        // buffer while the outer one uses it.
        ~Hold() { flag = was; }
    } hold(effects_.inUse);
    RenderSystem& system = RenderSystem::Get();
    Camera* previous = system.currentCamera();
    system.SetCurrentCamera(this);
    // At least one pixel, so an empty rect still asks for a texture with a real size.
    const int width = std::max(1, pixelWidth());
    const int height = std::max(1, pixelHeight());
    std::shared_ptr<RenderTexture> source;
    if (!effects.empty()) {
        source = RenderTexture::GetTemporary(width, height, 24);
    }
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        // With three effects the images go source to A, A to B, then B to the target. Each input
        // is released only after its effect has read it.
        std::shared_ptr<RenderTexture> destination =
            last ? target_ : RenderTexture::GetTemporary(width, height, 24);
        effects[i]->OnRenderImage(source.get(), destination.get());
        RenderTexture::ReleaseTemporary(source);
        source = last ? nullptr : destination;
    }
    // Puts back the outer camera when this render was started from inside another one's effect.
    system.SetCurrentCamera(previous);
}

void Camera::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Camera::OnDisable() {
    // Uses Find because there may be no render system left to leave.
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Remove(this);
    }
}

} // namespace engine

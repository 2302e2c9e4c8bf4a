/*
 * Works out a canvas's effective settings from the canvases above it and fits a root canvas's
 * rectangle to the screen. Render mode and scale come from the root, while the sorting order
 * climbs until a canvas overrides it. Ancestors are not cached: each query walks the transform
 * parents again and counts only enabled canvases. Drive does the fitting, on enabling and when the
 * mode or camera changes on an active canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

namespace {

Canvas* EnabledCanvasOn(Transform* transform) {
    for (const auto& component : transform->gameObject()->components()) {
        if (auto* canvas = detail::CastComponent<Canvas>(component.get())) {
            if (canvas->enabled()) {
                return canvas;
            }
        }
    }
    return nullptr;
}

} // namespace

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    // The root is its own root, so the recursion ends after one step. A nested canvas's own mode
    // is stored but has no effect until it becomes a root.
    return root == this || root == nullptr ? renderMode_ : root->renderMode();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (isActiveAndEnabled()) {
        Drive();
    }
}

Camera* Canvas::worldCamera() const {
    return worldCamera_.get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    if (isActiveAndEnabled()) {
        Drive();
    }
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this || root == nullptr ? scaleFactor_ : root->scaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // Drive divides by the factor, so zero and negative values become 1. The rectangle follows at
    // the next Drive, not here.
    scaleFactor_ = factor > 0.0f ? factor : 1.0f;
}

int Canvas::sortingOrder() const {
    if (overrideSorting_) {
        return sortingOrder_;
    }
    const Canvas* parent = parentCanvas();
    // With no override on this canvas, a parent that overrides with 5 gives 5, whatever lies above
    // that parent.
    return parent != nullptr ? parent->sortingOrder() : sortingOrder_;
}

Canvas* Canvas::parentCanvas() const {
    if (transform() == nullptr) {
        return nullptr;
    }
    // Starts at the parent, so a canvas never finds itself here.
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (Canvas* canvas = EnabledCanvasOn(t)) {
            return canvas;
        }
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (Canvas* parent = root->parentCanvas()) {
        root = parent;
    }
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const {
    return detail::CastComponent<RectTransform>(transform());
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Current()) {
        ui->SyncRects();
        ui->DriveCanvases();
        ui->RunLayout();
    }
}

void Canvas::Drive() {
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) {
        return;
    }
    RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        rect = gameObject()->AddComponent<RectTransform>();
    }
    if (auto* scaler = GetComponent<ui::CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
        // Handled before scaleFactor_ is read below, so a factor the scaler sets counts in this
        // same call.
        scaler->Handle();
    }
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float scale = scaleFactor_;
    // Only what differs is written: every write makes the children follow.
    if (rect->anchorMin() != Vector2::zero) {
        rect->SetAnchorMin(Vector2::zero);
    }
    if (rect->anchorMax() != Vector2::zero) {
        rect->SetAnchorMax(Vector2::zero);
    }
    if (rect->pivot() != Vector2{0.5f, 0.5f}) {
        rect->SetPivot({0.5f, 0.5f});
    }
    // The size is in canvas units: a 1920 by 1080 screen at scale 2 gives 960 by 540, and the
    // local scale below multiplies it back to the full screen.
    const Vector2 size{width / scale, height / scale};
    if (rect->sizeDelta().x != size.x || rect->sizeDelta().y != size.y) {
        rect->SetSizeDelta(size);
    }

    // Camera mode with no camera set falls back to the overlay placement: centred on the screen in
    // pixels, one world unit per pixel.
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    Vector3 position{width * 0.5f, height * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity;
    float unit = 1.0f; // world units per screen pixel
    if (camera != nullptr) {
        // The plane at planeDistance that the camera's view fills exactly.
        Transform* eye = camera->transform();
        const float viewHeight =
            camera->orthographic()
                ? camera->orthographicSize() * 2.0f
                : 2.0f * planeDistance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        // With a 60 degree view and planeDistance 100, the view is about 115.5 units high, so at
        // 1080 pixels one pixel is about 0.107 units.
        unit = viewHeight / height;
        position = eye->position() + eye->forward() * planeDistance;
        rotation = eye->rotation();
    }
    const Vector3 localScale{unit * scale, unit * scale, unit * scale};
    if (!(rect->position() == position) || !(rect->rotation() == rotation)) {
        rect->SetPositionAndRotation(position, rotation);
    }
    if (!(rect->localScale() == localScale)) {
        rect->SetLocalScale(localScale);
    }
    rect->Sync();
}

void Canvas::OnEnable() {
    ui::Graphic::DrawOrderChanged();
    if (UISystem* ui = UISystem::Current()) {
        ui->AddCanvas(this);
    }
    // Fits the rectangle at once, even when there is no current UISystem to register with.
    Drive();
}

// The rectangle keeps its last fit. Canvases below need no update, since they look up their root
// on each query.
void Canvas::OnDisable() {
    ui::Graphic::DrawOrderChanged();
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveCanvas(this);
    }
}

} // namespace engine

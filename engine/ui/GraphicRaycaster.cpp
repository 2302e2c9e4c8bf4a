/*
 * Turns a pointer position into a list of hit graphics for the canvas on this object. Raycast
 * numbers the graphics of the whole root canvas, keeps those whose nearest canvas is this one,
 * filters them by flags, rectangle and the graphic's own Raycast, then sorts them and appends the
 * results. The event camera chosen here serves the geometry tests, the facing test and the
 * distance; it is null when the canvas is treated as an overlay.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Keeps the depth found during the walk beside the graphic, so sorting and the result need no
// second count.
struct Candidate {
    Graphic* graphic;
    int depth;
};

Canvas* EnabledCanvasOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        auto* canvas = dynamic_cast<Canvas*>(component.get());
        if (canvas != nullptr && canvas->enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

// Draw order over the whole root canvas; collects the graphics whose nearest canvas is
// `own`.
void Collect(Transform* node, Canvas* current, Canvas* own, int& counter,
             std::vector<Candidate>& out) {
    GameObject& object = *node->gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    // An enabled canvas takes over for its own object and everything below it, until a deeper one
    // does the same.
    if (Canvas* canvas = EnabledCanvasOn(object)) {
        current = canvas;
    }
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->enabled()) {
            continue;
        }
        // Graphics of other canvases are counted too, though not collected. With A on the root, B
        // on a nested canvas and C after it, the root's raycaster gets A at 0 and C at 2, the
        // nested one B at 1.
        const int depth = counter++;
        if (current == own) {
            out.push_back({graphic, depth});
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        Collect(node->GetChild(i), current, own, counter, out);
    }
}

} // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* own = canvas();
    // An overlay needs no camera. A camera-space canvas uses only the root's camera, while the
    // remaining mode falls back to the main camera.
    if (own == nullptr || own->renderMode() == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    Camera* camera = own->rootCanvas()->worldCamera();
    if (own->renderMode() == RenderMode::ScreenSpaceCamera && camera == nullptr) {
        return nullptr; // drawn as an overlay without its camera
    }
    return camera != nullptr ? camera : Camera::main();
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* own = canvas();
    // Only overlays are ranked by their sorting order here; other modes keep the base's priority.
    if (own != nullptr && own->renderMode() == RenderMode::ScreenSpaceOverlay) {
        return own->sortingOrder();
    }
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* own = canvas();
    if (own != nullptr && own->renderMode() == RenderMode::ScreenSpaceOverlay) {
        return 0;
    }
    return BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (own == nullptr || !own->isActiveAndEnabled()) {
        return;
    }
    Camera* camera = eventCamera();
    const Vector2 point = eventData.position;
    std::vector<Candidate> candidates;
    int counter = 0;
    Canvas* root = own->rootCanvas();
    Collect(root->transform(), root, own, counter, candidates);

    std::vector<Candidate> hits;
    for (const Candidate& candidate : candidates) {
        Graphic* graphic = candidate.graphic;
        RectTransform* rect = graphic->rectTransform();
        // These cheap tests run before the geometry and the walk up the hierarchy. The null test
        // also guards the rectangle calls below.
        if (!graphic->raycastTarget() || graphic->canvasRenderer().cull || rect == nullptr) {
            continue;
        }
        if (!RectTransformUtility::RectangleContainsScreenPoint(rect, point, camera)) {
            continue;
        }
        if (!graphic->Raycast(point, camera)) {
            continue;
        }
        hits.push_back(candidate);
    }
    // Depths 0, 2 and 5 come out as 5, 2 and 0.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });

    const Vector3 viewForward =
        camera != nullptr ? camera->transform()->forward() : Vector3::forward;
    for (const Candidate& hit : hits) {
        Transform* t = hit.graphic->transform();
        // The product is zero for a graphic seen edge-on and negative for one turned away; both
        // are dropped. Without a camera the view is taken to run along the world's forward axis.
        if (ignoreReversedGraphics && Vector3::Dot(viewForward, t->forward()) <= 0.0f) {
            continue;
        }
        RaycastResult result;
        result.gameObject = hit.graphic->gameObject();
        result.module = this;
        Vector3 world;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(hit.graphic->rectTransform(),
                                                                 point, camera, world);
        result.worldPosition = world;
        result.worldNormal = -t->forward();
        result.distance =
            camera != nullptr ? Vector3::Distance(camera->transform()->position(), world) : 0.0f;
        result.screenPosition = point;
        // Results are appended to what the list already holds, so with three entries present the
        // first hit here gets index 3.
        result.index = static_cast<float>(results.size());
        result.depth = hit.depth;
        result.sortingOrder = own->sortingOrder();
        results.push_back(std::move(result));
    }
}

} // namespace engine::ui

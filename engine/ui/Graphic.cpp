/*
 * Gives each graphic its place in the draw order, its final colour and its answer to pointer hits.
 * Depth is found by walking down from the root canvas and kept until one of two change counts
 * moves; hits are decided by walking up through the filters on the object and its parents. Fades
 * work on the renderer's colour, not on the graphic's own: a tween goes to the UI system, which
 * steps it through ApplyTween, and the two colours are multiplied when read. Enabling and
 * disabling both make every kept depth stale.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimatedProperties.h"

#include <vector>

namespace engine::ui {

namespace {

// Starts at the object itself, so a canvas beside the graphic wins over one further up. Only the
// canvas's own switch is looked at here, not whether its object is active.
Canvas* NearestCanvas(const Transform* transform) {
    for (const Transform* t = transform; t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            auto* canvas = dynamic_cast<Canvas*>(component.get());
            if (canvas != nullptr && canvas->enabled()) {
                return canvas;
            }
        }
    }
    return nullptr;
}

// Depth-first draw order under `root`, counting graphics until `target`.
bool Count(const Transform* node, const Graphic* target, int& counter) {
    // An inactive object hides its whole subtree, so nothing below it takes a number.
    if (!node->gameObject()->activeInHierarchy()) {
        return false;
    }
    for (const auto& component : node->gameObject()->components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic != nullptr && graphic->enabled()) {
            if (graphic == target) {
                return true;
            }
            // An object's own graphics come before its children's. With A on the root, B on the
            // first child, C under B and D on the second child, the depths are 0, 1, 2 and 3.
            ++counter;
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (Count(node->GetChild(i), target, counter)) {
            return true;
        }
    }
    return false;
}

} // namespace

Graphic::Graphic() {
    RegisterAnimatedProperties();
}

// The kept depth and its change counts are left at their initial values, so the copy works out its
// own depth instead of taking over the source's place.
Graphic::Graphic(const Graphic& other)
    : Component(other), maskable(other.maskable), color_(other.color_),
      raycastTarget_(other.raycastTarget_), canvasRenderer_(other.canvasRenderer_),
      material_(other.material_) {}

namespace {

// One default material per world, so what one world's code does to it stays there.
struct DefaultGraphicMaterial {
    std::shared_ptr<Material> material;
};

std::shared_ptr<Material> MakeDefaultMaterial() {
    auto material = std::make_shared<Material>(Shader::Find("UI/Default"));
    material->SetName("UI/Default");
    return material;
}

} // namespace

std::shared_ptr<Material> Graphic::defaultGraphicMaterial() {
    // The world's material is made at the first request. Without a current world, callers share
    // one fallback for the whole process.
    if (World* world = World::TryCurrent()) {
        DefaultGraphicMaterial& slot = world->Service<DefaultGraphicMaterial>();
        if (slot.material == nullptr) {
            slot.material = MakeDefaultMaterial();
        }
        return slot.material;
    }
    static const std::shared_ptr<Material> fallback = MakeDefaultMaterial();
    return fallback;
}

std::shared_ptr<Material> Graphic::material() const {
    return material_ != nullptr ? material_ : defaultGraphicMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    // The default is stored as null, so hasOwnMaterial() stays false and material() looks the
    // default up on each call.
    material_ = material == defaultGraphicMaterial() ? nullptr : std::move(material);
}

Canvas* Graphic::canvas() const {
    return transform() ? NearestCanvas(transform()) : nullptr;
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

int Graphic::depth() const {
    // Tested before the kept value, so an inactive or disabled graphic answers -1 without touching
    // what is kept.
    if (!isActiveAndEnabled()) {
        return -1;
    }
    // Both counts must match: one follows the hierarchy, the other the switching of graphics and
    // canvases. A kept -1 is reused as well.
    if (keptPathChanges_ == Transform::pathChangeCount() &&
        keptDrawOrderChanges_ == drawOrderChanges_) {
        return keptDepth_;
    }
    const Canvas* own = canvas();
    int counter = 0;
    // Counting starts at the root canvas, not the nearest one, so depths can be compared across
    // nested canvases.
    keptDepth_ =
        own != nullptr && Count(own->rootCanvas()->transform(), this, counter) ? counter : -1;
    keptPathChanges_ = Transform::pathChangeCount();
    keptDrawOrderChanges_ = drawOrderChanges_;
    return keptDepth_;
}

float Graphic::renderedAlpha() const {
    // A colour alpha of 0.8, a renderer alpha of 0.5 and groups giving 0.5 are drawn at 0.2.
    return color_.a * canvasRenderer_.color.a * CanvasGroup::InheritedAlpha(transform());
}

Color Graphic::renderedColor() const {
    Color out{color_.r * canvasRenderer_.color.r, color_.g * canvasRenderer_.color.g,
              color_.b * canvasRenderer_.color.b, renderedAlpha()};
    return out;
}

bool Graphic::Raycast(const Vector2& screenPoint, Camera* eventCamera) const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    // Once set by a group, this silences the canvas groups met later in the walk; other filters
    // are still asked.
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject()->components()) {
            if (auto* nested = dynamic_cast<const Canvas*>(component.get());
                nested != nullptr && nested->enabled() && nested->overrideSorting()) {
                stop = true; // a canvas sorting on its own ends the walk after this object
            }
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
                if (!group->isActiveAndEnabled() || ignoreParentGroups) {
                    continue;
                }
                if (!group->IsRaycastLocationValid(screenPoint, eventCamera)) {
                    return false;
                }
                ignoreParentGroups = group->ignoreParentGroups();
                continue;
            }
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.get());
            if (filter != nullptr && component->isActiveAndEnabled() &&
                !filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                return false;
            }
        }
        if (stop) {
            break;
        }
    }
    return true;
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) {
        return;
    }
    UISystem::ColorTween tween;
    tween.graphic = this;
    // The start is the colour shown now, so a fade that replaces a running one goes on without a
    // jump.
    tween.start = canvasRenderer_.color;
    tween.target = targetColor;
    tween.duration = duration;
    tween.ignoreTimeScale = ignoreTimeScale;
    tween.useRGB = useRGB;
    tween.useAlpha = useAlpha;
    if (UISystem* ui = UISystem::Current()) {
        ui->StartTween(std::move(tween));
    } else {
        // With no UI system to step the tween, the fade is finished at once.
        ApplyTween(tween, 1.0f);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = canvasRenderer_.color;
    // The target's rgb is only filler, since the tween is told to leave rgb alone.
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true, false);
}

void Graphic::ApplyTween(const UISystem::ColorTween& tween, float t) {
    const Color blended = Color::Lerp(tween.start, tween.target, t);
    Color& color = canvasRenderer_.color;
    // Channels outside the fade are not written, so values set on them while it runs are kept.
    if (tween.useRGB) {
        color.r = blended.r;
        color.g = blended.g;
        color.b = blended.b;
    }
    if (tween.useAlpha) {
        color.a = blended.a;
    }
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->rect() : Rect::zero;
}

void Graphic::OnEnable() {
    DrawOrderChanged();
}

void Graphic::OnDisable() {
    DrawOrderChanged();
    // The tween holds a raw pointer to this graphic, so it must not go on running once the graphic
    // is switched off.
    if (UISystem* ui = UISystem::Current()) {
        ui->StopTween(this);
    }
}

} // namespace engine::ui

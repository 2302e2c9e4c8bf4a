/*
 * Shows the owner on the map with up to two sprites that live under the map's world rectangle, not
 * under the owner. Init takes the map, the view radius and the sprite height, then draws the icon;
 * nothing is drawn until a map is found. Update then keeps the icon over the owner, and LateUpdate
 * swaps it for an arrow at the view's edge while the owner is too far away. Visibility has two
 * separate switches: alpha shows or hides the whole mark, and the renderers' enabled flag chooses
 * between icon and arrow.
 */
#include "game/city/MarkForMiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/city/MarkMiniMapConfig.h"
#include "game/city/MiniMap.h"
#include "game/shop/CircleHighlight.h"

#include <cmath>

using engine::Vector3;

namespace {

void SetAlpha(engine::SpriteRenderer* renderer, engine::Color color, float alpha) {
    if (renderer != nullptr) {
        color.a = alpha;
        renderer->SetColor(color);
    }
}

} // namespace

void MarkForMiniMap::Awake() {
    Init();
}

void MarkForMiniMap::Init() {
    MiniMap* map = MiniMap::Instance();
    if (map == nullptr || !map->WorldSpace) {
        return;
    }
    miniMap = map;
    parent = map->WorldSpace.get();
    // With the default sizes this is 120 - 13 = 107, so the arrow stays just inside the edge of
    // the round view.
    visibleRange = map->MiniMapOrthographicSize - MarkVisibleOffset;
    iconY = SortLayer + map->WorldSpace->position().y + 1.0f;
    // A second Init (from RotateIcon) must not shrink them again.
    if (!scalesInMapUnits) {
        // An authored 20 becomes 0.0002 here.
        IconScale /= ScaleUnit;
        ArrowScale /= ScaleUnit;
        highLightScale /= ScaleUnit;
        scalesInMapUnits = true;
    }
    DrawIcon();
}

engine::GameObject* MarkForMiniMap::DrawSprite(const char* name,
                                               const std::shared_ptr<engine::Sprite>& sprite,
                                               const Vector3& eulerAngles, float scale,
                                               engine::Ptr<engine::SpriteRenderer>& renderer) {
    engine::GameObject* object = gameObject()->scene() != nullptr
                                     ? engine::GameObject::Create(name, *gameObject()->scene())
                                     : engine::GameObject::Create(name);
    const Vector3 at = transform()->position();
    object->transform()->SetParent(parent.get(), false);
    object->transform()->SetPosition({at.x, iconY, at.z});
    object->transform()->SetEulerAngles(eulerAngles);
    object->transform()->SetLocalScale(Vector3::one * scale);
    object->SetLayer(MMLayer);
    renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(Color);
    renderer->SetSortingOrder(1);
    if (highLight && miniMap && miniMap->m_HighLightPrefab) {
        engine::GameObject* light =
            engine::World::Current().Instantiate(*miniMap->m_HighLightPrefab, object->transform());
        light->transform()->SetLocalScale(Vector3::one * highLightScale);
        // The ring pulses in the icon's colour.
        if (auto* ring = light->GetComponent<CircleHighlight>()) {
            ring->m_ControlSpriteRender = renderer;
        }
    }
    return object;
}

void MarkForMiniMap::DrawIcon() {
    if (drawedIcon || !parent) {
        return;
    }
    drawedIcon = DrawSprite("MapIcon", IconImage, {90, 0, 0}, IconScale, iconRenderer);
    drawing = true;
}

// The arrow image is read here, so one given later by Setup takes effect at the next enable.
void MarkForMiniMap::OnEnable() {
    ShowIcon();
    arrowRoutine = static_cast<bool>(ArrowImage);
}

void MarkForMiniMap::OnDisable() {
    HideIcon();
    arrowRoutine = false;
}

void MarkForMiniMap::ShowIcon() {
    drawing = true;
    SetAlpha(iconRenderer.get(), Color, 1.0f);
    SetAlpha(arrowRenderer.get(), Color, 1.0f);
}

void MarkForMiniMap::HideIcon() {
    drawing = false;
    SetAlpha(iconRenderer.get(), Color, 0.0f);
    SetAlpha(arrowRenderer.get(), Color, 0.0f);
}

void MarkForMiniMap::Update() {
    if (!drawing || !drawedIcon) {
        return;
    }
    const Vector3 at = transform()->position();
    drawedIcon->transform()->SetPosition({at.x, iconY, at.z});
    float scale = IconScale;
    // On the full map icons grow with the zoom: at size 550 and reduction 8, 550 / 8 / 100000 adds
    // 0.0006875 to 0.0002. A reduction of 0 turns this off and avoids dividing by zero.
    if (miniMap && miniMap->IsFullScreen && miniMap->MiniMapCamera && ScaleCounterReduction != 0) {
        scale += miniMap->MiniMapCamera->orthographicSize() /
                 static_cast<float>(ScaleCounterReduction) / ScaleUnit;
    }
    drawedIcon->transform()->SetLocalScale(Vector3::one * scale);
}

void MarkForMiniMap::LateUpdate() {
    if (arrowRoutine) {
        UpdateArrow();
    }
}

void MarkForMiniMap::UpdateArrow() {
    if (!drawing || !miniMap || !parent) {
        return;
    }
    // Before the player's set-up the map follows nothing: no arrow then.
    if (!miniMap->Target) {
        if (arrowRenderer) {
            arrowRenderer->SetEnabled(false);
        }
        return;
    }
    const Vector3 targetAt = miniMap->Target->transform()->position();
    const Vector3 t(targetAt.x, iconY, targetAt.z);
    const Vector3 owner = transform()->position();
    const Vector3 m(owner.x, iconY, owner.z);
    const float distance = Vector3::Distance(m, t);
    // Without FullMapArrow the arrow shows only in a band: with a range of 200 and a view of 107,
    // an owner 150 away gets one and an owner 250 away does not.
    const bool wanted = distance > visibleRange && !miniMap->IsFullScreen &&
                        (FullMapArrow || distance < NotFullMapVisibleRange);
    if (!wanted) {
        if (arrowRenderer) {
            arrowRenderer->SetEnabled(false);
        }
        if (iconRenderer) {
            iconRenderer->SetEnabled(true);
        }
        return;
    }
    if (!drawedArrow) {
        drawedArrow = DrawSprite("ArrowIcon", ArrowImage, {-90, 0, 0}, ArrowScale, arrowRenderer);
    }
    // Both points share iconY, so the direction is level. An owner 300 along +x from the target
    // gives (1, 0, 0): the arrow sits 107 along +x with a yaw of atan2(1, 0) = 90 degrees.
    const Vector3 direction = (m - t).normalized();
    drawedArrow->transform()->SetPosition(t + direction * visibleRange);
    const float yaw = RotateArrow ? std::atan2(direction.x, direction.z) * 57.29578f : 0.0f;
    drawedArrow->transform()->SetEulerAngles({90, yaw, 0});
    arrowRenderer->SetEnabled(true);
    if (iconRenderer) {
        iconRenderer->SetEnabled(false);
    }
}

// MiniMap::ChangeMapSize calls this before it activates the player's mark, whose Awake may not
// have run, so the icon may have to be drawn here first. Only the yaw is used.
void MarkForMiniMap::RotateIcon(const Vector3& eulerRotation) {
    if (!drawedIcon) {
        Init();
    }
    if (drawedIcon) {
        drawedIcon->transform()->SetLocalEulerAngles({0, 180, eulerRotation.y});
    }
}

// Before the icon exists the raw scales wait for Init to convert them. On a drawn mark the new
// IconScale shows at the next Update, while the images reach only sprites drawn later.
void MarkForMiniMap::Setup(const MarkMiniMapConfig& config) {
    IconImage = config.icon;
    ArrowImage = config.arrowIcon;
    RotateArrow = config.rotateArrow;
    FullMapArrow = config.fullMapArrow;
    NotFullMapVisibleRange = config.notFullMapVisibleRange;
    Color = config.iconColor;
    IconScale = config.iconScale;
    ArrowScale = config.arrowScale;
    SortLayer = config.sortLayer;
    highLight = config.highLight;
    highLightScale = config.highLightScale;
    ScaleCounterReduction = config.scaleCounterReduction;
    scalesInMapUnits = false;
    // A mark already drawn takes the new scales in map units at once.
    if (drawedIcon) {
        IconScale /= ScaleUnit;
        ArrowScale /= ScaleUnit;
        highLightScale /= ScaleUnit;
        scalesInMapUnits = true;
    }
}

// The sprites hang under the map, so destroying the owner alone would leave them there.
void MarkForMiniMap::OnDestroy() {
    if (drawedIcon) {
        engine::Object::Destroy(drawedIcon.get());
    }
    if (drawedArrow) {
        engine::Object::Destroy(drawedArrow.get());
    }
}

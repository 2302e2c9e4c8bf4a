/*
 * Moves one transform and one camera for two map modes and turns presses on the map into marks and
 * routes. On the small map Update centres on the target each frame; on the full map it pans and
 * zooms within the city's border instead. ChangeMapSize switches between them, and the marks read
 * the same flag to hide arrows and enlarge icons. Presses and taps go through CastDown, a ray
 * straight down onto the map. Update does nothing until a target is set.
 */
#include "game/city/MiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/city/GPSManager.h"
#include "game/city/MarkButton.h"
#include "game/city/MarkForMiniMap.h"
#include "game/city/TrafficManager.h"

#include <algorithm>

using engine::Vector3;

namespace {

float VirtualAxis(const char* name) {
    const auto axis = engine::CrossPlatformInputManager::VirtualAxisReference(name);
    return axis ? axis->GetValue() : 0.0f;
}

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

MiniMap* MiniMap::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<MiniMap>();
    }
    return instance.get();
}

int MiniMap::MiniMapLayer() {
    return engine::LayerMask::NameToLayer(MiniMapLayerName);
}

void MiniMap::Awake() {
    if (!instance) {
        instance = this;
    }
    if (MiniMapCamera) {
        MiniMapCamera->SetOrthographicSize(MiniMapOrthographicSize);
    }
    if (PlayerMark) {
        PlayerMark->SetActive(false);
    }
    if (WorldSpace) {
        CreateMapPlane();
    }
}

void MiniMap::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void MiniMap::CreateMapPlane() {
    engine::GameObject* plane = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Plane);
    plane->SetName("MapPlane");
    plane->transform()->SetEulerAngles({0, 180, 0});
    plane->transform()->SetPosition(WorldSpace->localPosition());
    const engine::Rect size = WorldSpace->rect();
    // The scale takes the plane primitive as 10 units wide: a 3000 wide rectangle gives 300.
    plane->transform()->SetLocalScale({size.width / 10.0f, 1.0f, size.height / 10.0f});
    // An unnamed layer gives -1, which is no valid layer, so layer 0 is used.
    plane->SetLayer(std::max(0, MiniMapLayer()));
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    material->SetMainTexture(MapTexture);
    material->SetColor(tintColor);
    material->SetColor(ShaderSpecularColorPropertyName, specularColor);
    material->SetColor(ShaderEmissionPropertyName, emessiveColor);
    if (auto* renderer = plane->GetComponent<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(material);
    }
    mapPlane = plane;
}

void MiniMap::Update() {
    if (!Target) {
        return;
    }
    // The first object followed is the player's.
    if (!firstTarget) {
        firstTarget = Target;
    }
    if (!IsFullScreen) {
        const Vector3 at = Target->transform()->position();
        transform()->SetPosition({at.x, 0.0f, at.z});
        // Only the icons turn here, not the map. Yaw runs clockwise seen from above and interface
        // rotation about z runs counter-clockwise, hence the minus: a yaw of 90 becomes -90.
        if (PlayerIcon) {
            PlayerIcon->SetLocalEulerAngles({0, 0, -Target->transform()->eulerAngles().y});
        }
        if (VisibleAreaImage && GameCamera) {
            VisibleAreaImage->SetLocalEulerAngles(
                {0, 0, -GameCamera->transform()->eulerAngles().y});
        }
        return;
    }
    PanAndZoom();
}

void MiniMap::PanAndZoom() {
    if (!MiniMapCamera || !WorldSpace) {
        return;
    }
    // Steps grow with the view size, so a scroll covers the same share of the view at any zoom: an
    // axis of 0.01 moves 11 at size 550 and 5 at 250.
    const float size = MiniMapCamera->orthographicSize();
    const float zoom = VirtualAxis(ZoomAxis) * ZoomSpeed;
    // Per frame, as the map was tuned.
    const Vector3 step =
        Vector3(-VirtualAxis(HorizontalScrollAxis), 0, -VirtualAxis(VerticalScrollAxis)) *
        ScrollSpeed * size;
    // The view's half-size plus its distance from the centre must stay within this limit. For a
    // width of 4000 it is 3000, so at size 550 the map may stand up to 2450 from the centre.
    const float limit = WorldSpace->rect().width / 2.0f + AdditionalBorderSize;
    const float newSize = std::clamp(size + zoom, MinOrthographicSize, limit);
    const Vector3 centre = Flat(WorldSpace->position());
    Vector3 position = Flat(transform()->position());
    const Vector3 moved = position + step;
    // A step past the border is dropped whole. When zooming out there, the map slides toward the
    // centre by as much as the size grew: from 550 to 560 the allowed distance shrinks from 2450
    // to 2440, and the position moves by the same 10.
    if (Vector3::Distance(moved, centre) > limit - newSize) {
        if (zoom > 0.0f && newSize < limit) {
            position = Vector3::MoveTowards(position, centre, zoom);
        }
    } else {
        position = moved;
    }
    transform()->SetPosition(position);
    MiniMapCamera->SetOrthographicSize(newSize);
}

// The position is not touched: the full map opens where the small one stood, and after closing the
// next Update returns to the target.
void MiniMap::ChangeMapSize(bool fullScreen) {
    IsFullScreen = fullScreen;
    if (MiniMapCamera) {
        MiniMapCamera->SetOrthographicSize(fullScreen ? FullMapOrthographicSize
                                                      : MiniMapOrthographicSize);
    }
    if (PlayerMark) {
        if (fullScreen && Target) {
            const Vector3 at = Target->transform()->position();
            const Vector3 mark = PlayerMark->transform()->position();
            PlayerMark->transform()->SetPosition({at.x, mark.y, at.z});
            if (auto* icon = PlayerMark->GetComponent<MarkForMiniMap>()) {
                icon->RotateIcon(Target->transform()->eulerAngles());
            }
        }
        PlayerMark->SetActive(fullScreen);
    }
}

void MiniMap::SetTarget(engine::GameObject* newTarget) {
    Target = newTarget;
}

void MiniMap::ResetTarget() {
    Target = firstTarget;
}

Vector3 MiniMap::FindClosestTrafficPoint(const Vector3& location) const {
    const TrafficManager* traffic = TrafficManager::InstanceOrNull();
    if (traffic == nullptr) {
        return location;
    }
    const RoadMapPoint* road = traffic->FindClosestRoadPointFullSearch(location);
    const RoadMapPoint* sidewalk = traffic->FindClosestPedestrianPointFullSearch(location);
    if (road != nullptr && sidewalk != nullptr) {
        return Vector3::Distance(location, road->Point) <
                       Vector3::Distance(location, sidewalk->Point)
                   ? road->Point
                   : sidewalk->Point;
    }
    if (road != nullptr) {
        return road->Point;
    }
    return sidewalk != nullptr ? sidewalk->Point : location;
}

// The ray meets only the layers the map camera draws, down to its far plane. A hit can still leave
// the object null, and on a miss the outputs are untouched.
bool MiniMap::CastDown(const Vector3& from, Vector3& hitPoint,
                       engine::GameObject** hitObject) const {
    if (!MiniMapCamera) {
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, Vector3::down, hit, MiniMapCamera->farClipPlane(),
                                  MiniMapCamera->cullingMask())) {
        return false;
    }
    hitPoint = hit.point;
    if (hitObject != nullptr) {
        *hitObject = hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
    }
    return true;
}

void MiniMap::LocateUserMark(const Vector3& pointerPosition) {
    if (!MiniMapCamera) {
        return;
    }
    const Vector3 point =
        FindClosestTrafficPoint(MiniMapCamera->transform()->position() + pointerPosition);
    Vector3 hit;
    if (!CastDown(point, hit, nullptr)) {
        return;
    }
    // Instance logs when there is no manager, so Exists is asked first.
    Game::GPS::GPSManager* gps =
        Game::GPS::GPSManager::Exists() ? Game::GPS::GPSManager::Instance() : nullptr;
    // Measured from the snapped point, not from the press itself: 50 away gives 2500 and removes
    // the mark, 70 away gives 4900 and moves it.
    if (UserMark && UserMark->activeSelf() &&
        (UserMark->transform()->position() - hit).sqrMagnitude() < UserMarkRemoveSqrDistance) {
        UserMark->SetActive(false);
        if (gps != nullptr) {
            gps->DeleteUserMarkPoint();
        }
        return;
    }
    if (UserMark) {
        UserMark->transform()->SetPosition(hit);
        UserMark->SetActive(true);
    }
    if (gps != nullptr) {
        gps->SetUserMarkPointPosition(hit);
    }
}

// Unlike a long press, the offset is not snapped to a road, so the ray tests exactly what lies
// under the tap.
void MiniMap::MarkOnClick(const Vector3& pointerPosition) {
    if (!MiniMapCamera) {
        return;
    }
    Vector3 hit;
    engine::GameObject* object = nullptr;
    if (!CastDown(MiniMapCamera->transform()->position() + pointerPosition, hit, &object) ||
        object == nullptr) {
        return;
    }
    if (auto* button = object->GetComponent<MarkButton>()) {
        button->OnMarkClick();
    }
}

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Texture;
class Transform;
} // namespace engine

// The HUD's round mini-map and the full map: an orthographic camera over a plane that shows
// the city's picture, following the player (or the vehicle driven) on the small map, panned
// and zoomed on the full one, where a long press sets the user's route goal.
class MiniMap : public engine::Component {
public:
    static constexpr const char* MiniMapLayerName = "MiniMap";
    static constexpr float AdditionalBorderSize = 1000.0f;
    static constexpr const char* ShaderSpecularColorPropertyName = "_SpecColor";
    static constexpr const char* ShaderEmissionPropertyName = "_Emission";
    static constexpr const char* HorizontalScrollAxis = "Horizontal_Map";
    static constexpr const char* VerticalScrollAxis = "Vertical_Map";
    static constexpr const char* ZoomAxis = "MapZoom";
    // Within this squared distance of the shown user mark a new mark removes it instead.
    static constexpr float UserMarkRemoveSqrDistance = 4096.0f;

    // The stored map; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static MiniMap* Instance();
    // The number of the "MiniMap" layer (-1 when it is not named).
    [[nodiscard]] static int MiniMapLayer();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeMapSize(bool fullScreen);
    void SetTarget(engine::GameObject* newTarget);
    // Back to the player's object.
    void ResetTarget();
    // A long press at that offset from the map camera: the user mark (and the user route) on
    // the nearest road or sidewalk point, or off again when the press is within 64 m of it.
    void LocateUserMark(const engine::Vector3& pointerPosition);
    // A tap at that offset: the clickable mark under it, if any, is told.
    void MarkOnClick(const engine::Vector3& pointerPosition);
    // The nearer of the nearest car and sidewalk points, or the location itself.
    [[nodiscard]] engine::Vector3 FindClosestTrafficPoint(const engine::Vector3& location) const;
    [[nodiscard]] engine::GameObject* MapPlane() const { return mapPlane.get(); }

    engine::Ptr<engine::GameObject> Target;
    engine::Ptr<engine::GameObject> firstTarget;
    engine::Ptr<engine::GameObject> GameCamera;
    engine::Ptr<engine::Camera> MiniMapCamera;
    // The pictured city in world units; parent of the drawn marks.
    engine::Ptr<engine::RectTransform> WorldSpace;
    engine::Ptr<engine::RectTransform> PlayerIcon;
    engine::Ptr<engine::RectTransform> VisibleAreaImage;
    float MiniMapOrthographicSize = 120.0f;
    float FullMapOrthographicSize = 550.0f;
    float ScrollSpeed = 2.0f;
    float ZoomSpeed = 10.0f;
    float MinOrthographicSize = 250.0f;
    // Used by the map authoring only.
    float MaxOrthographicSize = 0.0f;
    engine::Ptr<engine::GameObject> m_HighLightPrefab;
    engine::Ptr<engine::GameObject> UserMark;
    engine::Ptr<engine::GameObject> PlayerMark;
    std::shared_ptr<engine::Texture> MapTexture;
    engine::Color tintColor = engine::Color(1, 1, 1, 0.9f);
    engine::Color specularColor = engine::Color(1, 1, 1, 0.9f);
    engine::Color emessiveColor = engine::Color(0, 0, 0, 0.9f);
    bool IsFullScreen = false;

private:
    void CreateMapPlane();
    void PanAndZoom();
    [[nodiscard]] bool CastDown(const engine::Vector3& from, engine::Vector3& hitPoint,
                                engine::GameObject** hitObject) const;

    engine::Ptr<engine::GameObject> mapPlane;
    static inline engine::Ptr<MiniMap> instance;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
class Transform;
} // namespace engine

class MarkMiniMapConfig;
class MiniMap;

// Puts its object on the map: a sprite above the owner on the map layer and, while the owner
// is outside the small map's round view, an arrow at the view's edge pointing toward it.
class MarkForMiniMap : public engine::Component {
public:
    static constexpr int MMLayer = 21;
    static constexpr float MarkVisibleOffset = 13.0f;
    // Scales are authored in hundred-thousandths.
    static constexpr float ScaleUnit = 100000.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Finds the map and draws the icon; the scales are turned into map units once.
    void Init();
    virtual void DrawIcon();
    virtual void MarckOnClick() {}
    void ShowIcon();
    void HideIcon();
    void RotateIcon(const engine::Vector3& eulerRotation);
    void Setup(const MarkMiniMapConfig& config);

    [[nodiscard]] engine::GameObject* DrawedIcon() const { return drawedIcon.get(); }
    [[nodiscard]] engine::GameObject* DrawedArrow() const { return drawedArrow.get(); }
    [[nodiscard]] engine::SpriteRenderer* IconRenderer() const { return iconRenderer.get(); }
    [[nodiscard]] engine::SpriteRenderer* ArrowRenderer() const { return arrowRenderer.get(); }
    [[nodiscard]] bool Drawing() const { return drawing; }
    [[nodiscard]] float VisibleRange() const { return visibleRange; }

    std::shared_ptr<engine::Sprite> IconImage;
    std::shared_ptr<engine::Sprite> ArrowImage;
    bool RotateArrow = true;
    bool FullMapArrow = true;
    float NotFullMapVisibleRange = 0.0f;
    engine::Color Color = engine::Color::white;
    float IconScale = 20.0f;
    float ArrowScale = 90.0f;
    float SortLayer = 0.0f;
    bool highLight = false;
    float highLightScale = 1.0f;
    int ScaleCounterReduction = 8;

protected:
    // A sprite object on the map layer under the world rectangle.
    engine::GameObject* DrawSprite(const char* name, const std::shared_ptr<engine::Sprite>& sprite,
                                   const engine::Vector3& eulerAngles, float scale,
                                   engine::Ptr<engine::SpriteRenderer>& renderer);
    void UpdateArrow();

    engine::Ptr<engine::GameObject> drawedIcon;
    engine::Ptr<engine::GameObject> drawedArrow;
    engine::Ptr<engine::SpriteRenderer> iconRenderer;
    engine::Ptr<engine::SpriteRenderer> arrowRenderer;
    bool drawing = false;
    float iconY = 0.0f;
    engine::Ptr<engine::Transform> parent;
    float visibleRange = 0.0f;
    engine::Ptr<MiniMap> miniMap;
    bool scalesInMapUnits = false;
    bool arrowRoutine = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/shop/GameItem.h"
#include "game/shop/Loadout.h"

#include <optional>
#include <vector>

class DummyShopController;
class GameItemSkin;
class PrevewAnimationController;
class PreviewRotator;
class PreviewStuffHelper;

namespace engine {
class Camera;
class GameObject;
class Transform;
namespace ui {
class Image;
}
} // namespace engine

// The spots of the preview room by their position values.
struct CamPositionToTransform {
    PreviewCameraPositions CamPosition = PreviewCameraPositions::Сounter;
    engine::Ptr<engine::Transform> CamTransform;
};
struct DummyPositionToTransform {
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::None;
    engine::Ptr<engine::Transform> DummyTransform;
};
struct ItemPositionToTransform {
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    engine::Ptr<engine::Transform> ItemTransform;
};

// The preview room's director. For each shop selection the dummy of the player's robot moves
// to the item's spot, wears the player's clothes plus the item (on a loadout of its own, so
// the player's loadout is never touched), holds the weapon or stands by the object, and takes
// the item's pose; the room's camera glides to the item's framing while the shop's background
// fades in and out. Shown only while the shop is open.
class PreviewManager : public engine::Component {
public:
    static constexpr const char* NoTransformMessage =
        "Для выбранной позиции не задан соответствующий трансформ!";
    static constexpr const char* NoPreviewModelMessage =
        "Невозможно отобразить предмет, т.к не задана превью модель!";
    static constexpr float OpenCameraDepth = 2.0f;
    static constexpr float ClosedCameraDepth = -2.0f;
    // The glide ends within these.
    static constexpr float ArriveDistance = 0.01f;
    static constexpr float ArriveAngle = 1.0f;

    // The stored manager, else the first one found in the scene, inactive ones too (stored);
    // none while the room is still loading.
    [[nodiscard]] static PreviewManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // When the room is created: the dummy's parts, the player's default clothes and accessory
    // spots, the loadout, the shop's open and close callbacks and its background; the room
    // hidden.
    void Init();
    // The item of a shop entry; with showOrigin the dummy wears the loadout without it.
    void ShowItem(GameItem* item, bool showOrigin);
    // After a dummy swap: the new dummy's parts, clothes and spots.
    void DummyInit();
    void RefreshDummyInShop();
    void ResetRotators();
    void OnShopOpening();
    void OnShopClosed();
    // The dummy's loadout dressed as the player is, without weapons.
    void ResetPreviewLoadout();

    void MoveDummyTo(PreviewDummyPositions position, const engine::Vector3& offset);
    void MoveCameraTo(PreviewCameraPositions position, float addDistance, bool immediately);

    // The first spot of that value; none (logged) when the room has none.
    [[nodiscard]] engine::Transform* GetTransform(PreviewCameraPositions position) const;
    [[nodiscard]] engine::Transform* GetTransform(PreviewDummyPositions position) const;
    [[nodiscard]] engine::Transform* GetTransform(PreviewItemPositions position) const;

    [[nodiscard]] const std::optional<Game::Shop::Loadout>& Preview() const {
        return PreviewLoadout;
    }
    [[nodiscard]] engine::GameObject* CurrentPreviewObject() const {
        return currentPreviewObject.get();
    }
    [[nodiscard]] engine::Transform* CameraTarget() const { return cameraTargetTransform.get(); }
    [[nodiscard]] bool NeedToMove() const { return needToMove; }

    PreviewAnimType currentPreviewAnim = PreviewAnimType::None;
    engine::Ptr<engine::GameObject> ShopObject;
    engine::Ptr<engine::GameObject> PreviewDummy;
    engine::Ptr<DummyShopController> dummyShopController;
    engine::Ptr<engine::Camera> PreviewCamera;
    float CameraLerpMult = 5.0f;
    int FadeOutSpeedMultipler = 5;
    bool UseFadeOut = true;
    std::vector<CamPositionToTransform> CamPositionsToTransforms;
    std::vector<DummyPositionToTransform> DummyPositionsToTransforms;
    std::vector<ItemPositionToTransform> ItemPositionsToTransforms;
    engine::Ptr<PrevewAnimationController> animController;
    engine::Ptr<PreviewStuffHelper> previewHelper;
    engine::Ptr<PreviewRotator> rotator;

private:
    void DummyParts();
    void SetNewItem(GameItem& item);
    // Off the dummy goes whatever the player wears in the skin's slots, then the skin on.
    void PutOn(const GameItemSkin& skin);
    void DefaultPreview(const GameItem& item);
    void AnimateDummy(const GameItem& item);
    void CameraStep();
    void FadeStep();

    engine::Ptr<engine::GameObject> currentPreviewObject;
    engine::Ptr<engine::Transform> cameraTargetTransform;
    bool needToMove = false;
    std::optional<Game::Shop::Loadout> PreviewLoadout;
    bool faded = false;
    engine::Ptr<engine::ui::Image> background;
    float currentAddCameraDistance = 0.0f;

    static inline engine::Ptr<PreviewManager> instance;
};

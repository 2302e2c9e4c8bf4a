#include "content/scenes/Items.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopPanel.h"
#include "content/scenes/ShopRoom.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/PreviewStuffHelper.h"
#include "game/shop/ShopManager.h"
#include "game/store/DummyShopController.h"
#include "game/store/PrevewAnimationController.h"
#include "game/store/PreviewDragArea.h"
#include "game/store/PreviewManager.h"
#include "game/store/PreviewRotator.h"
#include "tests/content/GameplayFixture.h"

#include <cmath>
#include <string>

namespace {

using engine::GameObject;

class PreviewRoomContentTest : public testing_support::GameplayFixture {
protected:
    static GameObject* MainCamera() {
        auto* cameras = Game::Character::CameraManager::Instance();
        return cameras != nullptr && cameras->VelixCamera ? cameras->VelixCamera->gameObject()
                                                          : nullptr;
    }
};

// A player opens the pause menu's shop: the room below the city shows the robot's dummy with
// the first weapon in its hand, seen by the room's camera instead of the game's. Turning to the
// accessories puts the helmet on the dummy's head and the gun goes, then the mask; leaving
// hides the room again, and the player's own loadout, worn and saved, never changed.
TEST_F(PreviewRoomContentTest, TheShopsSelectionIsShownOnTheDummyAndNeverWornByThePlayer) {
    using namespace content::scenes;
    LoadGame();
    // The room loads beside the game at the shop's start-up, and stays hidden until opened.
    Step(3);
    const engine::Scene* room = engine::SceneManager::GetSceneByName(ShopRoomScene);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isLoaded());
    PreviewManager* preview = PreviewManager::Instance();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->ShopObject);
    EXPECT_FALSE(preview->ShopObject->activeSelf());
    const std::string savedLoadout =
        engine::PlayerPrefs::GetString(PlayerStoreProfile::loadoutSavingKey, "");
    const auto wornBefore = PlayerStoreProfile::CurrentLoadout().Skin;
    PlayerInfoManager::SetMoney(1000);

    Tap("UI/Canvas/Game/Main/PauseButton");
    Tap("UI/Canvas/Game/PausePanel/PauseMenu/ShopButton");
    ASSERT_TRUE(ShopManager::IsOpen());
    EXPECT_TRUE(preview->ShopObject->activeInHierarchy());
    EXPECT_EQ(preview->PreviewCamera->depth(), PreviewManager::OpenCameraDepth);
    ASSERT_NE(MainCamera(), nullptr);
    EXPECT_FALSE(MainCamera()->activeSelf());
    GameObject* dummy = preview->PreviewDummy.get();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->name(), RobotDummyName) << "the default robot's dummy";
    EXPECT_TRUE(dummy->activeInHierarchy());
    for (const auto& other : DummyShopController::Instance()->DummyPrefabs) {
        EXPECT_EQ(other->activeSelf(), other.get() == dummy) << other->name();
    }
    const auto* helper = dummy->GetComponent<PreviewStuffHelper>();
    ASSERT_NE(helper, nullptr);
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop->SelectedItem(), nullptr);
    ASSERT_EQ(shop->SelectedItem()->GameItem->Type, ItemsTypes::Weapon);
    GameObject* gun = preview->CurrentPreviewObject();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform()->parent(), helper->PreviewWeaponPlaceholder.get());

    const std::string shopPanel = ShopPanelObject;
    // The accessories open on their first entry, the helmet.
    Tap(shopPanel + "/Categories/" + AccessoriesCategory);
    ASSERT_EQ(shop->SelectedItem()->GameItem->ID, HelmetItemID);
    EXPECT_EQ(preview->CurrentPreviewObject(), nullptr);
    EXPECT_EQ(helper->PreviewWeaponPlaceholder->childCount(), 0) << "the gun is gone";
    EXPECT_EQ(helper->HatPlaceholder->childCount(), 1) << "the helmet on the dummy's head";
    const engine::Transform* playerHat =
        PlayerManager::Instance()->DefaultStuffHelper->HatPlaceholder.get();
    EXPECT_EQ(playerHat->childCount(), 0);
    // The mask takes the helmet's place; the same entry again shows the dummy without it.
    const std::string entries =
        shopPanel + "/Elements/" + AccessoriesCategory + "/Viewport/Content/";
    Tap(entries + "Mask");
    EXPECT_EQ(helper->HatPlaceholder->childCount(), 0);
    EXPECT_EQ(helper->MaskPlaceholder->childCount(), 1);
    Tap(entries + "Mask");
    EXPECT_EQ(helper->MaskPlaceholder->childCount(), 0) << "the player's own look";
    Tap(entries + "Mask");
    EXPECT_EQ(helper->MaskPlaceholder->childCount(), 1);
    // The camera glides to the head's framing and stops there.
    RunFor(3.0f);
    EXPECT_FALSE(preview->NeedToMove());
    const engine::Transform* head =
        GameObject::Find(std::string(ShopObjectName) + "/CameraFramings/WardrobeHead")->transform();
    EXPECT_EQ(preview->CameraTarget(), head);
    EXPECT_LT(engine::Vector3::Distance(preview->PreviewCamera->transform()->position(),
                                        head->position()),
              0.05f);

    // Back to the weapons before leaving: the first gun's pose again.
    Tap(shopPanel + "/Categories/" + WeaponsCategory);
    const int pose =
        static_cast<int>(shop->SelectedItem()->GameItem->PreviewVariables.PreviewAnimation);
    const auto* animator = dummy->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetInteger(PrevewAnimationController::AnimationStateName), pose);

    Tap(shopPanel + "/ExitShopButton");
    EXPECT_FALSE(ShopManager::IsOpen());
    EXPECT_FALSE(preview->ShopObject->activeSelf());
    EXPECT_EQ(preview->PreviewCamera->depth(), PreviewManager::ClosedCameraDepth);
    EXPECT_TRUE(MainCamera()->activeSelf());
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin, wornBefore);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerStoreProfile::loadoutSavingKey, ""),
              savedLoadout);

    // Opened again on the same gun: the pose, written only on change, is still the gun's.
    Tap("UI/Canvas/Game/PausePanel/PauseMenu/ShopButton");
    ASSERT_TRUE(ShopManager::IsOpen());
    EXPECT_NE(preview->CurrentPreviewObject(), nullptr);
    EXPECT_EQ(animator->GetInteger(PrevewAnimationController::AnimationStateName), pose);
    Tap(shopPanel + "/ExitShopButton");
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// A finger dragged sideways across the shop, away from its controls, spins the dummy fast;
// once it lifts, the spin falls back to the idle one within 100 frames. The game's stick keeps
// its axis all along.
TEST_F(PreviewRoomContentTest, ADragAcrossTheShopSpinsTheDummy) {
    LoadGame();
    Step(3);
    Tap("UI/Canvas/Game/Main/PauseButton");
    Tap("UI/Canvas/Game/PausePanel/PauseMenu/ShopButton");
    ASSERT_TRUE(ShopManager::IsOpen());
    auto* rotator = engine::FindObjectOfType<PreviewRotator>();
    ASSERT_NE(rotator, nullptr);
    ASSERT_FALSE(rotator->RotatableTransforms.empty());
    const engine::Transform* spun = rotator->RotatableTransforms.front().get();
    GameObject* drag =
        GameObject::Find(std::string(content::scenes::ShopPanelObject) + "/PreviewDrag");
    ASSERT_NE(drag, nullptr);
    const auto* area = drag->GetComponent<PreviewDragArea>();
    const auto stick = engine::CrossPlatformInputManager::VirtualAxisReference("Horizontal");
    ASSERT_NE(stick, nullptr) << "the game's stick holds the axis under the shop";

    const engine::Vector2 start(400.0f, 300.0f);
    engine::InputFeed::TouchBegan(4, start);
    Step();
    ASSERT_TRUE(area->dragging()) << "no control takes a touch there";
    const engine::Quaternion before = spun->rotation();
    for (int i = 1; i <= 5; ++i) {
        engine::InputFeed::TouchMoved(4,
                                      start + engine::Vector2(8.0f * static_cast<float>(i), 0.0f));
        Step();
    }
    EXPECT_GT(std::abs(rotator->rotationSpeed), 1.0f);
    EXPECT_GT(engine::Quaternion::Angle(before, spun->rotation()), 5.0f);
    engine::InputFeed::TouchEnded(4);
    Step(101);
    EXPECT_FALSE(area->dragging());
    EXPECT_FLOAT_EQ(rotator->rotationSpeed, rotator->normalRotationSpeed);
    EXPECT_EQ(engine::CrossPlatformInputManager::VirtualAxisReference("Horizontal"), stick);
    EXPECT_EQ(stick->GetValue(), 0.0f);
    Tap(std::string(content::scenes::ShopPanelObject) + "/ExitShopButton");
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

/*
 * Tests for the shop's preview room, where a dummy tries on items before they are bought. The
 * fixture builds a scene in a fixed order: managers and player first, then the test's items, then
 * ItemsManager::Init, and last Ready, which builds the room from what the player wears. Most tests
 * then pass an item to PreviewManager::ShowItem and read the dummy's loadout, the object in its
 * hand or on the counter, the camera's move and the log. Others drive the rotator through a
 * virtual input axis, switch dummies, open and close the shop, or work the weapon counter.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/camera/CameraManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/GameItemAccessory.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemClothes.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/PreviewIKHandler.h"
#include "game/shop/PreviewStuffHelper.h"
#include "game/shop/ShopManager.h"
#include "game/store/AmmoShop.h"
#include "game/store/DummyShopController.h"
#include "game/store/PrevewAnimationController.h"
#include "game/store/PreviewDragArea.h"
#include "game/store/PreviewManager.h"
#include "game/store/PreviewRotator.h"
#include "game/store/StoreItemHooks.h"
#include "game/store/StuffManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Cam = PreviewCameraPositions;
using Spot = PreviewDummyPositions;

// The smallest controller the dummies need: one looping state, so no transition can disturb a
// test, and the AnimationType parameter that the pose is written to. ikPass must stay true,
// because the hand goals are recorded in that pass.
constexpr const char* PoseController = R"({
  "name": "Pose",
  "parameters": [ {"name": "AnimationType", "type": "Int"} ],
  "clips": [ {"name": "Still", "length": 1.0, "loop": true} ],
  "layers": [ {"name": "Base Layer", "ikPass": true,
               "stateMachine": {"defaultState": "Still",
                                "states": [ {"name": "Still", "motion": "Still"} ]}} ]
})";

// A shop with its background, the registry, the player's body and managers, the main camera,
// and a preview room of two framing corners and a counter, with two dummies.
class PreviewRoomTest : public testing_support::SceneFixture {
protected:
    // Builds what must exist before any item is made; the room itself waits for Ready. Stored
    // preferences and the loadout are cleared first, so the player starts with nothing on.
    PreviewRoomTest() {
        engine::PlayerPrefs::Reset();
        PlayerStoreProfile::ClearLoadout();
        StoreItemHooks::Install();
        {
            engine::World::ConstructionScope scope(world());
            registry = Create("ItemsManager");
            items = registry->AddComponent<ItemsManager>();
            shop = Create("Shop")->AddComponent<ShopManager>();
            shop->Links.Background = Create("Background")->AddComponent<engine::ui::Image>();
            players = Create("Players")->AddComponent<PlayerManager>();
            stuff = Create("StuffManager")->AddComponent<StuffManager>();
            GameObject* rig = Create("CameraRig");
            mainCamera = Child(*rig, "MainCamera", Vector3::zero);
            mainCamera->AddComponent<engine::Camera>();
            auto* cameras = rig->AddComponent<Game::Character::CameraManager>();
            cameras->VelixCamera = mainCamera->GetComponent<engine::Camera>();
            cameras->CameraTarget = rig->transform();
        }
        // This is the player's own body, separate from the DummyRobot in the preview room. Tests
        // compare the two to show that a preview changes only the dummy.
        players->DefaultStuffHelper = Body(*Create("Robot"));
        // The body is only the model's record: kept asleep.
        GameObject* model = Create("PlayerModel");
        model->SetActive(false);
        player = model->AddComponent<Game::Character::CharacterController::Player>();
        players->Player = player;
        // The name matters: the shop picks the room's dummy whose name equals this object's, here
        // the first of the two.
        player->DummyInShop = Child(*model, "DummyRobot", Vector3::zero);
    }
    // Undoes what lives outside the scene: the registered axis, the installed item hooks, the
    // loadout and the preferences. The axis exists only if the test called Drag, hence the check.
    ~PreviewRoomTest() override {
        if (axis) {
            axis->Remove();
        }
        ItemHooks::Install(nullptr);
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    // The parent is set before the position, so the offset counts in the parent's space.
    GameObject* Child(GameObject& parent, const std::string& name, const Vector3& at) {
        GameObject* child = Create(name);
        child->transform()->SetParent(parent.transform(), false);
        child->transform()->SetLocalPosition(at);
        return child;
    }
    // Gives a body the placeholders and the renderer that clothes and accessories are put on. The
    // player's body uses the default StuffHelper, while the dummies ask for PreviewStuffHelper,
    // which also has a place for a weapon.
    template <class Helper = StuffHelper> Helper* Body(GameObject& body) {
        auto* helper = body.AddComponent<Helper>();
        helper->HatPlaceholder = Child(body, "HatPlaceholder", {0, 1.8f, 0})->transform();
        helper->GlassPlaceholder = Child(body, "GlassPlaceholder", {0, 1.6f, 0.1f})->transform();
        helper->SlotRenderers.BodyRenderer =
            Child(body, "BodyRenderer", Vector3::zero)->AddComponent<engine::SkinnedMeshRenderer>();
        return helper;
    }
    // Builds a complete dummy on the given spot. The animator gets its controller before the pose
    // component is added, since that component reads its starting pose from the animator.
    GameObject* Dummy(GameObject& spot, const char* name) {
        GameObject* dummy = Child(spot, name, Vector3::zero);
        auto* animator = dummy->AddComponent<engine::Animator>();
        // Hidden between visits, it keeps the pose last written.
        animator->SetKeepAnimatorControllerStateOnDisable(true);
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(PoseController));
        auto* helper = Body<PreviewStuffHelper>(*dummy);
        helper->PreviewWeaponPlaceholder = Child(*dummy, "Hand", {0.3f, 1.0f, 0})->transform();
        dummy->AddComponent<PrevewAnimationController>();
        auto* ik = dummy->AddComponent<PreviewIKHandler>();
        ik->leftIKHandTarget = Child(*dummy, "LeftHandTarget", {-0.2f, 1.3f, 0.4f})->transform();
        ik->leftIKHandHint = Child(*dummy, "LeftHandHint", {-0.4f, 1.2f, 0.1f})->transform();
        return dummy;
    }
    // Makes a point for the camera to travel to. Each framing lies on the positive z side of its
    // spot and is turned half round, with a tilt of 10 degrees.
    Transform* Framing(GameObject& room, const char* name, const Vector3& at) {
        GameObject* framing = Child(room, name, at);
        framing->transform()->SetLocalRotation(Quaternion::Euler(10.0f, 180.0f, 0.0f));
        return framing->transform();
    }
    // Built once the registry's items are in: the room wakes, takes the player's clothes and
    // hides itself.
    void BuildRoom() {
        engine::World::ConstructionScope scope(world());
        room = Create("ShopObject");
        // Far below the rest of the scene. Everything in the room is placed relative to it, so
        // tests that compare positions must use world positions on both sides or local ones on
        // both sides.
        room->transform()->SetPosition({0.0f, -1000.0f, 0.0f});
        weaponryFraming = Framing(*room, "WeaponryFraming", {0.0f, 1.3f, 2.6f});
        wardrobeFraming = Framing(*room, "WardrobeFraming", {-5.0f, 1.2f, 3.5f});
        counterFraming = Framing(*room, "CounterFraming", {5.0f, 1.6f, 2.5f});
        // The camera starts exactly on the weaponry framing, so a first move to the wardrobe has a
        // distance to cover while one to the weaponry has none.
        GameObject* cameraObject = Child(*room, "PreviewCamera", weaponryFraming->localPosition());
        cameraObject->transform()->SetLocalRotation(weaponryFraming->localRotation());
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetDepth(PreviewManager::ClosedCameraDepth);
        weaponry = Child(*room, "Weaponry", Vector3::zero);
        wardrobe = Child(*room, "Wardrobe", {-5.0f, 0.0f, 0.0f});
        // Turned by 30 degrees so that the spot's start rotation is not the identity; a reset to
        // zero could then be told from a return to the start.
        wardrobe->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
        counter = Child(*room, "Counter", {5.0f, 1.0f, 0.0f});
        robot = Dummy(*weaponry, "DummyRobot");
        other = Dummy(*weaponry, "DummyAlternative");

        // The director stands outside the room on purpose. The room is deactivated while the shop
        // is closed, and many tests step frames in that state and still expect the camera to move
        // and the spots to turn.
        GameObject* director = Create("PreviewManager");
        preview = director->AddComponent<PreviewManager>();
        preview->ShopObject = room;
        preview->PreviewCamera = camera;
        preview->PreviewDummy = robot;
        // Garage is left out of the camera and dummy maps, and the test for a missing spot depends
        // on that. Adding it here would make that test fail.
        preview->CamPositionsToTransforms = {{Cam::Weaponry, weaponryFraming},
                                             {Cam::Wardrobe, wardrobeFraming},
                                             {Cam::Сounter, counterFraming}};
        preview->DummyPositionsToTransforms = {{Spot::Weaponry, weaponry->transform()},
                                               {Spot::Wardrobe, wardrobe->transform()}};
        preview->ItemPositionsToTransforms = {
            {PreviewItemPositions::Сounter, counter->transform()}};
        rotator = director->AddComponent<PreviewRotator>();
        // Only the two spots a dummy can stand on turn; the counter is not in the list.
        rotator->RotatableTransforms = {weaponry->transform(), wardrobe->transform()};
        dummies = director->AddComponent<DummyShopController>();
        dummies->DummyPrefabs = {robot, other};
    }
    // The registry assembled, the room built and a frame run.
    void Ready() {
        shop->Init();
        BuildRoom();
        Step();
    }

    // Makes an item under the registry with the class and the kind given separately, which lets a
    // test pair them wrongly. Tests create all their items before calling items->Init().
    template <class T> T* Item(int id, ItemsTypes type, Spot spot, Cam framing) {
        GameObject* object = Create("Item" + std::to_string(id));
        object->transform()->SetParent(registry->transform(), false);
        auto* item = object->AddComponent<T>();
        item->ID = id;
        item->Type = type;
        item->PreviewVariables.DummyPosition = spot;
        item->PreviewVariables.CameraPosition = framing;
        return item;
    }
    // The slots decide which of the dummy's places the accessory fills or clears; the template is
    // the model hung there.
    GameItemAccessory* Accessory(int id, std::vector<SkinSlot> slots) {
        auto* item =
            Item<GameItemAccessory>(id, ItemsTypes::Accessory, Spot::Wardrobe, Cam::Wardrobe);
        item->OccupiedSlots = std::move(slots);
        item->ModelPrefab = world().CreateTemplate("Model" + std::to_string(id));
        return item;
    }
    // Each gun gets a template named after its ID and the same framing, so guns from here differ
    // in nothing the camera reacts to unless a test changes it.
    GameItemWeapon* Gun(int id) {
        auto* gun = Item<GameItemWeapon>(id, ItemsTypes::Weapon, Spot::Weaponry, Cam::Weaponry);
        gun->PreviewVariables.PreviewModel = world().CreateTemplate("Gun" + std::to_string(id));
        gun->PreviewVariables.PreviewAnimation = PreviewAnimType::Rifle;
        return gun;
    }
    // Clothing that fills the Body slot. The mesh is empty but not null, so there is a mesh to put
    // on the renderer.
    GameItemClothes* Garment(int id) {
        auto* garment =
            Item<GameItemClothes>(id, ItemsTypes::Clothes, Spot::Wardrobe, Cam::Wardrobe);
        garment->OccupiedSlots = {SkinSlot::Body};
        garment->SkinMesh = std::make_shared<engine::Mesh>();
        return garment;
    }
    // Needs the room to be built, since the optional loadout is dereferenced without a check. A
    // misspelled key throws from at() instead of reading as zero.
    [[nodiscard]] int Previewed(const char* key) const { return preview->Preview()->Skin.at(key); }
    [[nodiscard]] float Alpha() const { return shop->Links.Background->color().a; }
    // Sets the drag axis that the rotator reads. The first call registers the axis under
    // DragAxisName, and the value then holds over later frames until the next call, so a test ends
    // a drag with Drag(0).
    void Drag(float value) {
        if (!axis) {
            axis = std::make_shared<engine::CrossPlatformInputManager::VirtualAxis>(
                PreviewRotator::DragAxisName);
            engine::CrossPlatformInputManager::RegisterVirtualAxis(axis);
        }
        axis->Update(value);
    }

    GameObject* registry = nullptr;
    ItemsManager* items = nullptr;
    ShopManager* shop = nullptr;
    PlayerManager* players = nullptr;
    StuffManager* stuff = nullptr;
    GameObject* mainCamera = nullptr;
    Game::Character::CharacterController::Player* player = nullptr;
    // This pointer and those below it down to dummies are filled by BuildRoom and stay null in
    // tests that never call Ready.
    GameObject* room = nullptr;
    Transform* weaponryFraming = nullptr;
    Transform* wardrobeFraming = nullptr;
    Transform* counterFraming = nullptr;
    engine::Camera* camera = nullptr;
    GameObject* weaponry = nullptr;
    GameObject* wardrobe = nullptr;
    GameObject* counter = nullptr;
    GameObject* robot = nullptr;
    GameObject* other = nullptr;
    PreviewManager* preview = nullptr;
    PreviewRotator* rotator = nullptr;
    DummyShopController* dummies = nullptr;
    // Empty until the first Drag; kept so that later calls update the same axis and the destructor
    // can remove it.
    std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis> axis;
};

TEST_F(PreviewRoomTest, TheDummysLoadoutCopiesTheWornSkinsAndHoldsSixEmptyWeaponKeys) {
    GameItemAccessory* glasses = Accessory(702, {SkinSlot::Glass});
    items->Init();
    // Equipped before Ready, so the glasses are already worn when the room takes its copy.
    stuff->EquipItem(glasses, false);
    Ready();
    ASSERT_TRUE(preview->Preview().has_value());
    const Game::Shop::Loadout& dummy = *preview->Preview();
    EXPECT_EQ(dummy.Skin.size(), 23u);
    EXPECT_EQ(dummy.Skin.at("GlassID"), 702);
    EXPECT_EQ(dummy.Weapons.size(), 6u);
    // Zero stands for an empty slot. The keys must be present all the same, because at() would
    // throw for a missing one.
    for (const char* key : {"MeleeWeaponID", "AdditionalWeaponID", "MainWeaponID", "HeavyWeaponID",
                            "UniversalWeaponID", "SpecialWeaponID"}) {
        EXPECT_EQ(dummy.Weapons.at(key), 0) << key;
    }
    EXPECT_FALSE(room->activeSelf()) << "hidden until the shop opens";
    EXPECT_EQ(robot->GetComponent<PreviewStuffHelper>()->GlassPlaceholder->localPosition(),
              players->DefaultStuffHelper->GlassPlaceholder->localPosition())
        << "the accessory spots copied from the player's body";
}

// The player wears a helmet on Hat and Glass; a hat previewed takes both off the dummy, and
// neither the worn nor the saved loadout changes.
TEST_F(PreviewRoomTest, AHatPreviewedOverAWornHelmetClearsBothSlotsOnTheDummyOnly) {
    GameItemAccessory* helmet = Accessory(701, {SkinSlot::Hat, SkinSlot::Glass});
    GameItemAccessory* hat = Accessory(706, {SkinSlot::Hat});
    items->Init();
    stuff->EquipItem(helmet, false);
    // Read after the helmet is equipped and before any preview, so that a later difference could
    // come only from the preview.
    const std::string saved =
        engine::PlayerPrefs::GetString(PlayerStoreProfile::loadoutSavingKey, "");
    Ready();

    preview->ShowItem(hat, false);
    EXPECT_EQ(Previewed("HatID"), 706);
    EXPECT_EQ(Previewed("GlassID"), 0);
    const auto* dummy = robot->GetComponent<PreviewStuffHelper>();
    // One child means that the helmet's model was taken off before the hat went on; two would mean
    // that both hang there.
    EXPECT_EQ(dummy->HatPlaceholder->childCount(), 1);
    EXPECT_EQ(dummy->GlassPlaceholder->childCount(), 0);
    EXPECT_EQ(robot->transform()->parent(), wardrobe->transform()) << "at the wardrobe";

    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.at("HatID"), 701);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.at("GlassID"), 701);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerStoreProfile::loadoutSavingKey, ""), saved);
    EXPECT_EQ(players->DefaultStuffHelper->HatPlaceholder->childCount(), 1) << "still the helmet";

    // With true as the second argument, the item itself is not tried on: the dummy returns to the
    // loadout the player wears, and the helmet fills both slots again.
    preview->ShowItem(hat, true);
    EXPECT_EQ(Previewed("HatID"), 701) << "the origin: what the player wears";
    EXPECT_EQ(Previewed("GlassID"), 701);
}

TEST_F(PreviewRoomTest, AWeaponHangsInTheDummysHandUntilClothesAreSelected) {
    GameItemWeapon* gun = Gun(121);
    GameItemClothes* garment = Garment(601);
    items->Init();
    Ready();
    const Transform* hand =
        robot->GetComponent<PreviewStuffHelper>()->PreviewWeaponPlaceholder.get();

    preview->ShowItem(gun, false);
    GameObject* shown = preview->CurrentPreviewObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), hand);
    // The model sits exactly on the hand because this gun sets no offset.
    EXPECT_EQ(shown->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(preview->currentPreviewAnim, PreviewAnimType::Rifle);

    preview->ShowItem(garment, false);
    EXPECT_EQ(preview->CurrentPreviewObject(), nullptr);
    EXPECT_FALSE(shown->activeSelf()) << "gone at once";
    // The gun is switched off at once but leaves the hand only with the next frame, so the
    // children are counted after a step. Do not use shown beyond this point.
    Step();
    EXPECT_EQ(hand->childCount(), 0);
    EXPECT_EQ(Previewed("BodyID"), 601);
    // The garment is on the dummy only; the player's Body slot still holds the zero it started
    // with.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.at("BodyID"), 0);
}

// A gun without a preview model was shown as nothing but an empty copy; now it is logged like
// every other kind and nothing is shown. Objects of the other kinds stand on their spot.
TEST_F(PreviewRoomTest, AnItemWithoutAPreviewModelIsLoggedAndShowsNothing) {
    GameItemWeapon* bare = Gun(122);
    bare->PreviewVariables.PreviewModel = nullptr;
    auto* ammo = Item<GameItemAmmo>(201, ItemsTypes::PatronContainer, Spot::Weaponry, Cam::Сounter);
    ammo->PreviewVariables.ItemPosition = PreviewItemPositions::Сounter;
    items->Init();
    Ready();

    for (GameItem* item : std::vector<GameItem*>{bare, ammo}) {
        // Cleared for each item, or the first one's warning would satisfy the check for the
        // second.
        log().Clear();
        preview->ShowItem(item, false);
        EXPECT_TRUE(
            log().Contains(engine::LogLevel::Warning, PreviewManager::NoPreviewModelMessage))
            << item->ID;
        EXPECT_EQ(preview->CurrentPreviewObject(), nullptr);
    }
    ammo->PreviewVariables.PreviewModel = world().CreateTemplate("AmmoBox");
    // Objects placed on the counter take this offset as their local position, so the box ends 0.1
    // to the side of the counter's origin.
    ammo->PreviewVariables.PositionOffset = {0.1f, 0.0f, 0.0f};
    preview->ShowItem(ammo, false);
    ASSERT_NE(preview->CurrentPreviewObject(), nullptr);
    EXPECT_EQ(preview->CurrentPreviewObject()->transform()->parent(), counter->transform());
    EXPECT_EQ(preview->CurrentPreviewObject()->transform()->localPosition(),
              Vector3(0.1f, 0.0f, 0.0f));
}

// The item's Type chooses how it is shown, but its class must match as well. Each item here has a
// kind its class does not fit, and ShowItem must log that and leave the dummy as it was.
TEST_F(PreviewRoomTest, AnItemOfTheWrongClassForItsKindIsLoggedAndNotShown) {
    auto* notAGun = Item<GameItemClothes>(123, ItemsTypes::Weapon, Spot::Weaponry, Cam::Weaponry);
    // Given a model so that a missing one cannot be the reason why nothing is shown.
    notAGun->PreviewVariables.PreviewModel = world().CreateTemplate("Gun123");
    auto* notASkin = Item<GameItemWeapon>(603, ItemsTypes::Clothes, Spot::Wardrobe, Cam::Wardrobe);
    auto* notAnAccessory =
        Item<GameItemClothes>(707, ItemsTypes::Accessory, Spot::Wardrobe, Cam::Wardrobe);
    notAnAccessory->OccupiedSlots = {SkinSlot::Hat};
    items->Init();
    Ready();
    const std::pair<GameItem*, const char*> cases[] = {
        {notAGun, "Trying to preview unknown item as weapon."},
        {notASkin, "Trying to preview unknown item as skin."},
        {notAnAccessory, "Trying to preview unknown item as accessory."},
    };
    // The log is not cleared between rounds; that works because the three messages differ.
    for (const auto& [item, message] : cases) {
        preview->ShowItem(item, false);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, message)) << message;
        EXPECT_EQ(preview->CurrentPreviewObject(), nullptr);
        // The false accessory claims the Hat slot, so a value other than zero would show that it
        // had been put on after all.
        EXPECT_EQ(Previewed("HatID"), 0);
    }
}

TEST_F(PreviewRoomTest, AnAbilityShowsItsSkinsOnTheDummy) {
    GameItemAccessory* mask = Accessory(705, {SkinSlot::Hat});
    auto* flight = Item<GameItemAbility>(402, ItemsTypes::Ability, Spot::Wardrobe, Cam::Wardrobe);
    // The ability has no model in this test; what appears on the dummy is the mask listed as its
    // related skin.
    flight->RelatedSkins = {mask};
    flight->PreviewVariables.PreviewAnimation = PreviewAnimType::IronFly;
    items->Init();
    Ready();
    preview->ShowItem(flight, false);
    EXPECT_EQ(Previewed("HatID"), 705);
    EXPECT_EQ(robot->GetComponent<PrevewAnimationController>()->currenAnimType,
              PreviewAnimType::IronFly);
    EXPECT_EQ(robot->GetComponent<engine::Animator>()->GetInteger("AnimationType"),
              static_cast<int>(PreviewAnimType::IronFly));
}

// The pose is written to the animator only when it changes: a value set behind the
// controller's back stays while the same pose is asked again.
TEST_F(PreviewRoomTest, ThePoseIsWrittenOnlyWhenItChanges) {
    Ready();
    auto* pose = robot->GetComponent<PrevewAnimationController>();
    auto* animator = robot->GetComponent<engine::Animator>();
    EXPECT_EQ(pose->currenAnimType, PreviewAnimType::Idle) << "read from the animator";
    pose->SetPreviewAnimation(PreviewAnimType::Pistol);
    EXPECT_EQ(animator->GetInteger("AnimationType"), 2);
    // 9 serves as a marker that no pose in this test writes. It survives the second request for
    // Pistol, because the controller already holds that pose, and gives way to 3 when Melee is
    // asked for.
    animator->SetInteger("AnimationType", 9);
    pose->SetPreviewAnimation(PreviewAnimType::Pistol);
    EXPECT_EQ(animator->GetInteger("AnimationType"), 9);
    pose->SetPreviewAnimation(PreviewAnimType::Melee);
    EXPECT_EQ(animator->GetInteger("AnimationType"), 3);
}

TEST_F(PreviewRoomTest, TheSameEntryWithTheSameFramingStartsNoNewCameraMove) {
    GameItemWeapon* gun = Gun(121);
    GameItemWeapon* sameFraming = Gun(124);
    GameItemWeapon* fartherBack = Gun(125);
    fartherBack->PreviewVariables.AdditionalCameraDistance = 1.5f;
    items->Init();
    Ready();
    preview->ShowItem(gun, false);
    EXPECT_EQ(preview->CameraTarget(), weaponryFraming);
    // Choosing a new target counts as a move even though the camera already stands on this
    // framing.
    EXPECT_TRUE(preview->NeedToMove());
    Step(200);
    EXPECT_FALSE(preview->NeedToMove());
    const Vector3 at = camera->transform()->position();
    // The tolerance allows for a camera that stops just short of its target.
    EXPECT_LT(Vector3::Distance(at, weaponryFraming->position()), 0.02f);

    // The first round repeats the same gun and the second shows another gun with an equal framing
    // and distance. Neither may restart the move, so what counts is where the camera goes and not
    // which item is shown.
    for (GameItemWeapon* item : {gun, sameFraming}) {
        preview->ShowItem(item, false);
        EXPECT_FALSE(preview->NeedToMove()) << item->ID;
    }
    preview->ShowItem(fartherBack, false);
    EXPECT_TRUE(preview->NeedToMove()) << "another distance is another move";
    Step(200);
    // The additional distance moves the camera's goal away from the framing point, so once it has
    // settled it stands 1.5 from the framing instead of on it.
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), weaponryFraming->position()),
                1.5f, 0.05f);
}

// A move of 8 m lasts over 70 frames (a tenth of the way a frame); the background rises to at
// least 0.95 once and falls below 0.05 again, and the next move starts a new cycle.
TEST_F(PreviewRoomTest, ALongMoveFadesTheBackgroundInOnceAndOutAgain) {
    GameItemWeapon* gun = Gun(121);
    GameItemClothes* garment = Garment(601);
    items->Init();
    Ready();
    // Runs one move and watches the background. A peak is counted at the first frame where the
    // alpha falls after rising: 0, 0.5, 0.95, 0.6, 0.02 gives one peak. Frames without a change
    // count neither way, and lowestAfter is taken only while not rising, so the low values before
    // the fade-in are left out.
    const auto cycle = [&](GameItem* item) {
        preview->ShowItem(item, false);
        int peaks = 0;
        bool rising = true;
        float highest = 0.0f;
        float lowestAfter = 1.0f;
        // Long enough for the move to finish and the background to clear, which the checks after
        // the loop require.
        for (int frame = 0; frame < 300; ++frame) {
            const float before = Alpha();
            Step();
            highest = std::max(highest, Alpha());
            if (rising && Alpha() < before) {
                rising = false;
                ++peaks;
            } else if (!rising && Alpha() > before) {
                rising = true;
            }
            if (!rising) {
                lowestAfter = std::min(lowestAfter, Alpha());
            }
        }
        EXPECT_FALSE(preview->NeedToMove());
        EXPECT_GE(highest, 0.95f);
        EXPECT_LT(lowestAfter, 0.05f);
        EXPECT_EQ(peaks, 1);
    };
    Step(100); // the full background of the scene fades out first
    EXPECT_LT(Alpha(), 0.05f);
    // The garment comes first because the camera starts at the weaponry; a gun first would leave
    // no distance to travel and no time for the fade.
    cycle(garment);
    cycle(gun);
}

TEST_F(PreviewRoomTest, AMissingSpotIsLoggedAndNothingMoves) {
    auto* lost = Item<GameItemAmmo>(201, ItemsTypes::PatronContainer, Spot::Garage, Cam::Garage);
    items->Init();
    Ready();
    // Taken before the call, since the dummy must be left where it stands and not merely end up on
    // some valid spot.
    const Transform* stand = robot->transform()->parent();
    preview->ShowItem(lost, false);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, PreviewManager::NoTransformMessage));
    EXPECT_EQ(robot->transform()->parent(), stand);
    EXPECT_EQ(preview->CameraTarget(), nullptr);
    EXPECT_FALSE(preview->NeedToMove());
}

// A full drag spins at 300 degrees a frame; let go, the spin falls back to 0.1 over 100 frames.
TEST_F(PreviewRoomTest, ADragSpinsTheDummyAndTheSpinDecaysToTheIdleSpeed) {
    Ready();
    // A full drag on the axis gives a negative speed, so the spots turn against the sign of the
    // input.
    Drag(1.0f);
    const Quaternion before = weaponry->transform()->rotation();
    Step();
    EXPECT_FLOAT_EQ(rotator->rotationSpeed, -300.0f);
    // Angle gives the shorter way between two rotations, so a turn of 300 degrees reads as 360 -
    // 300 = 60.
    EXPECT_NEAR(Quaternion::Angle(before, weaponry->transform()->rotation()), 60.0f, 0.01f)
        << "300 degrees the other way round";
    Drag(0.0f);
    Step(50);
    // The speed climbs evenly from -300 to 0.1, about 3.001 a frame, so after 50 frames it is -300
    // + 150.05 = -149.95.
    EXPECT_NEAR(rotator->rotationSpeed, -150.0f + 0.05f, 0.01f) << "halfway";
    Step(50);
    EXPECT_NEAR(rotator->rotationSpeed, 0.1f, 1e-3f);
    Step();
    EXPECT_EQ(rotator->rotationSpeed, rotator->normalRotationSpeed) << "and there it stays";
    const float x = rotator->x;
    Step();
    EXPECT_EQ(rotator->x, x);
}

// With no stick holding the spin's axis, the drag area holds one of its own while the finger
// is down, and gives the name back when it lifts or the area goes off mid-drag.
TEST_F(PreviewRoomTest, ADragAreaWithNoHolderOwnsTheAxisOnlyWhileTheFingerIsDown) {
    Ready();
    auto* area = Create("PreviewDrag")->AddComponent<PreviewDragArea>();
    // This test must not call Drag, which would register the name itself and leave the area with a
    // holder to find.
    ASSERT_FALSE(engine::CrossPlatformInputManager::AxisExists(PreviewRotator::DragAxisName));
    engine::PointerEventData finger;
    finger.pointerId = 2;
    finger.position = {100.0f, 100.0f};
    area->OnPointerDown(finger);
    EXPECT_TRUE(engine::CrossPlatformInputManager::AxisExists(PreviewRotator::DragAxisName));
    area->OnPointerUp(finger);
    EXPECT_FALSE(engine::CrossPlatformInputManager::AxisExists(PreviewRotator::DragAxisName));

    area->OnPointerDown(finger);
    // No OnPointerUp follows here: deactivating the area must end the drag and release the name by
    // itself.
    area->gameObject()->SetActive(false);
    EXPECT_FALSE(area->dragging());
    EXPECT_FALSE(engine::CrossPlatformInputManager::AxisExists(PreviewRotator::DragAxisName));
}

TEST_F(PreviewRoomTest, OpeningShowsTheRoomAtItsStartRotationAndClosingGivesTheGameCameraBack) {
    Ready();
    const Quaternion start = wardrobe->transform()->localRotation();
    // Turns the spots away from their start while the shop is closed, then lets go with the spin
    // still running. Opening must put back both the rotation and the idle speed at once, without
    // waiting for the usual decay.
    Drag(0.5f);
    Step(10);
    Drag(0.0f);
    shop->Enable();
    EXPECT_TRUE(room->activeSelf());
    EXPECT_EQ(wardrobe->transform()->localRotation(), start);
    EXPECT_FLOAT_EQ(rotator->rotationSpeed, rotator->normalRotationSpeed);
    // The open shop lifts the preview camera's depth to 2 and switches the game's camera off;
    // closing reverses both, with -2 as the closed depth.
    EXPECT_EQ(camera->depth(), 2.0f);
    EXPECT_FALSE(mainCamera->activeSelf());
    EXPECT_TRUE(robot->activeSelf());
    EXPECT_FALSE(other->activeSelf());

    shop->Disable();
    EXPECT_FALSE(room->activeSelf());
    EXPECT_EQ(camera->depth(), -2.0f);
    EXPECT_TRUE(mainCamera->activeSelf());
}

TEST_F(PreviewRoomTest, TheDummyOfThePlayersModelIsShownAndBecomesThePreviewsDummy) {
    Ready();
    EXPECT_FALSE(robot->activeSelf()) << "all hidden at start";
    EXPECT_FALSE(other->activeSelf());
    // Renaming the model's dummy is enough to change the choice, but it takes effect only when
    // ActivDummy runs again.
    player->DummyInShop->SetName("DummyAlternative");
    dummies->ActivDummy();
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(robot->activeSelf());
    // The preview's dummy and its helper must change together, or clothes would go on one dummy
    // while the other is shown.
    EXPECT_EQ(preview->PreviewDummy.get(), other);
    EXPECT_EQ(preview->previewHelper.get(), other->GetComponent<PreviewStuffHelper>());

    player->DummyInShop = nullptr;
    dummies->ActivDummy();
    EXPECT_FALSE(other->activeSelf()) << "a model without a shop dummy shows none";
    EXPECT_FALSE(robot->activeSelf());
}

// Ready is left out on purpose, so no PreviewManager exists for the controller to find. The log is
// read only after the scope has closed.
TEST_F(PreviewRoomTest, AControllerWithoutItsPreviewManagerIsLogged) {
    {
        engine::World::ConstructionScope scope(world());
        Create("Stray")->AddComponent<DummyShopController>();
    }
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, DummyShopController::NoPreviewManagerMessage));
}

// A two-handed gun's hand point switches the hold on; the animator's hand pass then records
// the left hand's goal and elbow hint, and nothing once it is off.
TEST_F(PreviewRoomTest, TheHoldLeadsTheLeftHandOnlyWhileOn) {
    Ready();
    // The dummies are hidden until the shop opens, and a hidden animator would run no hand pass to
    // look at.
    shop->Enable();
    auto* ik = robot->GetComponent<PreviewIKHandler>();
    const auto* animator = robot->GetComponent<engine::Animator>();
    Step();
    EXPECT_EQ(animator->ikState().goals[2].positionWeight, 0.0f);
    ik->IKOn();
    // The goals are recorded while a frame runs, so a step is needed after each switch before
    // reading them.
    Step();
    const engine::AnimatorIKState& pass = animator->ikState();
    EXPECT_EQ(pass.goals[static_cast<int>(engine::AvatarIKGoal::LeftHand)].positionWeight, 1.0f);
    EXPECT_EQ(pass.goals[static_cast<int>(engine::AvatarIKGoal::LeftHand)].position,
              ik->leftIKHandTarget->position());
    EXPECT_EQ(pass.hints[static_cast<int>(engine::AvatarIKHint::LeftElbow)].position,
              ik->leftIKHandHint->position());
    ik->IKOff();
    Step();
    EXPECT_EQ(animator->ikState().goals[2].positionWeight, 0.0f);
}

// The counter's weapon slides forwards to PushStrength a tenth a frame and back to 0 when the
// counter closes.
TEST_F(PreviewRoomTest, TheCountersWeaponSlidesOutAndBack) {
    GameObject* rack = Create("Rack");
    auto* counterShop = rack->AddComponent<AmmoShop>();
    GameObject* first = Child(*rack, "First", Vector3::zero);
    GameObject* second = Child(*rack, "Second", Vector3::zero);
    counterShop->Weapons.resize(2);
    counterShop->Weapons[0].WeaponObject = first;
    counterShop->Weapons[1].WeaponObject = second;
    // Starts the counter on the first weapon; x then runs from 0 by -0.1 a frame and stands at
    // -0.5 after five frames.
    counterShop->InitCamera();
    Step(5);
    EXPECT_NEAR(first->transform()->localPosition().x, -0.5f, 1e-4f);
    Step(10);
    // The tolerance from here on is one slide step, which allows for a weapon that rests a step
    // away from its end position.
    EXPECT_NEAR(first->transform()->localPosition().x, -1.0f, 0.1f);
    // Both weapons move in the same frames, the first back in and the second out. A full slide
    // takes about ten frames, so 15 are enough for both.
    counterShop->Next();
    Step(15);
    EXPECT_NEAR(first->transform()->localPosition().x, 0.0f, 0.1f);
    EXPECT_NEAR(second->transform()->localPosition().x, -1.0f, 0.1f);
    // The game camera's target follows the selected weapon, not the rack.
    EXPECT_EQ(Game::Character::CameraManager::Instance()->CameraTarget.get(), second->transform());
    counterShop->DeInitShop();
    Step(15);
    EXPECT_NEAR(second->transform()->localPosition().x, 0.0f, 0.1f);
}

} // namespace

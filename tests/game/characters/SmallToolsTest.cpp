/*
 * Covers two tools that act on a player model: a preview gun that leads the left hand's IK
 * targets, and a test switch that swaps the player for another model and back. The gun's cases
 * work through activation, since enabling it finds the handler and disabling it turns the IK off.
 * The switch case builds a template and a live player with the same helper, then follows
 * PlayerManager's current player through StartTest and StopTest.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInitializer.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PlayerSwitchTest.h"
#include "game/characters/PreviewHandTarget.h"
#include "game/shop/PreviewIKHandler.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;

class SmallToolsTest : public testing_support::SceneFixture {};

TEST_F(SmallToolsTest, PreviewGunLeadsTheLeftHandWhileEnabled) {
    auto* handler = Create("Preview")->AddComponent<PreviewIKHandler>();
    handler->leftIKHandTarget = Create("HandTarget")->transform();
    handler->leftIKHandHint = Create("HandHint")->transform();
    GameObject* gun = Create("Gun");
    // Inactive while it is put together, so the later SetActive(true) is what links the gun to the
    // handler. The test never assigns IKHandler itself.
    gun->SetActive(false);
    gun->transform()->SetPosition(Vector3(1, 2, 3));
    auto* point = gun->AddComponent<IKanimations::PreviewHandTarget>();
    GameObject* hint = Create("HintOnGun");
    hint->transform()->SetParent(gun->transform());
    hint->transform()->SetPosition(Vector3(1, 1, 2));

    gun->SetActive(true);
    EXPECT_EQ(point->IKHandler.get(), handler);
    EXPECT_TRUE(handler->DoIKAnimation);
    Step();
    EXPECT_EQ(handler->leftIKHandTarget->position(), Vector3(1, 2, 3));
    EXPECT_EQ(handler->leftIKHandHint->position(), Vector3::zero) << "no hint on the gun yet";

    // Assigned while the gun is already enabled: the hint is read during the frame, so the next
    // Step picks it up without another activation.
    point->LeftHandHintOnWeapon = hint->transform();
    Step();
    EXPECT_EQ(handler->leftIKHandHint->position(), Vector3(1, 1, 2));

    gun->SetActive(false);
    EXPECT_FALSE(handler->DoIKAnimation);
}

// With no PreviewIKHandler in the scene the handler stays null, and both a frame and the disabling
// must cope with that.
TEST_F(SmallToolsTest, WithoutAPreviewTheGunDoesNothing) {
    GameObject* gun = Create("Gun");
    auto* point = gun->AddComponent<IKanimations::PreviewHandTarget>();
    Step();
    gun->SetActive(false);
    EXPECT_EQ(point->IKHandler.get(), nullptr);
}

// Puts the same set of components on a template or a live object. The body and weapon holder come
// first because the helper keeps pointers to them, and health starts full at the given maximum.
void BuildModel(GameObject& root, float maxHealth) {
    auto* body = root.AddComponent<Player>();
    body->Health->Max = maxHealth;
    body->Health->Current = maxHealth;
    auto* holder = root.AddComponent<WeaponController>();
    holder->WeaponSet.Slots.resize(3);
    auto* helper = root.AddComponent<PlayerSetuperHelper>();
    helper->PlayerScript = body;
    helper->WeaponController = holder;
    helper->Initializer = root.AddComponent<PlayerInitializer>();
}

TEST_F(SmallToolsTest, SwitchTestSwapsTheModelWhereThePlayerStandsAndBack) {
    engine::PlayerPrefs::Reset();
    GameObject* alternative = world().CreateTemplate("AlternativePlayer");
    BuildModel(*alternative, 200.0f);
    PlayerManager* manager = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        BuildModel(*Create("Player"), 100.0f);
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        manager = Create("Managers")->AddComponent<PlayerManager>();
    }
    // Nothing above assigns the manager's player; it has to find the one built in the same scope.
    Player* original = manager->Player.get();
    ASSERT_NE(original, nullptr);
    original->transform()->SetPosition(Vector3(4, 0, -2));
    auto* tool = Create("SwitchTest")->AddComponent<PlayerSwitchTest>();

    tool->StartTest();
    EXPECT_EQ(manager->Player.get(), original) << "no template, no switch";

    tool->NewPlayerPref = alternative;
    tool->StartTest();
    Player* switched = manager->Player.get();
    ASSERT_NE(switched, original);
    EXPECT_EQ(switched->transform()->position(), Vector3(4, 0, -2));
    // The original is deactivated, not destroyed, which lets StopTest bring back the very same
    // object.
    EXPECT_FALSE(original->gameObject()->activeSelf());

    tool->StopTest();
    EXPECT_EQ(manager->Player.get(), original);
    EXPECT_TRUE(manager->IsOriginalPlayer());
    EXPECT_TRUE(original->gameObject()->activeSelf());
    engine::PlayerPrefs::Reset();
}

} // namespace

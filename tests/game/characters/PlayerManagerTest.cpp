/*
 * Checks how PlayerManager picks the object that stands for the player, tests sight lines, and
 * swaps the player's model and back. The fixture builds an original model in the scene and a
 * template with twice its maximum health, so health carried over as a ratio gives a different
 * number from health copied as it is. SwitchPlayer replaces the current model and moves health,
 * stamina and weapons across, keeping the original inactive; ResetPlayer brings the original back.
 * The player's choice is kept in the stored profile, so preferences are cleared around each test.
 */
#include "game/characters/PlayerManager.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/PlayerInitializer.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerSetuper.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/RagdollStatus.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItemWeapon.h"
#include "game/ui/UIGame.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

// A player model: body, weapon holder with three slots (fists and two), set-up record and
// start-up component.
void BuildModel(engine::GameObject& root, float maxHealth) {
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

class PlayerManagerTest : public testing_support::SceneFixture {
protected:
    PlayerManagerTest() {
        engine::PlayerPrefs::Reset();
        alternative = world().CreateTemplate("AlternativePlayer");
        BuildModel(*alternative, 200.0f);
        weaponTemplate = world().CreateTemplate("Pistol");
        weaponTemplate->AddComponent<Weapon>();
        // The item lives in the fixture, so its address stays the same during a test and the slots
        // can be compared with it by pointer.
        pistol.ID = 42;
        pistol.Weapon = weaponTemplate->GetComponent<Weapon>();

        engine::World::ConstructionScope scope(world());
        engine::GameObject* original = Create("Player");
        BuildModel(*original, 100.0f);
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        // No test assigns the manager's Player or DefaulPlayer: it picks up the model built above
        // by itself, and the first test asserts that it did.
        manager = Create("Managers")->AddComponent<PlayerManager>();
    }
    ~PlayerManagerTest() override { engine::PlayerPrefs::Reset(); }

    engine::GameObject* alternative = nullptr;
    engine::GameObject* weaponTemplate = nullptr;
    GameItemWeapon pistol;
    PlayerManager* manager = nullptr;
};

TEST_F(PlayerManagerTest, TheTargetIsTheDriverTheRagdollOrTheBody) {
    Player* body = manager->Player.get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(manager->PlayerAsTarget(), body) << "on foot";

    engine::GameObject* ragdoll = Create("Ragdoll");
    engine::GameObject* hips = Create("Hips");
    hips->transform()->SetParent(ragdoll->transform());
    // The status sits on the hips, below the object stored in currentRagdoll, so the manager has
    // to search the ragdoll's children for it.
    auto* status = hips->AddComponent<RagdollStatus>();
    body->currentRagdoll = ragdoll;
    EXPECT_EQ(manager->PlayerAsTarget(), status) << "as a ragdoll";

    auto* car = Create("Car")->AddComponent<DrivableVehicle>();
    car->CurrentDriver = Create("Driver")->AddComponent<DriverStatus>();
    auto* interactions = PlayerInteractionsManager::Instance();
    interactions->LastDrivableVehicle = car;
    // The ragdoll is still set at this point, so the last check also proves that being in a
    // vehicle comes before being a ragdoll.
    interactions->inVehicle = true;
    EXPECT_EQ(manager->PlayerAsTarget(), car->CurrentDriver.get()) << "in a vehicle";
}

TEST_F(PlayerManagerTest, SightLinesStopAtWallsAndLookOnlyAsFarAsTheLimit) {
    // Only bit 0 is set, so the ray sees layer 0 alone, where the walls made below are. The
    // targets carry no collider and cannot block their own line.
    manager->PlayerSignlineMask = 1;
    const auto target = [&](float z) {
        auto* entity = Create("Target")->AddComponent<HitEntity>();
        entity->transform()->SetPosition(Vector3(0, 0, z));
        return entity;
    };
    HitEntity* near = target(20.0f);
    HitEntity* far = target(60.0f);
    Step();
    EXPECT_TRUE(manager->OnPlayerSignline(near));
    EXPECT_TRUE(manager->OnPlayerSignline(near->transform()));
    EXPECT_TRUE(manager->OnPlayerSignline(far));
    EXPECT_TRUE(manager->OnPlayerSignline(far, 100.0f));

    // A wall 55 m out stands past the 50 m looked at: the far target still counts as seen.
    engine::GameObject* beyond = Create("FarWall");
    // This wall stands between the default reach of 50 m and the target at 60 m. The default look
    // ends before it and reports the target as seen; with a limit of 100 the ray gets as far as
    // the wall and is stopped.
    beyond->transform()->SetPosition(Vector3(0, 0, 55));
    beyond->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 4, 0.5f));
    Step();
    EXPECT_TRUE(manager->OnPlayerSignline(far)) << "only the first 50 m are looked at";
    EXPECT_FALSE(manager->OnPlayerSignline(far, 100.0f));

    engine::GameObject* wall = Create("Wall");
    // At 10 m the wall is in front of both targets and within the default reach, so every form of
    // the call must now fail.
    wall->transform()->SetPosition(Vector3(0, 0, 10));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 4, 0.5f));
    Step();
    EXPECT_FALSE(manager->OnPlayerSignline(near));
    EXPECT_FALSE(manager->OnPlayerSignline(near->transform()));
    EXPECT_FALSE(manager->OnPlayerSignline(far));
}

TEST_F(PlayerManagerTest, SwitchingKeepsTheHealthRatioStaminaAndWeapons) {
    Player* original = manager->DefaulPlayer.get();
    manager->WeaponController->EquipWeapon(&pistol, 1, false);
    EXPECT_EQ(manager->ActualWeaponSlots[1], &pistol) << "the holder reports what it equips";
    // Half of 100, to be carried over as a ratio, whereas the stamina of 30 is carried over as a
    // plain number.
    original->Health->Current = 50.0f;
    original->stats.stamina.Current = 30.0f;

    manager->SwitchPlayer(alternative, Vector3(1, 0, 2));
    // An engine::Ptr reads as null once its object is destroyed, which a raw pointer would not;
    // the check after the second switch depends on that.
    engine::Ptr<Player> first = manager->Player;
    ASSERT_NE(first.get(), nullptr);
    ASSERT_NE(first.get(), original);
    EXPECT_FLOAT_EQ(first->Health->Current, 100.0f) << "50 % of 200";
    EXPECT_FLOAT_EQ(first->stats.stamina.Current, 30.0f);
    EXPECT_FALSE(original->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->position(), Vector3(1, 0, 2));
    const WeaponController* holder = manager->WeaponController.get();
    EXPECT_EQ(holder, first->GetComponent<WeaponController>());
    EXPECT_EQ(manager->ActualWeaponSlots[1], &pistol);
    EXPECT_EQ(holder->WeaponSet.Slots[1].WeaponPrefab.get(),
              weaponTemplate->GetComponent<Weapon>());
    // The slot that was empty on the old model stays empty on the new one.
    EXPECT_FALSE(holder->WeaponSet.Slots[2].WeaponPrefab);

    first->Health->Current = 50.0f; // 25 %
    // The model being replaced is itself a replacement, so it is destroyed and not kept like the
    // original. Its 50 of 200 must be read before that: 25 % of the new 200 gives 50 again.
    manager->SwitchPlayer(alternative, first->transform()->position());
    Step();
    EXPECT_EQ(first.get(), nullptr) << "the previous replacement is destroyed";
    Player* second = manager->Player.get();
    EXPECT_FLOAT_EQ(second->Health->Current, 50.0f) << "read before the old model went";
    EXPECT_FALSE(original->gameObject()->activeSelf());
}

TEST_F(PlayerManagerTest, ResetStandsWhereTheSwitchedModelStoodAndStoresZero) {
    Player* original = manager->DefaulPlayer.get();
    // A value other than zero shows whether a reset with no switch before it writes to the
    // profile; it must stay 7.
    BaseProfile::StoreValue<int>(7, "PlayerChangerID");
    manager->ResetPlayer();
    EXPECT_TRUE(original->gameObject()->activeSelf()) << "the default state has nothing to reset";
    EXPECT_EQ(BaseProfile::ResolveValue<int>("PlayerChangerID", -1), 7);

    manager->SwitchPlayer(alternative, Vector3::zero);
    Player* switched = manager->Player.get();
    // The model moves and turns after the switch, so the reset has to read where it stands now and
    // not where it was placed. A yaw of 90 degrees turns forward from +z to +x.
    switched->transform()->SetPositionAndRotation(Vector3(5, 0, 3),
                                                  engine::Quaternion::Euler(0, 90, 0));
    // 150 of 200 is 75 %, which becomes 75 of the original's 100.
    switched->Health->Current = 150.0f;
    manager->ResetPlayer();
    EXPECT_EQ(manager->Player.get(), original);
    EXPECT_TRUE(manager->IsOriginalPlayer());
    EXPECT_TRUE(original->gameObject()->activeSelf());
    EXPECT_EQ(original->transform()->position(), Vector3(5, 0, 3));
    EXPECT_NEAR(original->transform()->forward().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(original->Health->Current, 75.0f);
    // The fallback of -1 tells a stored zero from a missing entry.
    EXPECT_EQ(BaseProfile::ResolveValue<int>("PlayerChangerID", -1), 0);
}

TEST_F(PlayerManagerTest, ABodyWithoutMaximumAndALargeWeaponSetAreHandled) {
    Player* original = manager->DefaulPlayer.get();
    // Dividing by this maximum would give no usable ratio for the new body.
    original->Health->Max = 0.0f; // no ratio to take: the new body starts full
    auto* holder = original->GetComponent<WeaponController>();
    // Nine slots are more than the manager's table of seven, whose last index is 6. Equipping slot
    // 8 must work in the holder without the report writing past that table or into its last entry.
    holder->WeaponSet.Slots.resize(9);
    EXPECT_GE(holder->EquipWeapon(&pistol, 8, false), 0) << "the holder takes the slot";
    EXPECT_EQ(manager->ActualWeaponSlots[6], nullptr) << "slot 8 is past the table of 7";

    manager->SwitchPlayer(alternative, Vector3::zero);
    EXPECT_FLOAT_EQ(manager->Player->Health->Current, 200.0f);
}

TEST_F(PlayerManagerTest, ATransformingModelHidesTheGetOutButtonsAndShowsItsControl) {
    engine::GameObject* hud = Create("UI");
    hud->AddComponent<UIGame>();
    engine::GameObject* control = Create("Transformation");
    engine::Transform* parent = hud->transform();
    // Each part becomes the parent of the next, giving one chain from the UI object down to
    // OnGroundControls, with the control hung at its end.
    for (const char* name : {"Canvas", "Game", "Controls", "Character", "OnGroundControls"}) {
        engine::GameObject* part = Create(name);
        part->transform()->SetParent(parent);
        parent = part->transform();
    }
    control->transform()->SetParent(parent);
    PlayerSetuperHelper* record = manager->GetDefaultHelper();
    // The same record serves as both models, so what changes between the two calls is its panel
    // list alone: empty hides the control, one entry shows it.
    Game::Tools::PlayerSetuper::SetUpUI(record, record, nullptr);
    EXPECT_FALSE(control->activeSelf());
    record->TransformationControlsPanels = {ControlsType::Car};
    Game::Tools::PlayerSetuper::SetUpUI(record, record, nullptr);
    EXPECT_TRUE(control->activeSelf());
}

} // namespace

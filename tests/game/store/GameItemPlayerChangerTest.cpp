/*
 * Checks the power-up that swaps the player's model for a limited time: when it may be switched
 * on, what happens to the previous model and its shield, and how its timers are saved. The fixture
 * builds a default player and two template models, with one changer item for each template.
 * Activating an item replaces the body held by PlayerManager, saves the item's ID and lists the
 * item in StuffManager::ActivePowerUps; deactivating it undoes this and starts the cooldown. The
 * list, the preferences and the wall clock are global, so they are set up and restored around each
 * test.
 */
#include "game/store/GameItemPlayerChanger.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/characters/AnimationController.h"
#include "game/characters/PlayerInitializer.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PowerShield.h"
#include "game/characters/Transformer.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/store/StuffManager.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

using namespace std::chrono_literals;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;

// Only this layer goes into the obstacle mask, as bit 9; the other one serves for a box that the
// rays must ignore.
constexpr int WallLayer = 9;
constexpr int OtherLayer = 10;

// A player model with a shield child: body, a holder of three slots, set-up record, start-up.
Player* BuildModel(engine::GameObject& root) {
    auto* body = root.AddComponent<Player>();
    auto* holder = root.AddComponent<WeaponController>();
    // Slots are created up front because the holder made here would otherwise have just its
    // default set to carry over to another model.
    holder->WeaponSet.Slots.resize(3);
    auto* helper = root.AddComponent<PlayerSetuperHelper>();
    helper->PlayerScript = body;
    helper->WeaponController = holder;
    helper->Initializer = root.AddComponent<PlayerInitializer>();
    engine::GameObject* shield = engine::GameObject::Create("Shield", *root.scene());
    shield->transform()->SetParent(root.transform(), false);
    body->powerShield = shield->AddComponent<PowerShield>();
    return body;
}

// Holds a scene with the default player, the interaction and player managers and two changers that
// use different models. The default body is remembered, so tests can tell whether it is the
// current one again.
class GameItemPlayerChangerTest : public testing_support::SceneFixture {
protected:
    GameItemPlayerChangerTest() {
        engine::PlayerPrefs::Reset();
        // A fixed starting time lets tests compare saved cooldown starts with the current time
        // exactly.
        engine::WallClock::Set(std::chrono::system_clock::time_point(1'800'000'000s));
        // The list is static and may hold items of an earlier test, so it is emptied before new
        // ones are made.
        StuffManager::ActivePowerUps.clear();
        first = world().CreateTemplate("FirstModel");
        BuildModel(*first);
        second = world().CreateTemplate("SecondModel");
        BuildModel(*second);

        engine::World::ConstructionScope scope(world());
        engine::GameObject* original = Create("Player");
        defaultBody = BuildModel(*original);
        // The obstacle mask is set on the default player alone; the templates get no animation
        // controller.
        original->AddComponent<AnimationController>()->ObstaclesLayerMask = 1 << WallLayer;
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        players = Create("Managers")->AddComponent<PlayerManager>();
        // The IDs end up in the preference keys, such as cdStart801 and duration801, and in the
        // saved changer ID, so they must differ and must not be 0, which stands for no changer.
        changer = MakeChanger("Changer", 801, first);
        other = MakeChanger("OtherChanger", 804, second);
    }
    ~GameItemPlayerChangerTest() override {
        StuffManager::ActivePowerUps.clear();
        engine::WallClock::UseSystem();
        engine::PlayerPrefs::Reset();
    }

    GameItemPlayerChanger* MakeChanger(const char* name, int id, engine::GameObject* model) {
        auto* item = Create(name)->AddComponent<GameItemPlayerChanger>();
        item->ID = id;
        item->Type = ItemsTypes::PowerUp;
        item->NewPlayerPrefab = model;
        // A minute of time left makes the item usable without going through a purchase.
        item->RemainingDuration = 60;
        return item;
    }
    // A thin box of the layer, centred at the point.
    engine::GameObject* Box(const Vector3& at, const Vector3& size, int layer = WallLayer) {
        engine::GameObject* box = Create("Box");
        box->SetLayer(layer);
        box->transform()->SetPosition(at);
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
        // Physics queries may still see the old position until the transforms are synchronised, so
        // a ray cast right after the move could miss the box.
        engine::Physics::SyncTransforms();
        return box;
    }
    static int SavedChangerID() { return PlayerStoreProfile::LoadPlayerChangerID(); }

    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    Player* defaultBody = nullptr;
    PlayerManager* players = nullptr;
    GameItemPlayerChanger* changer = nullptr;
    GameItemPlayerChanger* other = nullptr;
};

// The rays start 0.05 m over the player at the origin (facing +z): the upward one reaches
// 2.05 m, the side one runs from a metre to the left up to the player, the front one from a
// metre behind up to the player.
TEST_F(GameItemPlayerChangerTest, OnlyObstaclesWithinTheModelsSizeBlockTheChange) {
    struct Case {
        const char* what;
        Vector3 at;
        Vector3 size;
        int layer;
        bool blocks;
    };
    // Boxes are 0.1 m thick, so a ceiling centred at 2.05 m has its underside at 2.0 m, inside the
    // 2.05 m reach, while one centred at 2.15 m starts at 2.1 m, outside it. The walls span -1 m
    // to 3 m in height, so they cross the low side and front rays, and are narrow enough that one
    // wall meets a single ray at most. The last ceiling is well within reach, but on a layer
    // outside the mask.
    const Case cases[] = {
        {"a ceiling at 2.0 m", {0, 2.05f, 0}, {4, 0.1f, 4}, WallLayer, true},
        {"a ceiling at 2.1 m", {0, 2.15f, 0}, {4, 0.1f, 4}, WallLayer, false},
        {"a wall 0.5 m to the left", {-0.5f, 1, 0}, {0.1f, 4, 0.2f}, WallLayer, true},
        {"a wall 0.5 m to the right", {0.5f, 1, 0}, {0.1f, 4, 0.2f}, WallLayer, false},
        {"a wall 0.5 m behind", {0, 1, -0.5f}, {0.2f, 4, 0.1f}, WallLayer, true},
        {"a wall 0.5 m in front", {0, 1, 0.5f}, {0.2f, 4, 0.1f}, WallLayer, false},
        {"a ceiling not among the obstacles", {0, 1.05f, 0}, {4, 0.1f, 4}, OtherLayer, false},
    };
    EXPECT_TRUE(changer->CanBeEquiped()) << "open space";
    for (const Case& c : cases) {
        engine::GameObject* box = Box(c.at, c.size, c.layer);
        EXPECT_EQ(changer->CanBeEquiped(), !c.blocks) << c.what;
        // The box goes at once, not at the end of the frame, so the next case meets its own
        // obstacle alone.
        engine::Object::DestroyImmediate(box);
        engine::Physics::SyncTransforms();
    }

    // The same ceiling that blocked in the first case is put back, now against an item that is
    // already on.
    Box({0, 2.05f, 0}, {4, 0.1f, 4});
    changer->Activate();
    EXPECT_TRUE(changer->CanBeEquiped()) << "an active one can always be switched off";
}

TEST_F(GameItemPlayerChangerTest, NotWhileDeadTransformingOrOutOfTime) {
    defaultBody->Dead = true;
    EXPECT_FALSE(changer->CanBeEquiped()) << "dead";
    // Each obstacle is lifted before the next is tried, so a refusal has a single cause.
    defaultBody->Dead = false;

    auto* transformer = Create("Transformer")->AddComponent<Transformer>();
    defaultBody->Transformer = transformer;
    transformer->transformating = true;
    EXPECT_FALSE(changer->CanBeEquiped()) << "transforming";
    transformer->transformating = false;
    EXPECT_TRUE(changer->CanBeEquiped());

    changer->RemainingDuration = 0;
    // Time left and cooldown are set together, since an item with time left may be used during its
    // cooldown.
    changer->cdStartTime = TimeManager::Now();
    EXPECT_FALSE(changer->CanBeEquiped()) << "no time left and cooling down";
}

TEST_F(GameItemPlayerChangerTest, ASecondChangerSwitchesTheFirstOffBeforeTheModelChanges) {
    changer->Activate();
    Player* changed = players->Player.get();
    // The body must really have changed, otherwise the checks on the second switch would prove
    // nothing.
    ASSERT_NE(changed, defaultBody);
    EXPECT_EQ(changed->gameObject()->name(), "FirstModel(Clone)");
    EXPECT_EQ(SavedChangerID(), 801);

    other->Activate();
    EXPECT_FALSE(changer->isActive);
    // The cooldown is counted in seconds and starts at its full length of 600.
    EXPECT_EQ(changer->RemainingCooldawn, 600) << "its cooldown started";
    EXPECT_EQ(BaseProfile::GetValue<std::int64_t>("cdStart801"), TimeManager::Now());
    ASSERT_EQ(StuffManager::ActivePowerUps.size(), 1u);
    EXPECT_EQ(StuffManager::ActivePowerUps.front().get(), other);
    // Switched off after the switch, the first would have brought the default model back.
    EXPECT_EQ(players->Player->gameObject()->name(), "SecondModel(Clone)");
    EXPECT_EQ(SavedChangerID(), 804);

    other->Activate();
    EXPECT_EQ(StuffManager::ActivePowerUps.size(), 1u) << "on twice, listed once";
}

TEST_F(GameItemPlayerChangerTest, OffTheDefaultModelComesBackWithTheShieldAsTheChangedOneHadIt) {
    // Only the default shield is switched on, so an active shield on the new model must have been
    // carried over.
    defaultBody->powerShield->SetActivePowerShield(true);
    changer->Activate();
    PowerShield* changedShield = players->Player->powerShield.get();
    ASSERT_NE(changedShield, nullptr);
    EXPECT_TRUE(changedShield->powerShieldIsActive) << "the new model takes the default's";
    // The two shields now differ, which shows that the state is copied back on the return and not
    // just left as it was.
    changedShield->SetActivePowerShield(false);

    changer->Deactivate();
    EXPECT_EQ(players->Player.get(), defaultBody);
    EXPECT_TRUE(players->IsOriginalPlayer());
    EXPECT_EQ(SavedChangerID(), 0);
    EXPECT_FALSE(defaultBody->powerShield->powerShieldIsActive);
    EXPECT_TRUE(StuffManager::ActivePowerUps.empty());

    // A model without a shield leaves the default one's alone.
    defaultBody->powerShield->SetActivePowerShield(true);
    // Moves the cooldown start far into the past, so the cooldown begun by the first switch-off
    // cannot stand in the way.
    changer->cdStartTime = 0;
    changer->Activate();
    // The shield is destroyed while the changed model is in use, so on the way back there is no
    // state to copy and the default shield must stay on.
    engine::Object::DestroyImmediate(players->Player->powerShield->gameObject());
    changer->Deactivate();
    EXPECT_TRUE(defaultBody->powerShield->powerShieldIsActive);
}

// Switched on again by the loadout's start-up, before the shop read its timers: the saved
// time left runs, not the zero of a fresh item.
TEST_F(GameItemPlayerChangerTest, ReappliedAtStartItRunsOnTheSavedTime) {
    // 45 seconds were left, and a cooldown begun 700 seconds ago is over, as it lasts 600. The
    // start is stored in ticks, hence the multiplication.
    BaseProfile::StoreValue<int>(45, "duration801");
    BaseProfile::StoreValue<std::int64_t>(TimeManager::Now() - 700 * TimeManager::TicksPerSecond,
                                          "cdStart801");
    changer->RemainingDuration = 0;
    changer->Activate();
    EXPECT_EQ(changer->RemainingDuration, 45);
    RunFor(2.0f);
    EXPECT_TRUE(changer->isActive);
    // Two seconds of running should leave about 43; the bounds allow a second either way for where
    // the countdown falls between frames.
    EXPECT_LE(BaseProfile::GetValue<int>("duration801"), 44);
    EXPECT_GE(BaseProfile::GetValue<int>("duration801"), 42);
}

TEST_F(GameItemPlayerChangerTest, UsedUpItSwitchesBack) {
    // Two seconds of time against a run of 2.5, so the item has to switch itself off without a
    // call to Deactivate.
    changer->RemainingDuration = 2;
    changer->Activate();
    ASSERT_NE(players->Player.get(), defaultBody);
    RunFor(2.5f);
    EXPECT_FALSE(changer->isActive);
    EXPECT_EQ(players->Player.get(), defaultBody);
    EXPECT_EQ(SavedChangerID(), 0);
}

TEST_F(GameItemPlayerChangerTest, ItsEntryIsFoundByItsModel) {
    // The item compares the given object with its own template, so the other changer's model does
    // not match.
    EXPECT_TRUE(changer->SameParametrWithOther({static_cast<engine::Object*>(first)}));
    EXPECT_FALSE(changer->SameParametrWithOther({static_cast<engine::Object*>(second)}));
}

} // namespace

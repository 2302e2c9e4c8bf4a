/*
 * Puts one player body into a small scene and checks how it answers input, water, landings,
 * collisions, death and resurrection. The fixture builds and wires the scene in its constructor; a
 * test then writes input slots, sensor readings or controller amounts by hand, advances the world
 * with Step or RunFor or calls a method of the body directly, and reads the result from the body,
 * the managers and the recording camera modes. Values have to be written before the step that
 * should see them. Rows of a case table share one body, so each loop first puts back what the
 * previous row may have changed.
 */
#include "game/characters/Player.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/EffectManager.h"
#include "game/camera/Fall.h"
#include "game/camera/SprintShake.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PowerShield.h"
#include "game/characters/Rope.h"
#include "game/characters/StatsManager.h"
#include "game/characters/SurfaceSensor.h"
#include "game/characters/Transformer.h"
#include "game/city/MiniMap.h"
#include "game/city/TrafficManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/input/Controls.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/InputManager.h"
#include "game/input/SubPanelsController.h"
#include "game/npc/EntityManager.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/ui/DangerIndicator.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Game::Character::CameraManager;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Player;
using Game::Character::Input::InputType;
using Game::Character::Modes::Modes;
using MoveState = Player::MoveState;

// A camera mode that records the configurations it is asked for and the manager's calls.
class RecordingMode : public Game::Character::Modes::CameraMode {
public:
    // Returned by Type(), so one class can stand in for both camera modes of the rig: the fixture
    // turns its second instance into the dead mode by writing this field.
    Modes::Type type = Modes::Type::ThirdPerson;
    // Keeps Init, Reset and configuration requests in one list in the order they arrive, so a test
    // can compare the order across kinds of call. GameUpdate leaves no entry.
    std::vector<std::string> calls;

    [[nodiscard]] Modes::Type Type() const override { return type; }
    void Init() override { calls.emplace_back("Init"); }
    void GameUpdate() override {}
    void Reset() override { calls.emplace_back("Reset"); }
    // Records the name twice: with a prefix among the calls, where its place between resets
    // matters, and plain in configs, where a test wants the latest name or the number of switches.
    void SetCameraConfigMode(const std::string& modeName) override {
        calls.push_back("Config:" + modeName);
        configs.push_back(modeName);
    }
    // Covers the case where nothing has been requested since the list was cleared, because back()
    // on an empty vector is undefined.
    [[nodiscard]] std::string LastConfig() const { return configs.empty() ? "" : configs.back(); }
    std::vector<std::string> configs;
};

// A stamina display that counts what it is told.
class CountingDisplay : public Game::Character::Stats::CharacterStatDisplay {
public:
    void UpdateDisplayValue() override {}
    // Keeps every amount in order, so a test can look at the first one even when later steps
    // report more.
    void OnChanged(float amount) override { changes.push_back(amount); }
    std::vector<float> changes;
};

// Remembers where its object was when it was switched off (a pooled blast going back).
class WhereDisabled : public engine::Component {
public:
    // Captures the position at the moment of switching off, so a test can still read where the
    // blast stood, whatever happens to the object afterwards.
    void OnDisable() override { position = transform()->position(); }
    Vector3 position;
};

// Each row is a bone and the name of its parent. A parent must come before its children, because
// the lookup in Bones searches the parts made so far.
const char* const kBones[][2] = {{"metarig", ""}, {"hips", "metarig"}, {"spine", "hips"}};

// Builds the bone chain under root and hands root back, so a call can wrap the creation of the
// object. With bodies set, every bone except metarig gets a box and a rigidbody without gravity,
// which keeps a ragdoll from dropping out of the scene while steps run; the visible model is built
// without them.
GameObject* Bones(GameObject* root, bool bodies) {
    std::vector<GameObject*> made;
    for (const auto& bone : kBones) {
        GameObject* part = GameObject::Create(bone[0]);
        engine::Transform* parent = root->transform();
        // A bone whose parent name matches no earlier part stays attached to the root, as the
        // first row does.
        for (GameObject* earlier : made) {
            if (earlier->name() == bone[1]) {
                parent = earlier->transform();
            }
        }
        part->transform()->SetParent(parent, false);
        if (bodies && std::string(bone[0]) != "metarig") {
            part->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
        }
        made.push_back(part);
    }
    return root;
}

// The game scene around one player body: camera rig (a third-person and a dead mode, no
// input preset, so the slots hold what a test writes), the player's managers and a body of
// mass 80 with an upgrade table (health 100, stamina 100), its animation controller (whose
// amounts the tests set), weapon holder, surface sensor (switched off: the tests set its
// readings) and a ragdoll to fall into. Every step is one physics step of 0.02 s.
class PlayerTest : public testing_support::SceneFixture {
protected:
    PlayerTest() : testing_support::SceneFixture(Frames(0.02f, 0.02f)) {
        // Stored preferences could carry over from an earlier test, so they are cleared before any
        // component of this scene is created.
        engine::PlayerPrefs::Reset();
        // Layers 9 and 12 are the ones the contact test puts its boxes on. The names are
        // registered ahead of the scene objects, so a lookup by name during their start finds
        // them.
        engine::LayerMask::SetLayerName(9, "BigDynamic");
        engine::LayerMask::SetLayerName(12, "SmallDynamic");
        engine::LayerMask::SetLayerName(13, "Character");
        Create("Pool")->AddComponent<PoolManager>();
        GameObject* wakeUper = world().CreateTemplate("RagdollWakeUper");
        wakeUper->AddComponent<RagdollWakeUper>();
        GameObject* ragdoll = Bones(world().CreateTemplate("Ragdoll"), true);

        GameObject* rig = Create("GameCamera");
        const auto child = [&](const char* name) {
            GameObject* object = Create(name);
            object->transform()->SetParent(rig->transform());
            return object;
        };
        start = child("ThirdPerson")->AddComponent<RecordingMode>();
        dead = child("Dead")->AddComponent<RecordingMode>();
        dead->type = Modes::Type::Dead;
        slots = child("CameraInput")->AddComponent<Game::Character::Input::InputManager>();
        GameObject* view = child("CameraManager");
        auto* camera = view->AddComponent<engine::Camera>();
        cameras = view->AddComponent<CameraManager>();
        // The camera and the starting mode are assigned before SetMode, so the manager is not
        // asked to switch while these two are unset.
        cameras->VelixCamera = camera;
        cameras->ActivateModeOnStart = start;
        cameras->SetMode(start, false);
        view->transform()->SetPosition(Vector3(0, 2, -5));
        effects = Create("Effects")->AddComponent<Game::Character::Effects::EffectManager>();

        GameObject* object = Create("Player");
        // The object stays inactive while its components are added and wired, and is switched on
        // once ragdoll, model, sensor, rope and upgrade values are in place, so nothing on it runs
        // half configured.
        object->SetActive(false);
        auto* rigidbody = object->AddComponent<engine::Rigidbody>();
        rigidbody->SetUseGravity(false);
        rigidbody->SetMass(80.0f);
        object->AddComponent<engine::CapsuleCollider>();
        controller = object->AddComponent<AnimationController>();
        holder = object->AddComponent<WeaponController>();
        helper = object->AddComponent<PlayerSetuperHelper>();
        // This name is what the camera is expected to be given when the body returns to its
        // default move state.
        helper->CameraConfig = "Street";
        body = object->AddComponent<Player>();
        body->Ragdoll = ragdoll;
        body->RagdollWakeUper = wakeUper;
        GameObject* model = Bones(Create("Model"), false);
        model->transform()->SetParent(object->transform(), false);
        body->rootModel = model;
        GameObject* sensorObject = Create("Sensor");
        sensorObject->transform()->SetParent(object->transform(), false);
        sensor = sensorObject->AddComponent<Game::Character::SurfaceSensor>();
        sensor->SetEnabled(false);
        controller->SurfaceSensor = sensor;
        rope = Create("Rope")->AddComponent<RopeNamespace::Rope>();
        controller->rope = rope;
        // Each row repeats one value six times, so the upgrade level that is picked makes no
        // difference. A sprint cost of 0.4 per second comes to 0.4 * 0.02 = 0.008 for one step.
        body->stats.upgradeValues = Game::Character::Stats::UpgradeList::FromJson(R"({
            "Health": [100, 100, 100, 100, 100, 100],
            "Stamina": [100, 100, 100, 100, 100, 100],
            "SuperFlySprintStaminaCost": [0.4, 0.4, 0.4, 0.4, 0.4, 0.4]})");
        object->SetActive(true);

        players = Create("Players")->AddComponent<PlayerManager>();
        interactions = Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        deaths = Create("Deaths")->AddComponent<PlayerDieManager>();
        ads = Create("Ads")->AddComponent<HelpfullAdsManager>();
        GameObject* hud = Create("Danger");
        danger = hud->AddComponent<DangerIndicator>();
        danger->Panel = Create("Panel");
        danger->Panel->SetActive(false);
        map = Create("Map")->AddComponent<MiniMap>();
        traffic = Create("Traffic")->AddComponent<TrafficManager>();

        // Runs after the managers have been created, so the body can reach them while it
        // initialises. It also writes the missing agent error that the first test looks for.
        body->Initialization(true, true);
        Step();
        // Drops what setup and the first step recorded, so a test sees the requests it caused
        // itself.
        start->calls.clear();
        start->configs.clear();
    }
    // Clears the preferences again at the end, so that nothing a test stored reaches whatever runs
    // next.
    ~PlayerTest() override { engine::PlayerPrefs::Reset(); }

    // Writes the slot directly, and it keeps that value, so a held input acts on each following
    // step until it is released.
    void Hold(InputType type, bool held = true) {
        Game::Character::Input::Input& slot =
            slots->GetInputArray()[static_cast<std::size_t>(type)];
        slot.Valid = held;
        slot.Value = held;
    }
    // Marks the slot valid on each call. Centring the stick with a zero vector is therefore not
    // the same as ReleaseAll, which makes the slot invalid.
    void Move(Vector2 value) {
        Game::Character::Input::Input& slot =
            slots->GetInputArray()[static_cast<std::size_t>(InputType::Move)];
        slot.Valid = true;
        slot.Value = value;
    }
    // Clears the Valid flag alone and leaves the old Value in place; tests rely on an invalid slot
    // counting as not held.
    void ReleaseAll() {
        for (Game::Character::Input::Input& slot : slots->GetInputArray()) {
            slot.Valid = false;
        }
    }
    template <class T> T* Equip(const char* name) {
        auto* weapon = Create(name)->AddComponent<T>();
        holder->currentWeapon = weapon;
        return weapon;
    }
    // Puts the body into water of that depth.
    void Water(float depth) {
        sensor->currSurfaceStatePack.InWater = true;
        // The surface is set relative to the body's present height, so the body has to be moved to
        // its place before this is called. Moving it later changes the depth.
        sensor->waterHeight = body->transform()->position().y + depth;
    }
    // Hands out a reference, so tests use it both to read the stat and to overwrite Current.
    [[nodiscard]] Game::Character::Stats::CharacterStat& Stamina() const {
        return body->stats.stamina;
    }
    // The character's control panel with its two sub-panels, on foot (0) and flying (1).
    SubPanelsController* CharacterPanel() {
        GameObject* controls = Create("Controls");
        GameObject* character = Create("Character");
        character->transform()->SetParent(controls->transform());
        auto* panel = character->AddComponent<SubPanelsController>();
        panel->ControlsType = ControlsType::Character;
        for (const char* name : {"OnFoot", "Flying"}) {
            GameObject* sub = Create(name);
            sub->transform()->SetParent(character->transform());
            panel->ControlPanels.push_back(sub);
        }
        // Added last, when the character panel already hangs below it and lists both sub-panels,
        // so the manager does not start on a half-built tree.
        controls->AddComponent<ControlsPanelManager>();
        return panel;
    }
    // Needs both signs: a ragdoll exists and the body's own object is hidden. A body that died in
    // a car has no ragdoll, and one that is shown again beside its ragdoll does not count either.
    [[nodiscard]] bool KnockedDown() const {
        return body->CurrentRagdoll() != nullptr && !body->gameObject()->activeSelf();
    }

    // These pointers are set once by the constructor and merely observe scene objects; the
    // fixture's destructor frees none of them.
    RecordingMode* start = nullptr;
    RecordingMode* dead = nullptr;
    Game::Character::Input::InputManager* slots = nullptr;
    CameraManager* cameras = nullptr;
    Game::Character::Effects::EffectManager* effects = nullptr;
    AnimationController* controller = nullptr;
    WeaponController* holder = nullptr;
    PlayerSetuperHelper* helper = nullptr;
    Player* body = nullptr;
    Game::Character::SurfaceSensor* sensor = nullptr;
    RopeNamespace::Rope* rope = nullptr;
    PlayerManager* players = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    PlayerDieManager* deaths = nullptr;
    HelpfullAdsManager* ads = nullptr;
    DangerIndicator* danger = nullptr;
    MiniMap* map = nullptr;
    TrafficManager* traffic = nullptr;
};

TEST_F(PlayerTest, InitializationRegistersThePlayerAndReportsAMissingAgent) {
    EXPECT_EQ(EntityManager::Instance().Player(), body);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Can't find agent"));
    EXPECT_FLOAT_EQ(body->Health->Max, 100.0f);
    EXPECT_FLOAT_EQ(Stamina().Max, 100.0f);
    EXPECT_EQ(body->cam.get(), cameras->VelixCamera->transform());

    // The jump handler is the controller's jump callback.
    body->StaminaRefillDelay = 0.0f;
    // The refill delay was zeroed just before, so finding 1.5 afterwards proves that the jump set
    // it. The jump costs 5: 100 becomes 95.
    controller->JumpEvent.Invoke();
    EXPECT_FLOAT_EQ(Stamina().Current, 95.0f);
    EXPECT_FLOAT_EQ(body->StaminaRefillDelay, 1.5f);
    // With 4 left the price of 5 cannot be met and the check refuses. The event itself does not
    // refuse: 4 - 5 would be -1, and the stat stops at 0. A caller that wants to prevent the jump
    // must ask first.
    Stamina().Current = 4.0f;
    EXPECT_FALSE(body->EnoughStaminaForJump());
    controller->JumpEvent.Invoke();
    EXPECT_FLOAT_EQ(Stamina().Current, 0.0f) << "lowered, not below 0";
}

TEST_F(PlayerTest, AShortSprintIsCancelledAndBlinksAndEachShortStepAsksForHelp) {
    auto* display = Create("Bar")->AddComponent<CountingDisplay>();
    Stamina().StatDisplay = display;
    // 0.3 lies below the sprint cost of 0.4, so the sprint cannot be paid. The forward amount of 1
    // makes the body count as moving, which is when sprinting costs stamina.
    Stamina().Current = 0.3f;
    controller->forwardAmount = 1.0f;
    Hold(InputType::Sprint);
    Step();
    EXPECT_FALSE(body->inputs.sprint) << "what the controller is handed";
    EXPECT_FLOAT_EQ(body->inputs.moveInput.y, 0.0f) << "no forced run";
    // An assertion that ends the test, because front() on an empty list would be undefined.
    ASSERT_FALSE(display->changes.empty());
    // The display is told the amount that was asked for, 0.4, although nothing is taken: Current
    // is still 0.3.
    EXPECT_FLOAT_EQ(display->changes.front(), 0.4f);
    EXPECT_FLOAT_EQ(Stamina().Current, 0.3f);
    EXPECT_EQ(ads->LastAskedType, HelpfullAdsType::Stamina);
    EXPECT_EQ(ads->AskedCount, 1);
    EXPECT_NE(body->CurrentMoveState(), MoveState::Sprint);

    // The forward amount is still 1, too fast for a refill, so stamina stays short through all ten
    // steps and each of them asks again.
    Step(10);
    EXPECT_GE(ads->AskedCount, 10) << "asked again in every short step";
    Stamina().Current = 50.0f;
    Step();
    // The count is read after one step with plenty of stamina, so the comparison covers a step in
    // which nothing was short.
    const int asked = ads->AskedCount;
    Step();
    EXPECT_TRUE(body->inputs.sprint);
    EXPECT_EQ(ads->AskedCount, asked) << "enough stamina asks nothing";
}

TEST_F(PlayerTest, SprintPaysOnlyWhileMovingAndAlwaysRunsForward) {
    Hold(InputType::Sprint);
    Move(Vector2(0.3f, 0.0f));
    controller->forwardAmount = 0.0f;
    // Remembered because the delay goes on running down: an unpaid step lowers it by 0.02, while a
    // paid one would put it back to 1.5.
    const float delay = body->StaminaRefillDelay;
    Step();
    EXPECT_TRUE(body->inputs.sprint);
    // The sideways 0.3 is kept and the forward part is forced to 1, although the stick gives no
    // forward input.
    EXPECT_EQ(body->inputs.moveInput, Vector2(0.3f, 1.0f));
    EXPECT_FLOAT_EQ(Stamina().Current, 100.0f);
    EXPECT_FLOAT_EQ(body->StaminaRefillDelay, delay - 0.02f) << "not reset";

    // Now the body moves, so one step costs 0.4 * 0.02 = 0.008 and the refill delay starts again.
    controller->forwardAmount = 1.0f;
    Step();
    EXPECT_NEAR(Stamina().Current, 100.0f - 0.4f * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(body->StaminaRefillDelay, 1.5f);
}

TEST_F(PlayerTest, StaminaRefillsOnlyAfterTheDelayWhileSlowAndDry) {
    struct Case {
        const char* name;
        float forward;
        bool swimming;
        bool refills;
    };
    // The forward amounts 0.4 and 0.6 enclose the speed limit for refilling. The swimmer stands
    // still, so water alone is what stops its refill.
    const Case cases[] = {
        {"standing", 0.0f, false, true},
        {"walking slowly", 0.4f, false, true},
        {"running", 0.6f, false, false},
        {"swimming", 0.0f, true, false},
    };
    for (const Case& c : cases) {
        // Goes back to the origin and dries the sensor before the next row. It has to come before
        // Water, which measures the depth from the body's height.
        body->transform()->SetPosition(Vector3::zero);
        sensor->currSurfaceStatePack.InWater = false;
        if (c.swimming) {
            Water(5.0f);
        }
        controller->forwardAmount = c.forward;
        Stamina().Current = 50.0f;
        body->ChangeStaminaForJump(); // 45, and the delay starts
        // 1.4 s stays inside the 1.5 s delay, and the further 0.3 s below ends at 1.7 s, just past
        // it.
        RunFor(1.4f);
        // The swimmer is left out because it pays stamina during the wait and has already dropped
        // below 45.
        if (!c.swimming) {
            EXPECT_FLOAT_EQ(Stamina().Current, 45.0f) << c.name << ": still waiting";
        }
        const float before = Stamina().Current;
        RunFor(0.3f);
        if (c.refills) {
            EXPECT_GT(Stamina().Current, before) << c.name;
        } else {
            EXPECT_LE(Stamina().Current, before) << c.name;
        }
        // Swimming costs 0.4 per second over both runs: 45 - 0.4 * 1.7 = 44.32. The tolerance of
        // 0.05 leaves room for a few steps of 0.008.
        if (c.swimming) {
            EXPECT_TRUE(body->IsSwiming);
            EXPECT_NEAR(Stamina().Current, 45.0f - 0.4f * 1.7f, 0.05f) << "swimming costs";
        }
    }
}

TEST_F(PlayerTest, EachMoveStatePicksItsCameraConfiguration) {
    auto* gun = Create("Gun")->AddComponent<RangedWeapon>();
    // The gun gets cartridges so that holding Fire can really fire it, which is what separates the
    // \"Aim\" row from the \"MeleeAim\" one.
    gun->SetAmmoInCartridgeCount(10);
    auto* knife = Create("Knife")->AddComponent<MeleeWeapon>();
    // A blade swings only through an animation of its own.
    knife->MeleeAnimations.push_back(
        {Game::Character::CharacterController::MeleeAttackState::StabRight1, nullptr, 0.6f});
    struct Case {
        const char* name;
        Weapon* weapon;
        std::vector<InputType> held;
        bool flying;
        MoveState state;
        std::string config;
    };
    // State and configuration are checked apart because they do not map one to one. Aiming a gun
    // and swinging a knife both give the Aim state with \"MeleeAim\", while firing the gun gives
    // the same state with \"Aim\". Fists cannot aim, so that row stays in Default and requests
    // nothing.
    const std::vector<Case> cases = {
        {"sprint", nullptr, {InputType::Sprint}, false, MoveState::Sprint, "Sprint"},
        {"crouch", nullptr, {InputType::Crouch}, false, MoveState::Crouch, "Crouch"},
        {"aim a gun without firing", gun, {InputType::Aim}, false, MoveState::Aim, "MeleeAim"},
        {"fire a gun", gun, {InputType::Fire}, false, MoveState::Aim, "Aim"},
        {"swing a knife", knife, {InputType::Fire}, false, MoveState::Aim, "MeleeAim"},
        {"aim with fists", nullptr, {InputType::Aim}, false, MoveState::Default, ""},
        {"fly", nullptr, {}, true, MoveState::Fly, "SuperFly"},
        {"fly fast", nullptr, {InputType::Sprint}, true, MoveState::FlySprint, "SuperFlySprint"},
        {"aim in flight", gun, {InputType::Aim}, true, MoveState::FlyAim, "MeleeAim"},
    };
    for (const Case& c : cases) {
        // Each row first passes through a step on foot with nothing held. That undoes the previous
        // row's state, and clearing the list afterwards leaves only requests made by this row.
        holder->currentWeapon = c.weapon;
        body->defMoveState = MoveState::Default;
        ReleaseAll();
        Step();
        start->configs.clear();
        // Flight is set through the base state instead of the Fly slot, so the toggle and its
        // interval play no part here. The next step derives the current state from it.
        body->defMoveState = c.flying ? MoveState::Fly : MoveState::Default;
        for (InputType type : c.held) {
            Hold(type);
        }
        Step();
        EXPECT_EQ(body->CurrentMoveState(), c.state) << c.name;
        EXPECT_EQ(start->LastConfig(), c.config) << c.name;
        // A second step with the same input must add no further request. The limit is at most one,
        // not exactly one, because the row that stays in Default makes none.
        Step();
        EXPECT_LE(start->configs.size(), 1u) << c.name << ": switched only on a change";
    }
    // The last row ended in flight, so this return to Default is a real change and requests the
    // configuration set on the helper.
    ReleaseAll();
    body->defMoveState = MoveState::Default;
    Step();
    EXPECT_EQ(start->LastConfig(), "Street") << "the body's own default configuration";
}

TEST_F(PlayerTest, LeavingSprintStopsTheShake) {
    Hold(InputType::Sprint);
    Step();
    // Looked up after the step, since the sprint is what brings the shake onto the effects object.
    auto* shake = effects->GetComponent<Game::Character::Effects::SprintShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->Playing);
    EXPECT_TRUE(shake->Loop);
    // Crouch takes over in the same step, so the shake has to stop on a change to another special
    // state and not just on a return to Default.
    Hold(InputType::Sprint, false);
    Hold(InputType::Crouch);
    Step();
    EXPECT_EQ(body->CurrentMoveState(), MoveState::Crouch);
    EXPECT_FALSE(shake->Playing);
}

TEST_F(PlayerTest, HeldFlyTogglesAtMostEveryThreeTenthsAndTheToggleStepKeepsTheState) {
    SubPanelsController* panel = CharacterPanel();
    controller->UseSuperFly = true;
    // Waits longer than the 0.3 s interval, so the first press is not held back by it.
    RunFor(0.5f);
    Hold(InputType::Fly);
    std::vector<float> toggles;
    MoveState base = body->defMoveState;
    // 60 steps of 0.02 s make 1.2 s, enough for at least three toggles that lie a little over 0.3
    // s apart.
    for (int i = 0; i < 60; ++i) {
        Step();
        if (body->defMoveState != base) {
            base = body->defMoveState;
            toggles.push_back(engine::Time::time());
            // Checked for toggles in both directions: even when flight is being switched off
            // again, the current state is still Default. It catches up in the step after the slot
            // is released, as shown below.
            EXPECT_EQ(body->CurrentMoveState(), MoveState::Default) << "unchanged in the toggle";
        }
    }
    // With fewer toggles the loop over the gaps would have little or nothing to compare, so the
    // test stops here.
    ASSERT_GE(toggles.size(), 3u);
    for (std::size_t i = 1; i < toggles.size(); ++i) {
        EXPECT_GT(toggles[i] - toggles[i - 1], 0.3f);
    }

    // Switched on, released: the next step flies; sprint and fly together still toggle.
    while (body->defMoveState != MoveState::Fly) {
        // Fly is still held, so the base state keeps flipping and the loop ends at the next switch
        // into flight.
        Step();
    }
    Hold(InputType::Fly, false);
    Step();
    EXPECT_EQ(body->CurrentMoveState(), MoveState::Fly);
    EXPECT_EQ(start->LastConfig(), "SuperFly");
    EXPECT_EQ(panel->currentPanelIndex, 1) << "the flying controls";
    // 0.4 s is longer than the toggle interval, so the very next step with Fly held toggles.
    RunFor(0.4f);
    Hold(InputType::Fly);
    Hold(InputType::Sprint);
    Step();
    // The toggle changes the base state at once, while the current state stays Fly until the step
    // after the release. Sprint is held too but does not turn it into FlySprint.
    EXPECT_EQ(body->defMoveState, MoveState::Default);
    EXPECT_EQ(body->CurrentMoveState(), MoveState::Fly) << "the sprint branch is skipped";
    ReleaseAll();
    Step();
    EXPECT_EQ(body->CurrentMoveState(), MoveState::Default);
    EXPECT_EQ(panel->currentPanelIndex, 0) << "back on foot";
}

TEST_F(PlayerTest, AboveTheCeilingTheFlyerLosesHealthAndIsWarned) {
    auto* text = Create("Text")->AddComponent<engine::ui::Text>();
    danger->Text = text;
    body->defMoveState = MoveState::Fly;
    // 150 is above the ceiling and the 50 used further down is below it, so the two halves of the
    // test differ in height alone.
    body->transform()->SetPosition(Vector3(0, 150, 0));
    ASSERT_TRUE(body->ToHighToFly());
    RunFor(1.0f);
    // One second costs 25 health, or 0.5 for each step of 0.02 s. The tolerance of 0.6 therefore
    // forgives one step more or less.
    EXPECT_NEAR(body->Health->Current, 75.0f, 0.6f);
    EXPECT_EQ(body->LastDamageType, DamageType::Instant);
    EXPECT_TRUE(danger->IsActive());
    EXPECT_EQ(text->text(), "You are too hight. \xD0\xA1ome down!");

    body->transform()->SetPosition(Vector3(0, 50, 0));
    // Read after the descent and before the step, so an unchanged value shows that the loss ends
    // at once below the ceiling.
    const float health = body->Health->Current;
    Step();
    EXPECT_FALSE(danger->IsActive());
    EXPECT_FLOAT_EQ(body->Health->Current, health);
}

TEST_F(PlayerTest, HardLandingsHurtAndKnockDownButNotInWater) {
    struct Case {
        float speed;
        bool inWater;
        float damage;
    };
    // The first row expects 16 * 80 / 75 = 17.07 damage, where 80 is the body's mass. A fall at 10
    // costs nothing, and neither does the fall at 14 when the body is in water.
    const Case cases[] = {
        {14.0f, false, 16.0f * 80.0f / 75.0f}, {10.0f, false, 0.0f}, {14.0f, true, 0.0f}};
    for (const Case& c : cases) {
        // The first row leaves the body hurt and hidden under a ragdoll; this brings it back with
        // full health before the next landing.
        body->Resurrect();
        body->IsInWater = c.inWater;
        const float before = body->Health->Current;
        // The landing is reported straight to the callback with no step in between, so the
        // IsInWater value written above is the one that counts. Falling is a negative y speed.
        controller->OnFallImpactCallback(Vector3(3, -c.speed, 0));
        EXPECT_NEAR(before - body->Health->Current, c.damage, 1e-3f) << c.speed;
        EXPECT_EQ(KnockedDown(), c.damage > 0.0f) << c.speed;
        if (c.damage > 0.0f) {
            EXPECT_EQ(body->LastDamageType, DamageType::Collision);
            EXPECT_NEAR(c.damage, 17.07f, 0.01f);
        }
    }
    EXPECT_EQ(effects->GetComponent<Game::Character::Effects::Fall>(), nullptr)
        << "no camera dip in the first 5 s";
}

TEST_F(PlayerTest, SuperheroLandingsShakeAndBlastAtMostTwiceASecond) {
    GameObject* blastTemplate = world().CreateTemplate("Blast");
    blastTemplate->AddComponent<Explosion>();
    blastTemplate->AddComponent<WhereDisabled>();
    body->LandingExplosionPrefab = blastTemplate;
    body->UseSuperLandingExplosion = true;
    controller->useSuperheroLandings = true;
    // The body was initialised by the fixture before this test set the landing flags, so it has to
    // be told to update its fall handling.
    body->UpdateOnFallImpact();
    sensor->groundHeight = -0.5f;
    body->transform()->SetPosition(Vector3(4, 0, 2));
    RunFor(2.1f);

    // Tells whether a landing set off a blast by comparing the stored time before and after. This
    // works as long as the clock has moved since the last blast; one at the same instant would
    // look like none.
    const auto land = [&](float speed) {
        const float before = body->lastLandingExplosionTime;
        controller->OnFallImpactCallback(Vector3(20, -speed, 0));
        return body->lastLandingExplosionTime != before;
    };
    // 4.9 and 5.0 enclose the smallest speed that counts, and 5.0 itself already does.
    EXPECT_FALSE(land(4.9f));
    EXPECT_EQ(effects->GetComponent<Game::Character::Effects::Fall>(), nullptr);
    EXPECT_TRUE(land(5.0f));
    auto* fall = effects->GetComponent<Game::Character::Effects::Fall>();
    ASSERT_NE(fall, nullptr);
    EXPECT_TRUE(fall->Playing);
    EXPECT_FLOAT_EQ(fall->ImpactVelocity, 5.0f) << "the sideways speed has weight 0";
    Explosion* blast = nullptr;
    // The search includes inactive objects because the blast has already been switched off.
    // Looking at Fired leaves out pooled copies that never went off.
    for (Explosion* pooled : engine::FindObjectsOfType<Explosion>(true)) {
        if (pooled->Fired > 0) {
            ASSERT_EQ(blast, nullptr) << "one blast";
            blast = pooled;
        }
    }
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->Fired, 1);
    const Vector3 at = blast->GetComponent<WhereDisabled>()->position;
    // x and z come from the body and the height from the sensor: the blast sits 0.03 above the
    // ground reading of -0.5, not at the body's own height of 0.
    EXPECT_NEAR((at - Vector3(4, -0.47f, 2)).magnitude(), 0.0f, 1e-5f) << "on the ground";
    ASSERT_EQ(blast->IgnoredObjects.size(), 1u);
    EXPECT_EQ(blast->IgnoredObjects[0].get(), body->gameObject()) << "the player is spared";

    RunFor(0.4f);
    // Stopped by hand so that Playing can turn true again only through the next landing, which
    // comes 0.4 s after the blast and is too early for another.
    fall->Stop();
    EXPECT_FALSE(land(6.0f)) << "within the cooldown";
    EXPECT_TRUE(fall->Playing) << "the camera still dips";
    // Together with the 0.4 s before, 0.52 s have passed since the first blast, just over the half
    // second that must lie between two.
    RunFor(0.12f);
    EXPECT_TRUE(land(6.0f));
    EXPECT_FLOAT_EQ(body->Health->Current, 100.0f);
    EXPECT_FALSE(KnockedDown());
}

TEST_F(PlayerTest, WhoDrownsInWhichWater) {
    struct Case {
        const char* name;
        bool transformer;
        bool inVehicle;
        bool swimming;
        float stamina;
        bool flying;
        bool inWater;
        bool drowns;
    };
    // A robot or someone seated in a car drowns whatever the stamina, a swimmer once it reaches 0,
    // and someone wading not at all. Flying and being dry each override the other conditions,
    // which is why those rows set several of them.
    const Case cases[] = {
        {"robot standing in water", true, false, false, 50.0f, false, true, true},
        {"swimmer with stamina", false, false, true, 10.0f, false, true, false},
        {"exhausted swimmer", false, false, true, 0.0f, false, true, true},
        {"wading without stamina", false, false, false, 0.0f, false, true, false},
        {"seated in a sinking car", false, true, false, 50.0f, false, true, true},
        {"flying over water", true, false, true, 0.0f, true, true, false},
        {"dry", true, true, true, 0.0f, false, false, false},
    };
    // Every field the check depends on is rewritten in each row and no step runs in between, so no
    // row inherits from another and the sensor or swimming values cannot be recomputed.
    for (const Case& c : cases) {
        body->Health->Current = 100.0f;
        body->IsTransformer = c.transformer;
        interactions->inVehicle = c.inVehicle;
        body->IsSwiming = c.swimming;
        Stamina().Current = c.stamina;
        body->defMoveState = c.flying ? MoveState::Fly : MoveState::Default;
        sensor->currSurfaceStatePack.InWater = c.inWater;
        EXPECT_EQ(body->CheckDrowning(), c.drowns) << c.name;
        // Health falls exactly when the check answers true, so calling CheckDrowning is not a mere
        // query: it deals the damage itself.
        EXPECT_EQ(body->Health->Current < 100.0f, c.drowns) << c.name;
    }
    body->IsTransformer = false;
    body->defMoveState = MoveState::Default;
    // The last row was dry and left health at 100. The check still answers true for the exhausted
    // swimmer, but this flag keeps the damage away.
    body->CanBeInWater = true;
    sensor->currSurfaceStatePack.InWater = true;
    body->IsSwiming = true;
    Stamina().Current = 0.0f;
    EXPECT_TRUE(body->CheckDrowning());
    EXPECT_FLOAT_EQ(body->Health->Current, 100.0f) << "at home in water: drowning hurts not";

    body->IsInWater = true;
    Water(3.0f);
    EXPECT_TRUE(body->CheckSwiming());
    body->IsTransformer = true;
    EXPECT_FALSE(body->CheckSwiming()) << "the robot walks the bottom";
}

TEST_F(PlayerTest, TheWindRisesTowardsTheCeiling) {
    auto clip = engine::AudioClip::FromLength("Wind", 5.0f);
    body->FlySounds = {clip};
    body->defMoveState = MoveState::Fly;
    controller->forwardAmount = -0.5f;
    controller->strafeAmount = 0.2f;
    const float volume = SoundManager::instance().GetSoundValue();
    struct Case {
        float maxHigh;
        float height;
        float pitch;
        float volume;
    };
    // Both values grow with the square of height over ceiling. Halfway up, that is 0.25, giving a
    // pitch of 0.5 + 0.75 * 0.25 = 0.6875 and a volume of 0.5 + 0.25 = 0.75. A ceiling of 0 leaves
    // no ratio to form and counts as full height.
    const Case cases[] = {
        {100.0f, 100.0f, 1.25f, 1.5f},
        {100.0f, 0.0f, 0.5f, 0.5f},
        {100.0f, 50.0f, 0.5f + 0.75f * 0.25f, 0.75f},
        {0.0f, 10.0f, 1.25f, 1.5f}, // a ceiling at the ground: as at the ceiling
    };
    for (const Case& c : cases) {
        controller->MaxHigh = c.maxHigh;
        body->transform()->SetPosition(Vector3(0, c.height, 0));
        body->Footsteps();
        EXPECT_NEAR(body->AudioSource->pitch(), c.pitch, 1e-4f) << c.maxHigh << " " << c.height;
        // The source takes volumes up to 1.
        EXPECT_NEAR(body->AudioSource->volume(), std::min(c.volume * volume, 1.0f), 1e-4f)
            << c.height;
        EXPECT_TRUE(body->FlyingSound);
        EXPECT_EQ(body->AudioSource->clip(), clip);
    }
    // Leaving flight has to stop the wind and put the pitch back to 1, or later sounds from the
    // same source would play at the wind's pitch.
    body->defMoveState = MoveState::Default;
    body->Footsteps();
    EXPECT_FALSE(body->FlyingSound);
    EXPECT_FALSE(body->AudioSource->isPlaying());
    EXPECT_FLOAT_EQ(body->AudioSource->pitch(), 1.0f);
}

TEST_F(PlayerTest, DeathLaysARagdollOnceOrGoesToTheCar) {
    GameObject* shieldObject = Create("Shield");
    shieldObject->transform()->SetParent(body->transform());
    auto* shield = shieldObject->AddComponent<PowerShield>();
    shield->powerShieldIsActive = true;
    body->powerShield = shield;

    body->Die();
    EXPECT_TRUE(body->Dead);
    EXPECT_TRUE(KnockedDown()) << "the death ragdoll";
    EXPECT_TRUE(deaths->isDied);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), dead);
    EXPECT_FALSE(shield->powerShieldIsActive) << "the shield empties with its owner";
    EXPECT_TRUE(body->gameObject() != nullptr) << "the player is not pooled";

    // The flag is cleared so that a second report would show. The body is already dead, so OnDie
    // has to leave it untouched.
    deaths->isDied = false;
    body->OnDie();
    EXPECT_FALSE(deaths->isDied) << "a second death is ignored";

    body->Resurrect();
    // Set after the resurrection and before the death, so this death is handled as one at the
    // wheel: no ragdoll is laid and the manager takes the player out of the vehicle.
    interactions->inVehicle = true;
    body->Die();
    EXPECT_TRUE(body->Dead);
    EXPECT_FALSE(interactions->inVehicle) << "the interaction manager took the death";
    EXPECT_EQ(body->CurrentRagdoll(), nullptr);
    EXPECT_TRUE(deaths->isDied) << "reported once, by the death at the wheel";
}

TEST_F(PlayerTest, AKnockedDownPlayerWhoDiesStaysInThatRagdoll) {
    body->ReplaceOnRagdoll(true, false);
    ASSERT_TRUE(KnockedDown());
    // Kept for comparison: dying must go on using this ragdoll instead of laying a second one, and
    // must take away its ability to stand the body up again.
    GameObject* ragdoll = body->CurrentRagdoll();
    auto* wakeUper = ragdoll->GetComponentInChildren<RagdollWakeUper>(true);
    ASSERT_NE(wakeUper, nullptr);
    body->Die();
    EXPECT_EQ(body->CurrentRagdoll(), ragdoll);
    EXPECT_FALSE(wakeUper->canWakeUp);
}

TEST_F(PlayerTest, AKnockDownEndsTheFlightOnlyWhenTheControllerSaysSo) {
    for (bool keep : {true, false}) {
        // The first pass leaves the body knocked down. Resurrect also puts the base state back to
        // Default, so flight has to be set after it.
        body->Resurrect();
        controller->KeepFlyingAfterRagdoll = keep;
        body->defMoveState = MoveState::Fly;
        body->ReplaceOnRagdoll(true, false);
        EXPECT_EQ(body->IsFlying(), keep);
        EXPECT_EQ(start->LastConfig(), "Ragdoll");
    }
}

TEST_F(PlayerTest, ContactsByLayerAndLandingKind) {
    struct Case {
        const char* name;
        int layer;
        bool superhero;
        bool hurts;
    };
    // The small layer does no harm and the superhero setting shrugs off an ordinary car, but a
    // body on layer 9 hurts in either case.
    const Case cases[] = {
        {"a car", 0, false, true},
        {"a small crate", 12, false, false},
        {"a car, superhero", 0, true, false},
        {"a truck, superhero", 9, true, true},
        {"a truck", 9, false, true},
    };
    for (const Case& c : cases) {
        body->Resurrect(); // up again, and still where a crate pushed it
        body->transform()->SetPositionAndRotation(Vector3::zero, engine::Quaternion::identity);
        controller->useSuperheroLandings = c.superhero;
        GameObject* box = Create("Box");
        box->SetLayer(c.layer);
        box->transform()->SetPosition(Vector3(0, 1, 2));
        box->AddComponent<engine::BoxCollider>();
        auto* rigidbody = box->AddComponent<engine::Rigidbody>();
        rigidbody->SetUseGravity(false);
        rigidbody->SetMass(1000.0f);
        // From 2 units ahead at 20 units per second, and without gravity to pull it down, the box
        // reaches the body in about 0.1 s, well within the half second that follows.
        rigidbody->SetVelocity(Vector3(0, 0, -20));
        RunFor(0.5f);
        EXPECT_EQ(body->Health->Current < 100.0f, c.hurts) << c.name;
        EXPECT_EQ(KnockedDown(), c.hurts) << c.name;
        if (c.hurts) {
            EXPECT_EQ(cameras->CameraTarget.get(), body->GetRagdollHips())
                << c.name << ": the camera follows the ragdoll";
        }
        // The box is removed and a step passes before the next row, so that one starts without the
        // old box in the way.
        engine::Object::Destroy(box);
        Step();
    }
}

TEST_F(PlayerTest, ResurrectionRestoresEverythingInOrder) {
    auto* transformer = body->gameObject()->AddComponent<Transformer>();
    body->Transformer = transformer;
    body->IsTransformer = true;
    body->transform()->SetPosition(Vector3(3, 0, 4));
    body->Die();
    ASSERT_EQ(cameras->GetCurrentCameraMode(), dead);
    EXPECT_FALSE(transformer->inited);
    bool ragdollWasOut = false;
    // Notes whether the ragdoll is still lying there when the event fires, which shows that the
    // event comes before the ragdoll is cleared away.
    body->ResurrectedEvent.Add([&] { ragdollWasOut = body->CurrentRagdoll() != nullptr; });
    // From here on, everything that resurrection should restore is first put into a wrong state,
    // so that none of the checks below can pass by default.
    Stamina().Current = 10.0f;
    body->defMoveState = MoveState::Fly;
    rope->state = RopeNamespace::State::increasing;
    traffic->wildTransformerToSpawnTime = 3.0f;
    SubPanelsController* panel = CharacterPanel();
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    ASSERT_EQ(panel->currentPanelIndex, 1);
    auto* animator = body->gameObject()->AddComponent<engine::Animator>();
    animator->SetEnabled(false);
    controller->SetEnabled(false);
    // Cleared right before the call, so the order examined below comes from the resurrection
    // alone.
    start->calls.clear();

    body->Resurrect();
    EXPECT_TRUE(ragdollWasOut) << "the health comes back first";
    EXPECT_EQ(body->CurrentRagdoll(), nullptr);
    EXPECT_FALSE(body->Dead);
    EXPECT_TRUE(body->gameObject()->activeSelf());
    EXPECT_EQ(body->transform()->position(), Vector3(3, 0, 4)) << "restored in place";
    EXPECT_FLOAT_EQ(body->Health->Current, 100.0f);
    EXPECT_FLOAT_EQ(Stamina().Current, 100.0f);
    EXPECT_EQ(rope->state, RopeNamespace::State::disabled);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(cameras->GetCurrentCameraMode(), start);
    EXPECT_EQ(start->Target.get(), body->transform());
    // Compares the last three calls, so earlier ones made while switching modes do not matter, but
    // nothing may follow the final reset.
    const std::vector<std::string> tail(start->calls.end() - 3, start->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Reset", "Config:Default", "Reset"}))
        << "switched back, then the default configuration, then the mode's reset";
    EXPECT_EQ(map->Target.get(), body->gameObject());
    EXPECT_FLOAT_EQ(traffic->wildTransformerToSpawnTime, traffic->WildTransformerSpawnCooldown);
    EXPECT_EQ(body->defMoveState, MoveState::Default);
    EXPECT_EQ(panel->currentPanelIndex, 0);
    EXPECT_TRUE(controller->resetNearWalls);
    EXPECT_TRUE(transformer->inited);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
}

TEST_F(PlayerTest, TheResetSlotResetsTheCameraAndRestoresTheBodyDeadOrAlive) {
    body->Health->Current = 40.0f;
    Stamina().Current = 10.0f;
    body->defMoveState = MoveState::Fly;
    // The camera is put into the dead mode although the body lives, so finding the starting mode
    // afterwards shows that the slot reset it.
    cameras->SetMode(dead, false);
    Hold(InputType::Reset);
    Step();
    EXPECT_EQ(cameras->GetCurrentCameraMode(), start);
    EXPECT_FALSE(body->Dead);
    EXPECT_FLOAT_EQ(body->Health->Current, 100.0f) << "a living body is restored in place";
    EXPECT_FLOAT_EQ(Stamina().Current, Stamina().Max);
    EXPECT_EQ(body->defMoveState, MoveState::Default) << "back on foot";
    EXPECT_TRUE(body->inputs.reset) << "the controller is reset too";

    // A dead body lies hidden under its ragdoll and steps no more; one that stays shown
    // (no ragdoll could be laid) watches from the dead mode until the slot brings it back.
    Hold(InputType::Reset, false);
    body->Die();
    // Death hid the body under its ragdoll. Showing it again lets it step, and with the slot
    // released that step must leave it dead.
    body->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(cameras->GetCurrentCameraMode(), dead) << "the dead watch from the dead mode";
    Hold(InputType::Reset);
    Step();
    EXPECT_FALSE(body->Dead);
    EXPECT_FLOAT_EQ(body->Health->Current, 100.0f);
}

TEST_F(PlayerTest, TheMoveVectorFollowsTheCameraAndTheWalkSlot) {
    // A yaw of 90 degrees turns forward input into world +x. The pitch of 30 checks that the
    // camera's tilt neither lifts the move vector nor shortens it.
    cameras->VelixCamera->transform()->SetRotation(engine::Quaternion::Euler(30, 90, 0));
    Move(Vector2(0.0f, 1.0f));
    Step();
    EXPECT_NEAR(body->move.x, 1.0f, 1e-4f) << "the camera's heading, level";
    EXPECT_NEAR(body->move.y, 0.0f, 1e-4f);
    Hold(InputType::Walk);
    // The diagonal (1, 1) has a length of about 1.41; it is first brought to 1 and then halved to
    // 0.5 by the walk slot.
    Move(Vector2(1.0f, 1.0f));
    Step();
    EXPECT_NEAR(body->move.magnitude(), 0.5f, 1e-4f) << "normalised, then halved";
    // Reverses the meaning of the walk slot, which is still held, so the same input now gives the
    // full length of 1.
    body->WalkByDefault = true;
    Step();
    EXPECT_NEAR(body->move.magnitude(), 1.0f, 1e-4f) << "the walk slot now runs";
    // The look point lies 100 units from the body along its look vector, so it moves with the body
    // and is no fixed place in the scene.
    EXPECT_EQ(body->lookPos, body->transform()->position() + body->LookVector() * 100.0f);
}

} // namespace

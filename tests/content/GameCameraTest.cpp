// The camera of the built-in scenes: the shipped configurations and the Game rig.

#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CarConfig.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/DebugConfig.h"
#include "game/camera/EffectManager.h"
#include "game/camera/EmptyConfig.h"
#include "game/camera/FPSConfig.h"
#include "game/camera/Fall.h"
#include "game/camera/FlyConfig.h"
#include "game/camera/LookAtConfig.h"
#include "game/camera/OrbitConfig.h"
#include "game/camera/RPGConfig.h"
#include "game/camera/RTSConfig.h"
#include "game/camera/SharkConfig.h"
#include "game/camera/ThirdPersonCameraMode.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/camera/ThirdPersonConfigBIG.h"
#include "game/camera/TransparencyManager.h"
#include "game/input/MobileControls.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vector3;
using Game::Character::CameraManager;
namespace Configs = Game::Character::Config;

// The constructor registers the content but loads no scene, because several tests need only the
// shipped assets. Those that need a rig call Load themselves.
class GameCameraTest : public testing_support::SceneFixture {
protected:
    GameCameraTest() { content::RegisterContent(world()); }

    // Loads at once and steps, so that the rig has started before its manager is handed out.
    // Callers check the result for null.
    CameraManager* Load(const char* scene) {
        world().LoadSceneNow(scene);
        Step();
        return CameraManager::Instance();
    }
    // Adds logged exceptions to logged errors, so that a mode or effect that throws also fails the
    // tests ending with this count.
    [[nodiscard]] int Errors() {
        return log().Count(engine::LogLevel::Error) + log().Count(engine::LogLevel::Exception);
    }
};

TEST_F(GameCameraTest, ShippedConfigurationsHoldEveryModeTheCharactersSelect) {
    // Wants a loaded asset behind the configuration and then each listed mode by name. Further
    // modes in the asset are allowed. The messages name the configuration and the mode, since many
    // pass through here.
    const auto check = [this](Configs::Config& config, std::initializer_list<const char*> modes) {
        EXPECT_NE(config.ResourceAsset, nullptr) << config.ClassName();
        for (const char* mode : modes) {
            EXPECT_TRUE(config.Params.Contains(mode)) << config.ClassName() << " " << mode;
        }
    };
    // The modes shared by the two third-person configurations. They are checked against one list,
    // so that neither can lack a mode that the other has.
    const std::initializer_list<const char*> body = {
        "Default",  "Crouch",         "Aim",        "MeleeAim",          "Sprint",
        "SuperFly", "SuperFlySprint", "WallClimb",  "SuperFlyNearWalls", "Ragdoll",
        "BigFoot",  "MechSpider",     "Transformer"};
    check(*Create("A")->AddComponent<Configs::ThirdPersonConfig>(), body);
    Configs::Config& big = *Create("B")->AddComponent<Configs::ThirdPersonConfigBIG>();
    check(big, body);
    // The big configuration has this mode on top of the shared ones. The collision configuration
    // below spells its own as TransformerBIG, so the two names have to be kept as they are.
    check(big, {"TransformerBig"});
    EXPECT_FLOAT_EQ(big.GetFloatMax("Distance"), 50.0f);
    check(*Create("C")->AddComponent<Configs::CollisionConfig>(),
          {"Default", "Transformer", "TransformerBIG", "Shark"});
    check(*Create("D")->AddComponent<Configs::CarConfig>(),
          {"Default", "Bike", "Tank", "Helicopter", "Truck"});
    check(*Create("E")->AddComponent<Configs::FlyConfig>(),
          {"Default", "Glide", "Aircraft", "Shark"});
    check(*Create("F")->AddComponent<Configs::SharkConfig>(), {"Default", "Shark"});
    check(*Create("G")->AddComponent<Configs::DeadConfig>(), {"Default"});
    // The camera kit's other modes.
    check(*Create("H")->AddComponent<Configs::DebugConfig>(), {"Default"});
    check(*Create("I")->AddComponent<Configs::EmptyConfig>(), {"Default"});
    check(*Create("J")->AddComponent<Configs::FPSConfig>(), {"Default", "Crouch"});
    check(*Create("K")->AddComponent<Configs::LookAtConfig>(), {"Default"});
    check(*Create("L")->AddComponent<Configs::OrbitConfig>(), {"Default"});
    check(*Create("M")->AddComponent<Configs::RPGConfig>(), {"Default", "Interior"});
    check(*Create("N")->AddComponent<Configs::RTSConfig>(), {"Default"});
    // A configuration that loads with a warning fails here, even if all its listed modes are
    // present.
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(GameCameraTest, GameRigFollowsAWalkerAndComesInFrontOfAWall) {
    CameraManager* manager = Load("Game");
    ASSERT_NE(manager, nullptr);
    // The rig has to start in third-person mode, because the test never chooses one and the
    // distances below are those of that mode.
    ASSERT_NE(dynamic_cast<Game::Character::Modes::ThirdPersonCameraMode*>(manager->currMode.get()),
              nullptr);
    engine::GameObject* walker = Create("Walker");
    walker->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    manager->SetCameraTarget(walker->transform());
    engine::Transform* view = manager->VelixCamera->transform();

    // The walker moves by the time of one step, so its speed is 2 m/s whatever the step length.
    // Over 3 s it covers 6 m.
    const float frame = engine::Time::deltaTime();
    for (int i = 0; i < 90; ++i) { // 3 s at 2 m/s straight on
        walker->transform()->SetPosition(walker->transform()->position() +
                                         Vector3::forward * (2.0f * frame));
        Step();
        // Checked at each step, not just at the end: the camera may lag while the walker moves,
        // but must never overtake it.
        EXPECT_LT(view->position().z, walker->transform()->position().z);
    }
    // Gives the camera time to catch up with the walker, now standing still, before its resting
    // place 2 m behind is measured.
    RunFor(2.0f);
    const Vector3 body = walker->transform()->position();
    EXPECT_NEAR(view->position().x, body.x, 0.01f);
    EXPECT_NEAR(view->position().y, body.y, 0.01f);
    EXPECT_NEAR(view->position().z, body.z - 2.0f, 0.02f);

    // A wall whose face is 1 m behind the walker, between it and the camera.
    auto* wall = Create("Wall")->AddComponent<engine::BoxCollider>();
    wall->SetSize(Vector3(10.0f, 6.0f, 0.2f));
    // The wall is 0.2 m thick with its centre 1.1 m behind the walker, so it fills the space from
    // 1.0 to 1.2 m. The camera rests at 2 m, beyond it, and must come closer than 1.0 m to stand
    // in front.
    wall->transform()->SetPosition(body + Vector3(0.0f, 0.0f, -1.1f));
    RunFor(3.0f);
    EXPECT_GT(view->position().z, body.z - 1.0f) << "in front of the wall";
    EXPECT_GT(view->position().y, body.y) << "looking from nearer the head";
    EXPECT_EQ(Errors(), 0);
}

// Asks for each axis by name, so that one missing from the input settings fails here under its own
// name, without a camera mode having to read it first.
TEST_F(GameCameraTest, ShippedInputSettingsNameEveryAxisThePresetsRead) {
    for (const char* name : {"Horizontal",
                             "Vertical",
                             "Horizontal_R",
                             "Vertical_R",
                             "Mouse X",
                             "Mouse Y",
                             "Mouse ScrollWheel",
                             "ZoomIn",
                             "ZoomOut",
                             "RotatePan",
                             "RotateLeft",
                             "RotateRight",
                             "Pan",
                             "Waypoint",
                             "Aim",
                             "Fire",
                             "Crouch",
                             "Walk",
                             "Jump",
                             "Sprint",
                             "Reset",
                             "Jab",
                             "Cross",
                             "ShootRope",
                             "Fly",
                             "Action",
                             "Submit",
                             "Cancel"}) {
        EXPECT_TRUE(engine::Input::HasAxis(name)) << name;
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(GameCameraTest, ShippedTouchLayoutsLoadEveryControl) {
    using Game::Character::Input::MobileControls;
    auto* controls = Create("MobileControls")->AddComponent<MobileControls>();
    struct Case {
        MobileControls::Layout layout;
        std::size_t count;
    };
    // Each layout must replace the one before: after FPS with 6 controls, Orbit has to give 4 and
    // not 10. ThirdPerson stays last, because its 7 controls are what must still be there after
    // the empty layout.
    for (const Case c :
         {Case{MobileControls::Layout::FPS, 6}, Case{MobileControls::Layout::Orbit, 4},
          Case{MobileControls::Layout::RPG, 4}, Case{MobileControls::Layout::RTS, 4},
          Case{MobileControls::Layout::ThirdPerson, 7}}) {
        controls->LoadLayout(c.layout);
        EXPECT_EQ(controls->Controls().size(), c.count) << static_cast<int>(c.layout);
    }
    controls->LoadLayout(MobileControls::Layout::Empty); // no such asset: nothing changes
    EXPECT_EQ(controls->Controls().size(), 7u);
    EXPECT_EQ(Errors(), 0);
}

// Goes through the modes on one rig without reloading, so that each takes over the camera where
// the last one left it. Ending with ThirdPerson tests the way back to normal play.
TEST_F(GameCameraTest, GameRigRunsEveryModeTheVehiclesDeathAndTheShopSelect) {
    using Type = Game::Character::Modes::Modes::Type;
    CameraManager* manager = Load("Game");
    ASSERT_NE(manager, nullptr);
    engine::GameObject* body = Create("Body");
    body->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    manager->SetCameraTarget(body->transform());
    for (const Type type : {Type::ThirdPersonVehicle, Type::Fly, Type::Shark, Type::Dead,
                            Type::Shop, Type::ThirdPerson}) {
        EXPECT_EQ(manager->SetMode(type, false)->Type(), type);
        // The body covers 6 m in each mode and is not put back between them.
        for (int i = 0; i < 30; ++i) {
            body->transform()->SetPosition(body->transform()->position() + Vector3::forward * 0.2f);
            Step();
        }
        // A loose limit that catches a camera left behind. One that stopped at the start would be
        // about 24 m away by the fourth mode, past the 20 m.
        EXPECT_LT(Vector3::Distance(manager->VelixCamera->transform()->position(),
                                    body->transform()->position()),
                  20.0f)
            << engine::EnumName(type);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(GameCameraTest, TestSceneFadesThePillarAndIgnoresTheTrigger) {
    CameraManager* manager = Load(content::scenes::CameraTest);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->CameraTarget, nullptr);
    EXPECT_EQ(manager->CameraTarget->gameObject()->name(), "Player");
    RunFor(4.0f); // in from the rig's start 6.7 m away
    const Vector3 view = manager->VelixCamera->transform()->position();
    // The camera reaches its normal 2 m although a pillar and a trigger stand in the way. The
    // pillar is faded instead, which the alpha below 0.9 confirms.
    EXPECT_NEAR(view.z, -2.0f, 0.02f) << "neither the pillar nor the trigger blocks";
    engine::GameObject* pillar = engine::GameObject::Find("Pillar");
    ASSERT_NE(pillar, nullptr);
    EXPECT_TRUE(Game::Character::Collision::TransparencyManager::Instance()->IsFading(pillar));
    EXPECT_LT(Game::Character::Collision::TransparencyManager::GetAlpha(pillar), 0.9f);

    // The rig's effects are set up there: a hard landing dips the camera at most 2 m.
    auto* fall = Game::Character::Effects::EffectManager::Instance()
                     ->Create<Game::Character::Effects::Fall>();
    // A positive mass shows that the effect came with settings from the rig.
    EXPECT_GT(fall->Mass, 0.0f);
    // The velocity is set before Play, as it is the input from which this landing's dip is made.
    fall->ImpactVelocity = 20.0f;
    fall->Play();
    // Starts from the height copied before the effect and keeps the lowest one seen. The dip is
    // over when playing ends, so reading the height just then could miss it.
    float lowest = view.y;
    while (fall->Playing) {
        Step();
        lowest = std::min(lowest, manager->VelixCamera->transform()->position().y);
    }
    EXPECT_LT(lowest, view.y);
    // The dip may be 2 m at most, with a millimetre of slack for float rounding. The check before
    // it makes sure that there was a dip at all.
    EXPECT_GE(lowest, view.y - 2.0f - 1e-3f);
    EXPECT_EQ(Errors(), 0);
}

} // namespace

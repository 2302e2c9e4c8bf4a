// The NPC body's content in the "Game" scene: a test NPC that the robot runs into falls as
// its ragdoll, lies until still, gets up where it fell and stands again.

#include "content/Content.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PlayerBody.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/ai/PedestrianHumanoidController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/Config.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/RagdollDamageReciever.h"
#include "game/characters/RagdollStatus.h"
#include "game/city/TrafficManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/TalkingObject.h"
#include "game/ui/UIGame.h"
#include "tests/support/SceneFixture.h"

#include <set>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Player;

// Shared ground for tests that play out in "Game". The fixture registers the content but leaves
// loading the scene to each test, which does it first and runs one frame before it spawns or looks
// anything up. The prefs, the profile's reset stages and the input script are reached through
// static calls and so do not belong to one world. That is why they are cleared on the way in as
// well as on the way out.
class NpcContentTest : public testing_support::SceneFixture {
protected:
    // Stored state goes first and the content is registered after it, so nothing built from the
    // content can read what an earlier test saved.
    NpcContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~NpcContentTest() override {
        // A script started by a test may still hold buttons down when the test ends, above all
        // when a failed assertion leaves it early. Stopping it here keeps that input out of the
        // next test.
        engine::InputScript::Stop();
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Takes the test NPC from the pool with no rotation, so it faces +z, the way the tests send
    // the robot running. It needs the pool manager of a loaded scene. The NPC stays owned by the
    // pool and the pointer is only borrowed.
    HumanoidStatusNPC* Spawn(const Vector3& position) {
        return PoolManager::Instance().GetFromPool<HumanoidStatusNPC>(
            world().GetTemplate(content::scenes::TestNpcTemplate), position,
            engine::Quaternion::identity);
    }
};

TEST_F(NpcContentTest, AKnockedDownNpcsRagdollTakesDamageOnItsMainBonesAndCanGetUp) {
    world().LoadScene("Game");
    Step();
    HumanoidStatusNPC* npc = Spawn({5, 0, -10});
    GameObject* ragdoll = nullptr;
    // The ragdoll comes back through the second argument. It starts as null so that the assertion
    // below proves the call filled it in.
    npc->ReplaceOnRagdoll(true, ragdoll);
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_NE(ragdoll->GetComponent<RagdollStatus>(), nullptr) << "its health on the root";
    // Collecting the names in a set makes the order of the children irrelevant. A missing bone and
    // an unexpected one both fail the comparison.
    std::set<std::string> bones;
    for (auto* reciever : ragdoll->GetComponentsInChildren<RagdollDamageReciever>()) {
        bones.insert(reciever->gameObject()->name());
    }
    EXPECT_EQ(bones, (std::set<std::string>{"hips", "head", "chest", "upper_arm.L", "upper_arm.R",
                                            "shin.L", "shin.R"}));
    // The path runs from the ragdoll's root through each parent by name, so renaming or moving a
    // bone in the rig makes this lookup return null.
    engine::Transform* chest = ragdoll->transform()->Find("metarig/hips/spine/chest");
    ASSERT_NE(chest, nullptr);
    // The sensor is an object of its own, linked from the receiver. As a child of the chest it
    // moves with that bone while the body tumbles.
    const GameObject* sensor = chest->GetComponent<RagdollDamageReciever>()->RecieverSensor.get();
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->transform()->parent(), chest) << "the chest sensor hangs on the chest";
    const auto* animator = ragdoll->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The toes are asked for through the humanoid bone map and not by path, so this checks the
    // mapping of the rig as well as the bone itself.
    EXPECT_NE(animator->GetBoneTransform(engine::HumanBodyBones::LeftToes), nullptr);
    EXPECT_NE(animator->runtimeAnimatorController(), nullptr) << "the get-up clips";
    // Read while the NPC is down. Its parent must be the hips, the bone whose position the later
    // tests use as the place where the body lies.
    RagdollWakeUper* controller = npc->currentWakeUper.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->transform()->parent()->name(), "hips");
    // Eight seconds must cover the whole round of lying, blending and standing up. The ragdoll
    // pointer taken earlier is still read afterwards, because the ragdoll is switched off and not
    // destroyed.
    RunFor(8.0f);
    EXPECT_TRUE(npc->gameObject()->activeSelf()) << "up again";
    EXPECT_FALSE(ragdoll->activeSelf());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The robot sprints into the back of a civilian standing in the street ahead: the blow (twice
// as hard from behind) knocks it down; it lies until still, blends into the get-up, and is on
// its feet again where it fell, with what the blow left of its health.
TEST_F(NpcContentTest, TheRobotRunsIntoAPedestrianWhoFallsLiesStillAndGetsUp) {
    world().LoadScene("Game");
    Step();
    GameObject* root = GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<Player>();
    // The robot's own position is the base, so the gap stays 8 units wherever the scene starts it.
    // Both face +z, which makes the first contact a blow to the back.
    HumanoidStatusNPC* npc = Spawn(root->transform()->position() + Vector3(0, 0, 8));
    // The first entry pushes the stick forward and holds the sprint, and the later one releases
    // both. The release matters for the end of the test, where the NPC's distance is measured from
    // the spot where the robot was left.
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1},
              {"type": "buttonDown", "name": "Sprint"}],
        "2": [{"type": "virtualAxis", "name": "Vertical", "value": 0},
              {"type": "buttonUp", "name": "Sprint"}]
    })"));

    // Contact has to happen within this time. Covering 8 units in 1.6 s takes about 5 units per
    // second on average, a little less once the width of the two bodies is taken off.
    RunFor(1.6f);
    ASSERT_NE(npc->currentRagdoll, nullptr) << "run over from behind";
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    // Together the two bounds ask for a blow that hurts but does not kill. What is left is kept in
    // "hurt" to show later that lying and getting up neither heal nor harm.
    EXPECT_LT(npc->Health->Current, npc->Health->Max);
    EXPECT_GT(npc->Health->Current, 0.0f);
    const float hurt = npc->Health->Current;
    // The wake-up controller and the ragdoll are kept as plain pointers now, since the NPC drops
    // its link to the ragdoll once it stands and both are still needed after that.
    RagdollWakeUper* controller = npc->currentWakeUper.get();
    ASSERT_NE(controller, nullptr);
    GameObject* ragdoll = npc->currentRagdoll.get();
    EXPECT_EQ(controller->CurrentState, RagdollState::Ragdolled);
    EXPECT_EQ(player->CurrentRagdoll(), nullptr) << "the robot keeps its feet";

    bool blended = false;
    Vector3 lying;
    // At most 600 frames, 10 s at 60 frames a second, and fewer as soon as the NPC is active
    // again. The state is looked at before each step, so a blend that has begun is seen on the
    // following pass.
    for (int frame = 0; frame < 600 && !npc->gameObject()->activeSelf(); ++frame) {
        // The flag lets only the first blending frame record the position, before the get-up
        // animation can shift the hips. If no blend is ever seen, "lying" stays unset and the
        // expectation on "blended" reports it.
        if (controller->CurrentState == RagdollState::BlendToAnim && !blended) {
            blended = true;
            // The hips are measured and not the ragdoll's root, since the bones are what the
            // physics moves.
            lying = ragdoll->transform()->Find("metarig/hips")->position();
        }
        Step();
    }
    EXPECT_TRUE(blended) << "the ragdoll came to rest and blended into the get-up";
    ASSERT_TRUE(npc->gameObject()->activeSelf()) << "on its feet within 10 s";
    const Vector3 standing = npc->transform()->position();
    // Height is left out, because hips on the ground and the feet of a standing NPC are not at the
    // same level. An offset of 0.6 in x and 0.7 in z gives about 0.92 and passes.
    EXPECT_LT((Vector3(standing.x, 0, standing.z) - Vector3(lying.x, 0, lying.z)).magnitude(), 1.0f)
        << "where it lay";
    EXPECT_NEAR(standing.y, 0.0f, 0.1f) << "on the ground";
    // The y part of the up vector is the cosine of the tilt, so a tolerance of 0.001 allows a lean
    // of roughly 2.5 degrees.
    EXPECT_NEAR(npc->transform()->up().y, 1.0f, 1e-3f) << "upright";
    EXPECT_FLOAT_EQ(npc->Health->Current, hurt);
    EXPECT_EQ(npc->currentRagdoll, nullptr);
    EXPECT_FALSE(ragdoll->activeSelf()) << "the ragdoll went back to its pool";
    // The robot's position is fixed once and both distances are measured from it. Only the NPC's
    // own steps can make the second one larger, whatever the robot does in that second.
    const Vector3 robot = player->transform()->position();
    RunFor(1.0f);
    EXPECT_GT((npc->transform()->position() - robot).magnitude(), (standing - robot).magnitude())
        << "a coward, it runs from the robot that hit it";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(NpcContentTest, ABossShowsItsHealthOnTheHudsBossBar) {
    world().LoadScene("Game");
    Step();
    ASSERT_NE(UIGame::Instance(), nullptr);
    GameObject* bar = UIGame::Instance()->BossHpBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->name(), "BossHpBar");
    // Checked before the boss is spawned, as the bar's hidden state is the starting point of this
    // test.
    EXPECT_FALSE(bar->activeSelf()) << "hidden until a boss brain shows it";
    HumanoidStatusNPC* boss = Spawn({5, 0, -10});
    // The test NPC is turned into a boss after it has left the pool. Faction and health are set
    // before Init, so that the set-up sees a boss with 1500 points, and the hit comes last.
    boss->Faction = Game::Character::CharacterController::Faction::Boss;
    boss->Health->Max = boss->Health->Current = 1500.0f;
    boss->Init();
    // The whole 300 must land: 1500 - 300 = 1200, the number expected on the bar below.
    boss->OnHit(Game::Character::CharacterController::DamageType::Bullet, nullptr, 300.0f,
                Vector3::zero, Vector3::forward, 0.0f);
    const auto* display = bar->GetComponent<Game::Character::Stats::CharacterStatDisplay>();
    ASSERT_NE(display, nullptr);
    // Compares addresses, so the boss has to write to the very display that sits on the HUD bar
    // and not to another one with equal numbers.
    EXPECT_EQ(boss->Health->StatDisplay.get(), display);
    EXPECT_FLOAT_EQ(display->current, 1200.0f);
    EXPECT_FLOAT_EQ(display->max, 1500.0f);
}

// The player's own ragdoll shares the get-up: knocked down in the street, the robot lies until
// still, stands up where it lay, and the camera follows it again with "Default".
TEST_F(NpcContentTest, TheKnockedDownRobotGetsUpAndTheCameraFollowsItAgain) {
    world().LoadScene("Game");
    Step();
    GameObject* root = GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<Player>();
    RunFor(0.5f);
    // The push points along +z with no sideways part, which is why the last checks look at z to
    // tell that the robot stood up away from its start.
    player->ReplaceOnRagdoll(true, Vector3(0, 0, 300), false);
    GameObject* ragdoll = player->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    auto* camera = Game::Character::CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    // Target and mode are checked before any further frame runs, so the camera has to switch
    // within the knock-down call itself.
    EXPECT_EQ(camera->CameraTarget.get(), player->GetRagdollHips()) << "following the ragdoll";
    EXPECT_EQ(camera->GetCurrentCameraMode()->config->GetCurrentMode(), "Ragdoll");
    // The robot's own object is inactive while the ragdoll takes its place, so its becoming active
    // marks the end of the get-up. The limit of 900 frames is 15 s at 60 frames a second.
    for (int frame = 0; frame < 900 && !root->activeSelf(); ++frame) {
        Step();
    }
    ASSERT_TRUE(root->activeSelf()) << "up within 15 s";
    EXPECT_EQ(player->CurrentRagdoll(), nullptr);
    EXPECT_EQ(camera->CameraTarget.get(), root->transform());
    EXPECT_EQ(camera->GetCurrentCameraMode()->config->GetCurrentMode(), "Default");
    EXPECT_NEAR(root->transform()->up().y, 1.0f, 1e-3f) << "upright";
    EXPECT_GT(root->transform()->position().z, 0.5f) << "where the push left it";
    // Being thrown down by this call costs no health, unlike the blow in the pedestrian test.
    EXPECT_FLOAT_EQ(player->Health->Current, player->Health->Max);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(NpcContentTest, EachNpcKindHasItsFactionTemperamentHealthBrainsAndVoice) {
    world().LoadScene("Game");
    Step();
    using content::scenes::GangNpcTemplate;
    using content::scenes::PedestrianNpcTemplate;
    using content::scenes::PoliceNpcTemplate;
    using Game::Character::CharacterController::Faction;
    using Type = BaseNPC::NPCControllerType;
    // One row for each kind of NPC. The name is the template to spawn and also labels each
    // failure, since all rows run through the same checks.
    struct Case {
        const char* name;
        Faction faction;
        ActionType temperament;
        float health;
        // Counts the entries in the phrase list, each of which holds its own clips, and not the
        // clips themselves.
        std::size_t phraseKinds;
    };
    for (const Case& c :
         {Case{PedestrianNpcTemplate, Faction::Civilian, ActionType::Coward, 100.0f, 3},
          Case{GangNpcTemplate, Faction::Gang, ActionType::Agressive, 120.0f, 2},
          Case{PoliceNpcTemplate, Faction::Police, ActionType::Neutral, 150.0f, 3}}) {
        // No frame runs inside the loop, so the checks see each NPC just as it leaves the pool,
        // and the three sharing one spot cannot push or fight each other.
        auto* npc = PoolManager::Instance().GetFromPool<BaseNPC>(
            world().GetTemplate(c.name), Vector3(30, 0, -30), engine::Quaternion::identity);
        ASSERT_NE(npc, nullptr) << c.name;
        // Has to come before the controller changes at the end of the loop, which replace the
        // starting brain.
        EXPECT_EQ(npc->CurrentControllerType(), Type::Simple) << c.name << " stands at first";
        ASSERT_NE(npc->StatusNpc.get(), nullptr);
        EXPECT_EQ(npc->StatusNpc->Faction, c.faction) << c.name;
        EXPECT_FLOAT_EQ(npc->StatusNpc->Health->Current, c.health) << c.name;
        EXPECT_EQ(npc->SpecificNpcLinks->SmartActionType, c.temperament) << c.name;
        EXPECT_NE(npc->SpecificNpcLinks->RightHand.get(), nullptr) << c.name;
        ASSERT_NE(npc->NPCPhrases.get(), nullptr);
        EXPECT_EQ(npc->NPCPhrases->Phrases.size(), c.phraseKinds) << c.name;
        for (const auto& phrase : npc->NPCPhrases->Phrases) {
            for (const auto& clip : phrase.Clips) {
                EXPECT_NE(clip, nullptr) << c.name << " has every voice clip";
            }
        }
        // Both switches are made on the same NPC one after the other. A null result would mean
        // that this kind has no brain of that type.
        EXPECT_NE(npc->ChangeController(Type::Pedestrian), nullptr) << c.name;
        EXPECT_NE(npc->ChangeController(Type::Smart), nullptr) << c.name;
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

namespace {

// A pedestrian walks up the sidewalk beside the street ahead of the robot; the robot sprints
// after it and runs into its back. Knocked down by an unknown hand, it takes the robot for its
// attacker and its combat brain takes over.
TEST_F(NpcContentTest, APedestrianWalkingTheSidewalkIsRunDownAndTurnsOnTheRobot) {
    world().LoadScene("Game");
    Step();
    GameObject* robot = GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(robot, nullptr);
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    // Held by reference, because the points are compared by address further down and a copy would
    // have other addresses.
    RoadMap& sidewalks = *traffic->m_RoadMapPedestrian;
    // Placed close to the first sidewalk point, which the walker is expected to pick by itself
    // before it is given a path.
    HumanoidStatusNPC* npc = Spawn({0.1f, 0, 6.2f});
    BaseNPC* root = npc->BaseNPC.get();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->CurrentControllerType(), BaseNPC::NPCControllerType::Simple);
    // As traffic sends out a pedestrian it spawns.
    root->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    auto* walker = dynamic_cast<PedestrianHumanoidController*>(
        root->ChangeController(BaseNPC::NPCControllerType::Pedestrian));
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->CurrentFromPoint(), &sidewalks[0]) << "its own nearest sidewalk point";
    // With both ends given, the test knows which way the NPC will walk. From z = 6.2 it must pass
    // 8 in the next 2 s, about 0.9 units per second, while x stays between -0.05 and 0.35.
    walker->InitPedestrianPath(&sidewalks, &sidewalks[0], &sidewalks[1], 1);
    RunFor(2.0f);
    const Vector3 walked = npc->transform()->position();
    EXPECT_GT(walked.z, 8.0f) << "walking up the sidewalk";
    EXPECT_NEAR(walked.x, 0.15f, 0.2f) << "on its lane";
    EXPECT_TRUE(walker->IsMoving());

    // The robot starts only now, so the NPC is already walking away when it is caught, and the hit
    // interrupts a path under way.
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1},
              {"type": "buttonDown", "name": "Sprint"}],
        "3": [{"type": "virtualAxis", "name": "Vertical", "value": 0},
              {"type": "buttonUp", "name": "Sprint"}]
    })"));
    // Up to 180 frames, 3 s at 60 frames a second. It stops at the first sight of a ragdoll, so
    // the brain is checked right after the hit and not after the get-up.
    for (int frame = 0; frame < 180 && npc->currentRagdoll == nullptr; ++frame) {
        Step();
    }
    ASSERT_NE(npc->currentRagdoll, nullptr) << "run down from behind";
    auto* fighter = dynamic_cast<SmartHumanoidController*>(root->CurrentController());
    ASSERT_NE(fighter, nullptr) << "the hit handed it to its combat brain";
    EXPECT_TRUE(fighter->HasPersonalTarget(robot->GetComponent<Player>()));
    // The walker outlives the switch and can still be asked. It must no longer be set up, or two
    // brains would hold the same NPC.
    EXPECT_FALSE(walker->IsInited());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

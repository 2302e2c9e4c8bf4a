// The first-run device test: scores, groups, the decision and the result panel; the frame
// rate test at the headless frame time; the processor test's pool; the menu's redirect.

#include "game/flow/PerformanceDetecting.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/flow/CPUTest.h"
#include "game/flow/FpsTest.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/PerformanceDetectingManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/QualityManager.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A test that reports the score it is given when asked.
class ScriptedTest : public PerformanceTest {
public:
    // Counts the starts and never ends by itself, so each test decides when a score arrives by
    // calling Finish.
    void Init() override { ++inits; }
    void EndTesting() override { CallEndTestingEvent(Result, this); }
    // Result has to be written before EndTesting, because the event passes on whatever Result
    // holds at that moment. Finish(30.0f) therefore reports 30 synchronously, and the expectations
    // after it need no frame in between.
    void Finish(float score) {
        Result = score;
        EndTesting();
    }
    int inits = 0;
};

// Gives each test empty preferences, enough memory and a loader that does not stop the thread. The
// decision is read back through QualityManager, the stored flag and the active scene.
class PerformanceDetectingTest : public testing_support::SceneFixture {
protected:
    PerformanceDetectingTest() {
        engine::PlayerPrefs::Reset();
        LoadSceneController::SetBlocker([](std::chrono::milliseconds) {});
        // The loads need a registered scene to switch to, but the tests look only at its name, so
        // the builders stay empty.
        for (const char* name : {"Menu", "CameraDemo", "PerformanceDetecting"}) {
            world().RegisterScene(name, [](engine::Scene&) {});
        }
        engine::DeviceInfo device = engine::SystemInfo::ReadMachine();
        // 4096 lets the scripted tests run on whatever machine hosts the suite; the low-memory
        // test lowers it to 512 before it builds anything.
        device.systemMemorySize = 4096;
        engine::SystemInfo::SetDevice(device);
    }
    ~PerformanceDetectingTest() override {
        // The device, the blocker and the preferences outlive the fixture, so they are put back
        // here or the next test would inherit them.
        engine::SystemInfo::ResetDevice();
        LoadSceneController::SetBlocker(nullptr);
        engine::PlayerPrefs::Reset();
    }

    // The test component, hidden until its groups are set; Wake starts it.
    PerformanceDetecting* Detecting() {
        GameObject* root = Create("PerformanceDetecting");
        // Must come before AddComponent: on an active object the component could start with an
        // empty TestGroups list.
        root->SetActive(false);
        auto* detecting = root->AddComponent<PerformanceDetecting>();
        auto* menu = Create("MainMenuLoader")->AddComponent<LoadSceneController>();
        menu->SceneToLoad = Constants::Scenes::Menu;
        detecting->MainMenuLoader = menu;
        auto* bonus = Create("BonusGameLoader")->AddComponent<LoadSceneController>();
        bonus->SceneToLoad = Constants::Scenes::CameraDemo;
        detecting->BonusGameLoader = bonus;
        detecting->ResultPanel = Create("ResultPanel");
        detecting->ResultPanel->SetActive(false);
        return detecting;
    }
    // The time counts towards the progress display; a scripted test still ends only through
    // Finish.
    ScriptedTest* Scripted(float time = 3.0f) {
        auto* test = Create("Test")->AddComponent<ScriptedTest>();
        test->DetectingTime = time;
        return test;
    }
    static void Wake(PerformanceDetecting* detecting) { detecting->gameObject()->SetActive(true); }
    [[nodiscard]] static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene != nullptr ? scene->name() : "";
    }
    // The default is false, so a missing flag and a stored false look alike here.
    [[nodiscard]] static bool Detected() {
        return BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
    }
};

TEST_F(PerformanceDetectingTest, TooLittleMemoryShowsTheResultPanelAtOnce) {
    engine::DeviceInfo device = engine::SystemInfo::device();
    device.systemMemorySize = 512;
    engine::SystemInfo::SetDevice(device);
    PerformanceDetecting* detecting = Detecting();
    ScriptedTest* test = Scripted();
    // A usable group is supplied on purpose: zero inits then shows that the memory check skipped
    // it, not that there was nothing to run.
    detecting->TestGroups = {{"Render", {test}}};
    Wake(detecting);
    Step();
    EXPECT_TRUE(detecting->ResultPanel->activeSelf());
    EXPECT_EQ(test->inits, 0) << "no test runs";
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(Detected());
}

// The score of 30 lies between the limits 20 and 50: low enough to stop the remaining groups, high
// enough to go to the menu without the result panel.
TEST_F(PerformanceDetectingTest, AFirstGroupBelowTheMidThresholdDecidesAlone) {
    PerformanceDetecting* detecting = Detecting();
    ScriptedTest* first = Scripted();
    ScriptedTest* second = Scripted();
    ScriptedTest* later = Scripted();
    detecting->TestGroups = {{"Render", {first, second}}, {"CPU", {later}}};
    Wake(detecting);
    Step();
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(later->inits, 0) << "one group at a time";
    first->Finish(30.0f); // below 50: no need to wait for the other
    EXPECT_TRUE(detecting->TestEnded());
    EXPECT_EQ(later->inits, 0);
    // Had this late 50 been counted, the mean would be (30 + 50) / 2 = 40 instead of 30.
    second->Finish(50.0f);
    EXPECT_FLOAT_EQ(detecting->MeanScore(), 30.0f) << "a score after the decision is ignored";
    EXPECT_FALSE(detecting->ResultPanel->activeSelf());
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_TRUE(Detected());
    Step(2);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(PerformanceDetectingTest, GroupsRunInTurnAndAnUncountedTestOnlyEndsItsGroup) {
    PerformanceDetecting* detecting = Detecting();
    ScriptedTest* fps = Scripted();
    ScriptedTest* silent = Scripted();
    // If its 0 were counted, the first group's mean would be (80 + 0) / 2 = 40, below the mid
    // threshold of 50.
    silent->IsNotReturnResults = true;
    ScriptedTest* cpu = Scripted(2.0f);
    detecting->TestGroups = {{"Render", {fps, silent}}, {"CPU", {cpu}}};
    Wake(detecting);
    Step();
    fps->Finish(80.0f);
    EXPECT_EQ(cpu->inits, 0) << "the group waits for its last test";
    silent->Finish(0.0f);
    EXPECT_EQ(cpu->inits, 1);
    EXPECT_EQ(detecting->TestResults().size(), 1u) << "the uncounted score is not kept";
    cpu->Finish(100.0f);
    // Only the two counted scores enter: (80 + 100) / 2 = 90, which is above 70 but not above 95,
    // so the level is 8.
    EXPECT_FLOAT_EQ(detecting->MeanScore(), 90.0f);
    EXPECT_EQ(QualityManager::QualityLevel(), 8);
    EXPECT_EQ(QualityManager::FarClipPlane(), 450);
}

// A mean must exceed a limit to get the better outcome. The cases sit on and just above 20, 50 and
// 95: for example 50.0 stays at level 6 while 50.1 gives 7. Level 6 covers two outcomes, told
// apart by the panel.
TEST_F(PerformanceDetectingTest, TheMeanPicksTheLevelWithStrictThresholds) {
    struct Case {
        float mean;
        int level;
        bool panel;
    };
    for (const Case& c :
         {Case{20.0f, 6, true}, Case{20.1f, 6, false}, Case{50.0f, 6, false}, Case{50.1f, 7, false},
          Case{70.0f, 7, false}, Case{95.0f, 8, false}, Case{95.1f, 9, false}}) {
        // Without this, the flag stored by an earlier case would still be set when a later one
        // checks it.
        engine::PlayerPrefs::Reset();
        PerformanceDetecting* detecting = Detecting();
        // Called directly on a component that was never woken, so no test group is needed to reach
        // the decision.
        detecting->Conclude(c.mean);
        EXPECT_EQ(QualityManager::QualityLevel(), c.level) << c.mean;
        EXPECT_EQ(detecting->ResultPanel->activeSelf(), c.panel) << c.mean;
        EXPECT_EQ(Detected(), !c.panel) << c.mean;
    }
}

TEST_F(PerformanceDetectingTest, TheResultPanelsButtons) {
    PerformanceDetecting* detecting = Detecting();
    detecting->ResultPanel->SetActive(true);
    detecting->PlayBonusGame();
    EXPECT_FALSE(detecting->ResultPanel->activeSelf());
    EXPECT_FALSE(Detected()) << "the test runs again next time";
    Step(2);
    EXPECT_EQ(ActiveScene(), "CameraDemo");

    // Built anew after the scene change. The flag was checked as false just before, so it is
    // PlayAnyway that sets it.
    Detecting()->PlayAnyway();
    EXPECT_TRUE(Detected());
    Step(2);
    EXPECT_EQ(ActiveScene(), "Menu");
}

// Both tests last 3 seconds, so the display runs over 6 in total, even though the second group
// starts only after the first has ended.
TEST_F(PerformanceDetectingTest, TheFrameRateTestScoresTheHeadlessFramesAndTheProgressFollows) {
    PerformanceDetecting* detecting = Detecting();
    auto* fps = Create("Fps")->AddComponent<FpsTest>();
    fps->DetectingTime = 3.0f;
    ScriptedTest* cpu = Scripted(3.0f);
    detecting->TestGroups = {{"Render", {fps}}, {"CPU", {cpu}}};
    GameObject* bar = Create("Progress");
    detecting->ProgressBar = bar->AddComponent<engine::ui::Slider>();
    detecting->ProgressText = Create("ProgressText")->AddComponent<engine::ui::Text>();
    Wake(detecting);
    RunFor(3.05f); // the start frame, then half of the six seconds
    EXPECT_EQ(detecting->ProgressText->text(), "50%") << "halfway through the six seconds";
    RunFor(0.15f);
    ASSERT_TRUE(fps->IsEnd);
    // 30 * 100 / 58 is about 51.7. The tolerance of 1 still keeps the score above 50, so the early
    // decision cannot be what ends the run.
    EXPECT_NEAR(fps->Result, 30.0f * 100.0f / 58.0f, 1.0f);
    EXPECT_EQ(cpu->inits, 1) << "52 is not below 50: the next group runs";
    // The elapsed time is now about 6.2 seconds, past the total of 6, which fills the text and
    // hides the bar although the scripted test never reported.
    RunFor(3.0f);
    EXPECT_EQ(detecting->ProgressText->text(), "100%");
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(PerformanceDetectingTest, TheProcessorTestReadsItsTextOnceAndEndsItsWorkers) {
    // Header lines go as a whole, and both kinds of line ending are dropped, so acgt and tt join
    // into one run.
    EXPECT_EQ(CPUTest::Clean(">header\nacgt\n>two\r\ntt\n"), "acgttt");
    // The bracketed string has 11 characters, so the expected value is 11 - 8 = 3.
    EXPECT_EQ(CPUTest::Replace("tHaN aND BY"), std::string("<4> <3> <2>").size() - 8);
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += ">line\nagggtaaacattttaccctgacgtacgt\n";
    }
    // Has to be registered before Init, which starts the test that reads this path.
    engine::Resources::AddText("Data/TestCpuInput", text);
    auto* cpu = Create("Cpu")->AddComponent<CPUTest>();
    cpu->InputPath = "Data/TestCpuInput";
    cpu->DetectingTime = 0.2f;
    // Starts at a value the test can tell from a delivered score, in case the event never fires.
    float reported = -1.0f;
    struct Listener {
        float* out;
        void On(float result, PerformanceTest*) { *out = result; }
    } listener{&reported};
    cpu->EndTestingEvent.Add(&listener, &Listener::On);
    cpu->Init();
    RunFor(0.5f);
    ASSERT_TRUE(cpu->IsEnd);
    // Each unit of absLeadTime costs two points; a value of 5 would report 90.
    EXPECT_FLOAT_EQ(reported, 100.0f - 2.0f * cpu->absLeadTime);
    // Ten measurements in 0.2 seconds means one every 0.02; the tolerance allows one more or less
    // at the edges.
    EXPECT_NEAR(static_cast<double>(cpu->results.size()), 10.0, 1.0)
        << "one measurement per physics step";
}

TEST_F(PerformanceDetectingTest, WithoutTheFlagTheMenuGoesToTheTest) {
    GameObject* main = Create("Main");
    auto* animator = main->AddComponent<engine::Animator>();
    GameObject* canvas = Create("Canvas");
    // Kept inactive until FirstOpen is set, so the panel manager does not wake without its first
    // panel.
    canvas->SetActive(false);
    auto* panels = canvas->AddComponent<MenuPanelManager>();
    panels->FirstOpen = animator;
    canvas->SetActive(true);
    GameObject* object = Create("PerformanceDetectingManager");
    auto* loader = object->AddComponent<LoadSceneController>();
    loader->SceneToLoad = Constants::Scenes::PerformanceDetecting;
    object->AddComponent<PerformanceDetectingManager>()->MenuPanelManager = panels;
    // The test scene replaces the menu in the first frame, so only the outcome is seen: the
    // menu's objects are gone with it.
    const engine::Ptr<GameObject> menuMain(main);
    // These handles turn false once their object is destroyed, so they can be tested after the
    // load, when the raw pointers may no longer be used.
    const engine::Ptr<MenuPanelManager> menuPanels(panels);
    Step(3);
    EXPECT_FALSE(menuMain);
    EXPECT_FALSE(menuPanels);
    EXPECT_EQ(ActiveScene(), "PerformanceDetecting");
}

} // namespace

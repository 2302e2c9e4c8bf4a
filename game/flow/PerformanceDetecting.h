#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

class LoadSceneController;
class PerformanceTest;

// The first-run device test: groups of tests run one after another while the mean score stays
// at or above the mid-quality threshold; the mean picks the quality level, stores it with the
// "PerformanceDetected" flag and goes to the menu. A weak device (or too little memory) gets
// the result panel instead, which lets the player play anyway or play the bonus game.
class PerformanceDetecting : public engine::GuiBehaviour {
public:
    static constexpr const char* PerformanceDetectedKey = "PerformanceDetected";

    struct TestGroup {
        std::string Name;
        std::vector<engine::Ptr<PerformanceTest>> PerformanceTests;
    };

    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;

    // The result panel's buttons.
    void PlayAnyway();
    void PlayBonusGame();
    // Too little memory for the game.
    [[nodiscard]] bool MinimumRequirements() const;
    // The decision from a mean score.
    void Conclude(float res);
    [[nodiscard]] float MeanScore() const;
    [[nodiscard]] const std::map<const PerformanceTest*, float>& TestResults() const {
        return testResults;
    }
    [[nodiscard]] bool TestEnded() const { return testEnd; }

    float ResultToUltraQuality = 95.0f;
    float ResultToHighQuality = 70.0f;
    float ResultToMidQuality = 50.0f;
    float ResultToLowQuality = 20.0f;
    float MinRam = 600.0f; // MB
    std::vector<TestGroup> TestGroups;
    engine::Ptr<engine::GameObject> ResultPanel;
    engine::Ptr<LoadSceneController> MainMenuLoader;
    engine::Ptr<LoadSceneController> BonusGameLoader;
    engine::Ptr<engine::ui::Slider> ProgressBar;
    engine::Ptr<engine::ui::Text> ProgressText;
    engine::Ptr<engine::ui::Text> Test;
    bool IsDebug = false;
    float detectingTime = 0.0f;
    int index = 0;

private:
    void StartGroup();
    void EndTest(float result, PerformanceTest* test);
    [[nodiscard]] bool MeanBelowMid() const;

    std::map<const PerformanceTest*, float> testResults;
    float totalTime = 0.0f;
    bool testEnd = false;
    bool startTesting = false;
};

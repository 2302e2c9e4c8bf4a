/*
 * Runs groups of performance tests in turn and turns their mean score into a quality level. Start
 * checks the memory and starts the first group; each finished test reports to EndTest, which moves
 * on to the next group or lets StartGroup conclude. Conclude then either opens the menu or shows
 * the result panel, whose buttons lead to PlayAnyway and PlayBonusGame. The progress bar follows
 * the expected time, not the scores.
 */
#include "game/flow/PerformanceDetecting.h"

#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/PerformanceTest.h"
#include "game/services/AdsManager.h"
#include "game/ui/QualityManager.h"

#include <algorithm>
#include <string>

void PerformanceDetecting::RegisterMethods(engine::MethodTable& table) {
    table.Add("PlayAnyway", &PerformanceDetecting::PlayAnyway);
    table.Add("PlayBonusGame", &PerformanceDetecting::PlayBonusGame);
}

// True when the device falls short, not when it passes: 512 MB is below 600 and gives true, while
// exactly 600 gives false.
bool PerformanceDetecting::MinimumRequirements() const {
    return MinRam > static_cast<float>(engine::SystemInfo::systemMemorySize());
}

// Scores of 80 and 40 give 60. No scores give 0, which callers have to tell apart from a real
// zero.
float PerformanceDetecting::MeanScore() const {
    if (testResults.empty()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const auto& [test, score] : testResults) {
        sum += score;
    }
    return sum / static_cast<float>(testResults.size());
}

bool PerformanceDetecting::MeanBelowMid() const {
    // No score yet is not below.
    return !testResults.empty() && MeanScore() < ResultToMidQuality;
}

void PerformanceDetecting::Start() {
    startTesting = true;
    if (Test) {
        Test->SetText(std::to_string(engine::SystemInfo::systemMemorySize()) + " MB");
    }
    if (MinimumRequirements()) {
        // A score of 0 passes no threshold at the default settings, so the result panel comes up
        // without a test being run.
        Conclude(0.0f);
        return;
    }
    index = 0;
    StartGroup();
    totalTime = 0.0f;
    // The tests of a group run side by side, so a group lasts as long as its longest test: groups
    // of 10 and 5 s and of 8 s add up to 18 s.
    for (const TestGroup& group : TestGroups) {
        float longest = 0.0f;
        for (const auto& test : group.PerformanceTests) {
            if (test) {
                longest = std::max(longest, test->DetectingTime);
            }
        }
        totalTime += longest;
    }
    // StartGroup may have concluded already, for instance with no groups at all; the remaining
    // time must then stay at zero.
    if (!testEnd) {
        detectingTime = totalTime;
    }
    if (ProgressBar) {
        ProgressBar->SetMaxValue(totalTime);
    }
}

void PerformanceDetecting::StartGroup() {
    // Past the last group, or once the mean is too low, the scores so far decide.
    if (index < 0 || index >= static_cast<int>(TestGroups.size()) || MeanBelowMid()) {
        Conclude(MeanScore());
        return;
    }
    for (const auto& test : TestGroups[static_cast<std::size_t>(index)].PerformanceTests) {
        // Empty entries are skipped here and in EndTest's wait, so they do not hold up the group.
        if (test) {
            test->Init();
            test->EndTestingEvent.Add(this, &PerformanceDetecting::EndTest);
        }
    }
}

void PerformanceDetecting::EndTest(float result, PerformanceTest* test) {
    // After an early conclusion the other tests of the group may still report; their results no
    // longer count.
    if (testEnd) {
        return;
    }
    // Such a test still holds the group until it ends but has no part in the mean.
    if (test != nullptr && !test->IsNotReturnResults) {
        testResults[test] = result;
    }
    if (index >= 0 && index < static_cast<int>(TestGroups.size())) {
        const auto& tests = TestGroups[static_cast<std::size_t>(index)].PerformanceTests;
        // Relies on the reporting test having its IsEnd set by now, or the group would go on
        // waiting for it.
        const bool waiting =
            std::any_of(tests.begin(), tests.end(), [](const auto& t) { return t && !t->IsEnd; });
        // A low mean ends the wait early: 60 and 30 give 45, below 50, and StartGroup then
        // concludes with 45.
        if (waiting && !MeanBelowMid()) {
            return;
        }
    }
    ++index;
    StartGroup();
}

void PerformanceDetecting::Conclude(float res) {
    testEnd = true;
    // Makes the progress display jump to 100% at the next physics step.
    detectingTime = 0.0f;
    // Zero stands for no threshold passed. The comparisons are strict, so with the defaults 95
    // gives high rather than ultra quality and exactly 20 gives the panel.
    int level = 0;
    if (res > ResultToUltraQuality) {
        level = QualityManager::UltraQualityLevelIndex;
    } else if (res > ResultToHighQuality) {
        level = QualityManager::HighQualityLevelIndex;
    } else if (res > ResultToMidQuality) {
        level = QualityManager::MidQualityLevelIndex;
    } else if (res > ResultToLowQuality) {
        level = QualityManager::LowQualityLevelIndex;
    }
    if (level == 0) {
        if (ResultPanel) {
            ResultPanel->SetActive(true);
        }
        // Low quality is set for a weak device as well, but the flag is not stored; that is left
        // to PlayAnyway.
        QualityManager::ChangeQuality(QualityManager::LowQualityLevelIndex, false);
        return;
    }
    QualityManager::ChangeQuality(level, false);
    BaseProfile::StoreValue<bool>(true, PerformanceDetectedKey);
    if (ResultPanel) {
        ResultPanel->SetActive(false);
    }
    if (MainMenuLoader) {
        MainMenuLoader->Load();
    }
}

void PerformanceDetecting::FixedUpdate() {
    if (!startTesting) {
        return;
    }
    detectingTime -= engine::Time::fixedDeltaTime();
    // Also reached when the tests overrun the expected time, so 100% does not mean that a
    // conclusion has been drawn.
    if (detectingTime <= 0.0f) {
        if (ProgressText) {
            ProgressText->SetText("100%");
        }
        if (ProgressBar) {
            ProgressBar->SetValue(ProgressBar->maxValue());
            ProgressBar->gameObject()->SetActive(false);
        }
        return;
    }
    // With 4.5 of 18 s left the fraction is 0.75, shown as 75%.
    const float fraction = totalTime > 0.0f ? 1.0f - detectingTime / totalTime : 1.0f;
    if (ProgressBar) {
        ProgressBar->SetValue(totalTime * fraction);
    }
    if (ProgressText) {
        ProgressText->SetText(std::to_string(static_cast<int>(fraction * 100.0f)) + "%");
    }
}

void PerformanceDetecting::PlayAnyway() {
    if (ResultPanel) {
        ResultPanel->SetActive(false);
    }
    // Records the player's choice under the same key as a passed test.
    BaseProfile::StoreValue<bool>(true, PerformanceDetectedKey);
    AdsManager::ShowFullscreenAd();
    if (MainMenuLoader) {
        MainMenuLoader->Load();
    }
}

// Leaves the stored flag as it is, unlike PlayAnyway.
void PerformanceDetecting::PlayBonusGame() {
    if (ResultPanel) {
        ResultPanel->SetActive(false);
    }
    AdsManager::ShowFullscreenAd();
    if (BonusGameLoader) {
        BonusGameLoader->Load();
    }
}

void PerformanceDetecting::OnGUI() {
    if (!IsDebug) {
        return;
    }
    engine::GUI::Box(engine::Rect(15.0f, 60.0f, 500.0f, 200.0f), engine::GUIContent(""));
    const std::string lines[] = {
        "Result: " + std::to_string(MeanScore()),
        "Test ended: " + std::to_string(testResults.size()),
        "RAM: " + (Test ? Test->text() : std::string()),
    };
    // The black text is slightly larger and 2 pixels to the right, and is drawn first so that the
    // white text lies over it.
    engine::GUIStyle shadow;
    shadow.fontSize = 62;
    shadow.normal.textColor = engine::Color::black;
    engine::GUIStyle front;
    front.fontSize = 60;
    front.normal.textColor = engine::Color::white;
    for (int i = 0; i < 3; ++i) {
        const float y = 60.0f + 60.0f * static_cast<float>(i);
        engine::GUI::Label(engine::Rect(22.0f, y, 500.0f, 70.0f), engine::GUIContent(lines[i]),
                           &shadow);
        engine::GUI::Label(engine::Rect(20.0f, y, 500.0f, 70.0f), engine::GUIContent(lines[i]),
                           &front);
    }
}

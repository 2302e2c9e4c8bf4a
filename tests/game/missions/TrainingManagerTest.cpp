// The tutorial hints: one at a time with the pause between them, a hint whose element went
// off dropped, the blocking panels holding them back, never again once done until the
// settings switch them back on, and which hints pause the game.

#include "game/missions/TrainingManager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/missions/TrainingBase.h"
#include "game/missions/TrainingInput.h"
#include "game/missions/TrainingOffSceneObject.h"
#include "game/missions/TrainingToggle.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using Game::GlobalComponent::Training::TrainingBase;
using Game::GlobalComponent::Training::TrainingInput;
using Game::GlobalComponent::Training::TrainingManager;
using Game::GlobalComponent::Training::TrainingOffSceneObject;

class TrainingManagerTest : public testing_support::SceneFixture {
protected:
    // Prefs are wiped on both sides of a test, so hints completed or skipped in one cannot change
    // what the next one shows.
    TrainingManagerTest() : SceneFixture(Frames(0.1f, 0.02f)) { engine::PlayerPrefs::Reset(); }
    ~TrainingManagerTest() override { engine::PlayerPrefs::Reset(); }

    // Builds an element that is on and a hint object that is off, and files the hint under the
    // start list or the on-activation list. Call it before Make, which copies both lists into the
    // manager; a hint added later would not reach it.
    template <class T = TrainingBase> T* Hint(const std::string& name, bool atStart = true) {
        engine::World::ConstructionScope scope(world());
        GameObject* element = Create(name + "Button");
        element->AddComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 50.0f});
        GameObject* object = Create(name);
        auto* hint = object->AddComponent<T>();
        hint->TrainingName = name;
        hint->ObjectDescription = name + " text";
        hint->ObjectForActive = element->GetComponent<engine::RectTransform>();
        object->SetActive(false);
        (atStart ? starts : onActive).emplace_back(hint);
        return hint;
    }

    TrainingManager* Make() {
        engine::World::ConstructionScope scope(world());
        manager = Create("Training")->AddComponent<TrainingManager>();
        manager->StartTrainings = starts;
        manager->OnActiveTrainings = onActive;
        // The tests' timings rest on these two values: 1 s before the first hint, 5 s between
        // hints.
        manager->TimeToStartTrainings = 1.0f;
        manager->TimeBetweenTrainings = 5.0f;
        panel = Create("Panel");
        manager->TrainingPanel = panel;
        manager->MessageText = Create("Message")->AddComponent<engine::ui::Text>();
        manager->ToContinueMessageText = Create("Continue")->AddComponent<engine::ui::Text>();
        blocker = Create("Shop");
        blocker->SetActive(false);
        manager->m_BlockingUIObjects = {blocker};
        panel->SetActive(false);
        return manager;
    }

    // Steps until a hint shows; the seconds it took, or -1.
    float UntilShown(float limit = 30.0f) {
        // Unscaled time runs on while the game is paused, so the limit still ends the loop then. A
        // hint that already shows gives 0 without a step, which is why callers test for 0 or more.
        const float start = engine::Time::unscaledTime();
        while (manager->CurrentTraining() == nullptr) {
            if (engine::Time::unscaledTime() - start > limit) {
                return -1.0f;
            }
            Step();
        }
        return engine::Time::unscaledTime() - start;
    }

    std::vector<engine::Ptr<TrainingBase>> starts, onActive;
    TrainingManager* manager = nullptr;
    GameObject* panel = nullptr;
    GameObject* blocker = nullptr;
};

TEST_F(TrainingManagerTest, HintsShowOneAtATimeFiveSecondsApartAndNeverAgainOnceDone) {
    TrainingBase* first = Hint("Move");
    TrainingBase* second = Hint("Jump");
    Make();
    ASSERT_GE(UntilShown(), 0.0f);
    EXPECT_EQ(manager->CurrentTraining(), first);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(manager->MessageText->text(), "Move text");
    EXPECT_EQ(manager->ToContinueMessageText->text(), "Tap anywhere to continue.");
    EXPECT_TRUE(GameplayUtils::OnPause()) << "this kind pauses";
    RunFor(3.0f);
    EXPECT_EQ(manager->CurrentTraining(), first) << "held until tapped";
    manager->ClickOnBlockerPanel();
    EXPECT_EQ(manager->CurrentTraining(), nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    // The pause counts from the tap. Had it counted from when the first hint appeared, the 3 s it
    // was held would leave only about 2 s here.
    EXPECT_NEAR(UntilShown(), 5.0f, 0.15f);
    EXPECT_EQ(manager->CurrentTraining(), second);
    manager->CompleteThisTraining();
    // Both ways of ending a hint, the tap and the direct call, save its name, in the order the
    // hints were done.
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>(TrainingManager::CompletedTrainingsArrayName),
              (std::vector<std::string>{"Move", "Jump"}));

    // Done hints do not come back when their elements come on again.
    manager->AddTrainingInQueue(first);
    // The 8 s limit outlasts the 5 s pause, so the hint has had its turn by then and -1 means it
    // was passed over.
    EXPECT_LT(UntilShown(8.0f), 0.0f);
    EXPECT_TRUE(manager->Queue().empty()) << "dropped at its turn";
}

TEST_F(TrainingManagerTest, AnInactiveElementIsDroppedAndABlockingPanelHoldsAll) {
    TrainingBase* gone = Hint("Gone");
    TrainingBase* later = Hint("Later");
    Make();
    gone->ObjectForActive->gameObject()->SetActive(false);
    blocker->SetActive(true);
    // Ten seconds cover the 1 s start and the 5 s pause, so Later would be showing by now if the
    // panel did not hold it.
    RunFor(10.0f);
    EXPECT_EQ(manager->CurrentTraining(), nullptr) << "the shop is open";
    blocker->SetActive(false);
    // The limit is 1 s because the waiting time has already run out behind the panel; closing it
    // must not start another 5 s.
    ASSERT_GE(UntilShown(1.0f), 0.0f);
    EXPECT_EQ(manager->CurrentTraining(), later);
    // The hint on screen still counts in the queue: the one entry left is Later.
    EXPECT_EQ(manager->Queue().size(), 1u) << "the hint of the hidden element left the queue";
}

TEST_F(TrainingManagerTest, AHintOnActivationIsQueuedWhenItsElementComesOn) {
    TrainingBase* shop = Hint("Shop", false);
    shop->ObjectForActive->gameObject()->SetActive(false);
    Make();
    RunFor(10.0f);
    EXPECT_EQ(manager->CurrentTraining(), nullptr);
    shop->ObjectForActive->gameObject()->SetActive(true);
    // The 10 idle seconds before this do not count towards the pause; if they did, the hint would
    // show almost at once.
    EXPECT_NEAR(UntilShown(), 5.0f, 0.15f) << "the wait restarts at the activation";
    EXPECT_EQ(manager->CurrentTraining(), shop);
}

TEST_F(TrainingManagerTest, AnInputHintRunsTheGameAndTheToggleBringsEveryHintBack) {
    auto* input = Hint<TrainingInput>("Stick");
    Make();
    ASSERT_GE(UntilShown(), 0.0f);
    EXPECT_EQ(manager->ToContinueMessageText->text(), "Try it yourself to continue");
    EXPECT_FALSE(GameplayUtils::OnPause());
    manager->ClickOnBlockerPanel();
    EXPECT_EQ(manager->CurrentTraining(), input) << "a tap does not end it";
    // Skipping sets the saved switch and the manager's own flag and empties the queue, and the
    // toggle below has to undo both flags.
    manager->SkipTraining();
    EXPECT_TRUE(BaseProfile::SkipTraining());
    EXPECT_TRUE(manager->TrainingSkipped());
    EXPECT_TRUE(manager->Queue().empty());

    // The settings switch on again: all hints show again.
    GameObject* object = Create("Toggle");
    auto* toggle = object->AddComponent<Game::GlobalComponent::Training::TrainingToggle>();
    toggle->OnToggle(true);
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_FALSE(manager->TrainingSkipped());
    // The result tests false once the saved list itself is gone.
    EXPECT_FALSE(
        BaseProfile::ResolveArray<std::string>(TrainingManager::CompletedTrainingsArrayName));
    // The queue was emptied by the skip, so the hint is put in again by hand.
    manager->AddTrainingInQueue(input);
    EXPECT_GE(UntilShown(), 0.0f);
}

// A hint made after the tutorial started, for an element of its own: it has the element
// watched, and reports it on half a second later, which restarts the pause from then.
TEST_F(TrainingManagerTest, AnOffSceneHintQueuesItselfWhenItsElementIsOn) {
    // No hints are made beforehand, so both manager lists are empty and whatever shows later must
    // have queued itself.
    Make();
    // Two seconds take the scene past the 1 s start delay before the first hint is made.
    RunFor(2.0f);
    auto make = [this](const std::string& name, bool elementOn) {
        GameObject* element = Create(name + "Button");
        element->AddComponent<engine::RectTransform>()->SetSizeDelta({80.0f, 80.0f});
        element->SetActive(elementOn);
        // Made without a construction scope, unlike in Hint: the component is added to a running
        // scene and its fields are filled in afterwards, before the next step.
        auto* hint = Create(name)->AddComponent<TrainingOffSceneObject>();
        hint->TrainingName = name;
        hint->ObjectForActive = element->GetComponent<engine::RectTransform>();
        return hint;
    };
    TrainingOffSceneObject* hidden = make("Garage", false);
    Step();
    TrainingOffSceneObject* shown = make("Upgrade", true);
    // 5.5 s is the half second until the element is reported plus the 5 s pause.
    EXPECT_NEAR(UntilShown(), 5.5f, 0.15f);
    EXPECT_EQ(manager->CurrentTraining(), shown);
    manager->CompleteThisTraining();
    // Longer than the 5.5 s the other hint took, so the hidden element is what keeps this one
    // back.
    RunFor(8.0f);
    EXPECT_EQ(manager->CurrentTraining(), nullptr) << "its element is off";
    hidden->ObjectForActive->gameObject()->SetActive(true);
    // Only the 5 s pause this time: the element has long been watched, so switching it on adds no
    // half second.
    EXPECT_NEAR(UntilShown(), 5.0f, 0.15f);
    EXPECT_EQ(manager->CurrentTraining(), hidden);
}

} // namespace

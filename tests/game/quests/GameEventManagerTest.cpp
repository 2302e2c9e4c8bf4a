// The quest hub: reading the forest, offering, starting, resolving, failing, the marked quest,
// the timed quest's hold on notifications, and the saved status.

#include "game/quests/GameEventManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/core/BaseProfile.h"
#include "game/quests/BaseTask.h"
#include "game/quests/QwestProfile.h"
#include "tests/game/quests/QuestFixture.h"

#include <gtest/gtest.h>

namespace quests_test {
namespace {

using Status = std::map<std::string, bool>;

// Records the notifications it hears while current.
class ListeningTask : public Q::BaseTask {
public:
    void PlayerDeadEvent(DethType type) override {
        ++deaths;
        lastDeath = type;
    }
    // The timed test expects this count to stay 0: a new level is not passed on to quest tasks.
    void GetLevelEvent(int) override { ++levels; }
    int deaths = 0;
    int levels = 0;
    // Starts at a value other than None, so a None read later can only have come from a
    // notification.
    DethType lastDeath = DethType::Shooting;
};

// A quest of listening tasks (or of the given tasks), offered through the hub's text-less
// path.
std::shared_ptr<Qwest> Listening(const char* name, float timer = 0.0f) {
    auto qwest = std::make_shared<Qwest>();
    qwest->Name = name;
    qwest->QwestTitle = name;
    // A value above 0 makes the quest a timed one; the default of 0 leaves it without a limit.
    qwest->TimerValue = timer;
    qwest->TasksList = {std::make_shared<ListeningTask>()};
    // Position and radius describe the start point. The first hub test finds them again in the
    // marker: the same position, and a scale of 1.5 + 1 = 2.5.
    qwest->StartPosition = Vector3(3.0f, 0.0f, 4.0f);
    qwest->AdditionalStartPointRadius = 1.5f;
    return qwest;
}

// The cast is unchecked, so this is for quests made by Listening alone. Quests read from Forest
// hold plain BaseTask objects, and using one of those here would be undefined behaviour.
ListeningTask& TaskOf(const Qwest& qwest) {
    return static_cast<ListeningTask&>(*qwest.TasksList.front());
}

// Preferences and the list of keys to reset outlive a single test. Both are cleared before and
// after each one, so a quest recorded as done in one test cannot change what the hub offers in the
// next.
class GameEventManagerTest : public QuestFixture {
protected:
    GameEventManagerTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
    }
    ~GameEventManagerTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(GameEventManagerTest, InstanceThrowsWithoutAHubAndTheNullFormAnswersNone) {
    EXPECT_EQ(GameEventManager::InstanceOrNull(), nullptr);
    try {
        (void)GameEventManager::Instance();
        FAIL() << "no hub";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "GameEventManager is not initialized");
    }
}

TEST_F(GameEventManagerTest, TheLaterQuestIsMarkedAndFailingItMarksTheFirstAndOffersItAgain) {
    // An empty quest text gives a hub without quests of its own; the tests then offer theirs
    // through PlaceQuestOnMap.
    GameEventManager* hub = Hub("");
    Step();
    const auto first = Listening("First");
    const auto second = Listening("Second");
    hub->PlaceQuestOnMap(first);
    hub->PlaceQuestOnMap(second);
    ASSERT_NE(StartOf(*second), nullptr);
    EXPECT_TRUE(hub->StartQwest(first.get()));
    EXPECT_TRUE(hub->StartQwest(second.get()));
    EXPECT_EQ(hub->MarkedQwest, second);
    EXPECT_FALSE(hub->StartQwest(second.get())) << "no longer offered";

    // The failed quest was the marked one, so the mark has to move to a quest that is still active
    // and must not stay on one that has ended.
    hub->QwestFailed(second.get());
    EXPECT_EQ(hub->ActiveQwests, (std::vector<std::shared_ptr<Qwest>>{first}));
    EXPECT_EQ(hub->MarkedQwest, first);
    Q::QwestStart* again = StartOf(*second);
    ASSERT_NE(again, nullptr) << "offered again at its start";
    EXPECT_EQ(again->transform()->position(), second->StartPosition);
    EXPECT_EQ(again->transform()->localScale(), Vector3(2.5f, 2.5f, 2.5f)) << "R + 1";
    EXPECT_EQ(Logged().back(), "'Second' failed!");
    // The sound is looked for one frame after the failure.
    Step();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"QwestFailed"}));

    // "Second" has already left the active list, so failing it again must change nothing; the same
    // goes for null.
    hub->QwestFailed(second.get());
    hub->QwestFailed(nullptr);
    EXPECT_EQ(hub->ActiveQwests.size(), 1u) << "a quest not active fails nothing";
}

// The refusal sound plays at most every 1.5 s of game time; nothing starts meanwhile.
TEST_F(GameEventManagerTest,
       WhileAMassacreRunsEntriesAreRefusedWithTheSoundAtMostEveryOneAndAHalfS) {
    GameEventManager* hub = Hub("");
    const auto offered = Listening("Offered");
    hub->PlaceQuestOnMap(offered);
    // Set by hand in place of a running massacre task. It blocks the start of any quest, though
    // the offers stay on the map.
    hub->MassacreTaskActive = true;
    // The clip lasts 0.3 s: a Fail heard right after an entry is that entry's.
    std::vector<float> sounded;
    // The entry at 2.0 sounds. At 3.0 just 1 s has passed, so it is silent. At 3.6 it is 1.6 s
    // since the last sound, so it sounds again. The silent entry does not restart the wait, or 3.6
    // would be only 0.6 s after it.
    for (const float entry : {2.0f, 3.0f, 3.6f}) {
        // Game time is a sum of float frame steps and can end up slightly below the target; the
        // small margin keeps that from costing an extra frame.
        while (engine::Time::time() + 1e-4f < entry) {
            Step();
        }
        EXPECT_FALSE(hub->StartQwest(offered.get()));
        const auto playing = Playing();
        if (std::find(playing.begin(), playing.end(), "Fail") != playing.end()) {
            sounded.push_back(entry);
        }
    }
    EXPECT_EQ(sounded, (std::vector<float>{2.0f, 3.6f}));
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_NE(StartOf(*offered), nullptr);
}

TEST_F(GameEventManagerTest, WhileATimedQuestRunsTheOthersHearNothingNotEvenTheDeath) {
    GameEventManager* hub = Hub("");
    const auto plain = Listening("Plain");
    const auto timed = Listening("Timed", 60.0f);
    hub->PlaceQuestOnMap(plain);
    hub->PlaceQuestOnMap(timed);
    ASSERT_TRUE(hub->StartQwest(plain.get()));
    // Heard while no timed quest runs, to show that the plain quest does listen before it is cut
    // off.
    hub->Event->PlayerDeadEvent(DethType::Falling);
    EXPECT_EQ(TaskOf(*plain).deaths, 1);
    EXPECT_EQ(TaskOf(*plain).lastDeath, DethType::None) << "tasks hear every death as None";

    // A timed quest may start beside a running plain one, but not the other way round, so the
    // order of these starts matters.
    ASSERT_TRUE(hub->StartQwest(timed.get()));
    EXPECT_EQ(hub->CurrentTimeQwest, timed);
    EXPECT_TRUE(hooks->timeMusic);
    EXPECT_TRUE(timer->Counting());
    hub->Event->PlayerDeadEvent(DethType::Drowing);
    hub->Event->GetLevelEvent(4);
    // Still the one death from before: the second went to the timed quest's task alone.
    EXPECT_EQ(TaskOf(*plain).deaths, 1);
    EXPECT_EQ(TaskOf(*timed).deaths, 1);
    EXPECT_EQ(TaskOf(*timed).levels, 0) << "levels go to the achievements only";

    const auto third = Listening("Third");
    hub->PlaceQuestOnMap(third);
    EXPECT_FALSE(hub->StartQwest(third.get())) << "no start beside a timed quest";

    // Failing the timed quest has to undo all that its start switched on: the current timed quest,
    // the music and the countdown.
    hub->QwestFailed(timed.get());
    EXPECT_EQ(hub->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(hooks->timeMusic);
    EXPECT_FALSE(timer->Counting());
}

// Errand (repeatable) is offered again and never recorded; Chain records itself and offers
// its children in order; a parent stored false still counts as done.
const char* Forest = R"([
  {"$id": "1", "Name": "Errand", "RepeatableQuest": true, "QwestTree": [{"$ref": "3"}],
   "TasksList": [{"$id": "2", "$type": "Game.GlobalComponent.Qwest.BaseTask"}]},
  {"$id": "3", "Name": "ErrandChild", "ParentQwest": {"$ref": "1"},
   "TasksList": [{"$type": "Game.GlobalComponent.Qwest.BaseTask"}]},
  {"$id": "4", "Name": "Chain", "QwestTree": [{"$ref": "5"}, {"$ref": "6"}],
   "TasksList": [{"$type": "Game.GlobalComponent.Qwest.BaseTask"}]},
  {"$id": "5", "Name": "ChildA", "ParentQwest": {"$ref": "4"},
   "TasksList": [{"$type": "Game.GlobalComponent.Qwest.BaseTask"}]},
  {"$id": "6", "Name": "ChildB", "ParentQwest": {"$ref": "4"},
   "TasksList": [{"$type": "Game.GlobalComponent.Qwest.BaseTask"}]},
  {"$id": "7", "Name": "Old", "TasksList": [{"$type": "Game.GlobalComponent.Qwest.BaseTask"}]},
  {"$id": "8", "Name": "OldChild", "ParentQwest": {"$ref": "7"},
   "TasksList": [{"$type": "Game.GlobalComponent.Qwest.BaseTask"}]}
])";

// Keeps the order of the list, so the comparisons also check in which order quests are offered.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Qwest>>& quests) {
    std::vector<std::string> names;
    for (const auto& qwest : quests) {
        names.push_back(qwest->Name);
    }
    return names;
}

TEST_F(GameEventManagerTest, RepeatableQuestsComeBackAndPlainOnesAreRecordedAndOfferTheirChildren) {
    // Stored before the hub is made, so it is there when the hub works out which quests to offer.
    // The value is false on purpose: the presence of the key is what counts.
    BaseProfile::StoreValue(Status{{"Old", false}}, QwestProfile::QwestStatusName);
    GameEventManager* hub = Hub(Forest);
    Step();
    EXPECT_EQ(Names(hub->AvailableQwests()),
              (std::vector<std::string>{"Errand", "Chain", "OldChild"}))
        << "roots not done, and the child of a parent whose key is there";

    const auto errand = Named(*hub, "Errand");
    ASSERT_TRUE(hub->StartQwest(errand.get()));
    // Moving on with no next task finishes the quest, which spares the test from playing its task
    // through.
    errand->MoveToTask(nullptr);
    EXPECT_TRUE(hub->ActiveQwests.empty());
    // "Errand" left the list when it was started and comes back at the end. "ErrandChild" stays
    // hidden: its parent is never recorded, so it never counts as done.
    EXPECT_EQ(Names(hub->AvailableQwests()),
              (std::vector<std::string>{"Chain", "OldChild", "Errand"}));
    EXPECT_FALSE(QwestProfile::QwestStatus().contains("Errand"));

    const auto chain = Named(*hub, "Chain");
    ASSERT_TRUE(hub->StartQwest(chain.get()));
    chain->MoveToTask(nullptr);
    // The finished quest is gone from the offers, and its children join at the end in the order of
    // QwestTree.
    EXPECT_EQ(Names(hub->AvailableQwests()),
              (std::vector<std::string>{"OldChild", "Errand", "ChildA", "ChildB"}));
    EXPECT_EQ(QwestProfile::QwestStatus(), (Status{{"Chain", true}, {"Old", false}}));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("v1_3_QwestStatus"));

    // The progress reset deletes both quest keys.
    QwestProfile::RegisterResetNames();
    (void)QwestProfile::QwestArrow();
    // Nothing here stores an arrow value; the read above is enough to create the key. Without this
    // check the test that the reset deletes it could pass with nothing there to delete.
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("v1_3_QwestArrow"));
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("v1_3_QwestStatus"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("v1_3_QwestArrow"));
}

// A quest done while another one is timed is still done: it is paid, so it must not stay
// active and payable again.
TEST_F(GameEventManagerTest, AQuestDoneBesideATimedOneIsRecordedAndLeavesTheActiveList) {
    GameEventManager* hub = Hub(Forest);
    const auto chain = Named(*hub, "Chain");
    // Started before the timed quest, since the hub refuses a new start while one is running.
    ASSERT_TRUE(hub->StartQwest(chain.get()));
    const auto timed = Listening("Timed", 30.0f);
    hub->PlaceQuestOnMap(timed);
    ASSERT_TRUE(hub->StartQwest(timed.get()));
    chain->MoveToTask(nullptr); // its task heard something outside the hub
    EXPECT_EQ(hub->ActiveQwests, (std::vector<std::shared_ptr<Qwest>>{timed}));
    EXPECT_EQ(hub->CurrentTimeQwest, timed) << "the timed quest runs on";
    EXPECT_TRUE(QwestProfile::QwestStatus().contains("Chain"));
}

// The stored status does not read: completing a quest leaves it as it is.
TEST_F(GameEventManagerTest, AnUnreadableStatusIsNeverWrittenOver) {
    // Written straight to the preferences, because StoreValue would produce text that can be read.
    engine::PlayerPrefs::SetString("v1_3_QwestStatus", "{not json");
    GameEventManager* hub = Hub(Forest);
    const auto chain = Named(*hub, "Chain");
    // A status that cannot be read does not stop play: "Chain" is offered and starts as if nothing
    // had been recorded.
    ASSERT_TRUE(hub->StartQwest(chain.get()));
    chain->MoveToTask(nullptr);
    // The new completion is given up rather than saved over the old text, so whatever progress
    // that text holds is not lost.
    EXPECT_EQ(engine::PlayerPrefs::GetString("v1_3_QwestStatus"), "{not json");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "QwestStatus does not read"));
}

TEST_F(GameEventManagerTest,
       AQuestTextThatDoesNotParseLeavesTheCityWithoutQuestsAndTheProgressKept) {
    BaseProfile::StoreValue(Status{{"Chain", true}}, QwestProfile::QwestStatusName);
    // The raw text is kept for comparison, so even a rewrite with the same meaning but another
    // form would be noticed.
    const std::string stored = engine::PlayerPrefs::GetString("v1_3_QwestStatus");
    // The text breaks off inside its first quest. The hub ends up with no quests at all, not with
    // a half-read one.
    GameEventManager* hub = Hub(R"([{"Name": "Broken", )");
    Step();
    EXPECT_TRUE(hub->AllQwests().empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "The quest list does not read"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("v1_3_QwestStatus"), stored);
}

} // namespace
} // namespace quests_test

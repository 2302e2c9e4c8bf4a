// The message log: formats, the pooled rows, the reveal pace and the rows kept on screen.

#include "game/ui/InGameLogManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "tests/support/SceneFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Format and ColorOf are static, so this runs without a scene or a log.
TEST(InGameLogFormats, EachKindFillsItsFormatAndTakesItsColour) {
    struct Case {
        MessageType type;
        const char* text;
        const char* shown;
        engine::Color color;
    };
    // Some kinds pass the text through unchanged, others wrap it: "30" becomes "+30 seconds", and
    // a failed quest gets quotes around its name.
    for (const Case& c : {
             Case{MessageType::SitInCar, "Coupe", "Coupe", {1.0f, 0.8f, 0.1f}},
             Case{MessageType::NegativeMoney, "-500", "-500 cash", {1.0f, 0.0f, 0.0f}},
             Case{MessageType::QuestFailed, "Race", "'Race' failed!", {1.0f, 0.0f, 0.0f}},
             Case{MessageType::Item, "Medkit", "Medkit", {0.7f, 0.4f, 0.7f}},
             Case{MessageType::AddQuestTime, "30", "+30 seconds", {1.0f, 0.5f, 0.5f}},
         }) {
        EXPECT_EQ(InGameLogManager::Format(c.type, c.text), c.shown);
        EXPECT_EQ(InGameLogManager::ColorOf(c.type), c.color) << c.shown;
    }
}

class InGameLogManagerTest : public testing_support::SceneFixture {
protected:
    // 0.1 s frames: a reveal every 0.5 s is one every five frames.
    InGameLogManagerTest() : SceneFixture(Frames(0.1f)) {
        // Rows are drawn from pools, so the pool manager is set up before the log exists.
        Create("Pools")->AddComponent<PoolManager>();
        GameObject* rowTemplate = world().CreateTemplate("LogRow");
        rowTemplate->AddComponent<engine::RectTransform>();
        GameObject* panel = Create("LogPanel");
        panel->AddComponent<engine::RectTransform>();
        GameObject* start = Create("Start");
        start->transform()->SetParent(panel->transform());
        auto* startRect = start->AddComponent<engine::RectTransform>();
        // An offset other than zero, so the first row's position check can tell a placed row from
        // one left at the origin.
        startRect->SetAnchoredPosition({0.0f, -40.0f});
        logManager = Create("Log")->AddComponent<InGameLogManager>();
        logManager->TextSample = rowTemplate->AddComponent<engine::ui::Text>();
        logManager->InGameLogPanel = panel;
        logManager->StartTextPosition = startRect;
        // 0.45 s falls between four and five frames of 0.1 s, so rounding in the summed frame
        // times cannot move a wait of this length off its fifth frame.
        logManager->StartedShowTime = 0.45f;
        // The reveal checks end after 21 frames, about 2.1 s, so a row that leaves during them
        // goes because of the row limit and not its age.
        logManager->MessageLifeTime = 10.0f;
    }

    // Texts come in the order the log holds its rows, oldest first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& row : logManager->ShowedMessage()) {
            texts.push_back(row->text());
        }
        return texts;
    }

    InGameLogManager* logManager = nullptr;
};

// Counted in frames, the reveals fall on 1, 6, 11, 16 and 21.
TEST_F(InGameLogManagerTest, RowsAreQueuedHiddenAndShownOneAtATimeKeepingAFew) {
    EXPECT_EQ(&InGameLogManager::Instance(), logManager);
    for (const char* text : {"1", "2", "3", "4", "5"}) {
        logManager->RegisterNewMessage(MessageType::Collect, text);
    }
    // Registering only queues: nothing is revealed before a frame runs.
    ASSERT_EQ(logManager->MessageStack().size(), 5u);
    // Kept to follow one row from the queue to the screen and out again. It stays usable at the
    // end because the row is switched off for reuse, not destroyed.
    const engine::ui::Text* first = logManager->MessageStack().front().get();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "queued rows are hidden";
    EXPECT_EQ(first->transform()->parent(), logManager->InGameLogPanel->transform());
    EXPECT_EQ(first->color(), engine::Color(1.0f, 1.0f, 1.0f));

    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+1"}));
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->GetComponent<engine::RectTransform>()->anchoredPosition(),
              engine::Vector2(0.0f, -40.0f));
    Step(4);
    EXPECT_EQ(Shown().size(), 1u) << "the next one waits for the pace";
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+1", "+2"}));
    Step(10);
    // The fourth reveal takes the oldest off in the same frame: three stay on screen.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+2", "+3", "+4"}));
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "back in its pool";
    Step(5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+3", "+4", "+5"}));

    // Each shown row leaves after its lifetime.
    RunFor(10.5f);
    // The last row appeared just before this wait, so 10.5 s covers its 10 s with half a second to
    // spare.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InGameLogManagerTest, ARowRegisteredWhileTheLogIsHiddenShowsOnceItIsVisible) {
    logManager->StartTextPosition->gameObject()->SetActive(false);
    logManager->RegisterNewMessage(MessageType::SitInCar, "Coupe");
    // Ten frames are twice the usual pace, so only the hidden start position can be holding the
    // row back.
    Step(10);
    EXPECT_TRUE(Shown().empty());
    logManager->StartTextPosition->gameObject()->SetActive(true);
    // The row was kept, not dropped, and a single frame is enough: no new wait begins when the log
    // becomes visible.
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Coupe"}));
}

TEST_F(InGameLogManagerTest, WithoutALogTheAccessorThrows) {
    // Immediate destruction must clear the instance at once, since no frame runs before the
    // checks.
    engine::Object::DestroyImmediate(logManager->gameObject());
    EXPECT_EQ(InGameLogManager::InstanceOrNull(), nullptr);
    // Caught by hand, not with EXPECT_THROW, because the message is checked too.
    try {
        (void)InGameLogManager::Instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "InGameLogManager is not initialized");
    }
}

} // namespace

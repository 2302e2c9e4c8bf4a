// The tutorial hints in the game screen for a new player: once the daily gift is taken, the
// move stick's hint frames the stick and ends when the player walks with it through the hint
// panel; 5 s later the jump button's hint holds the game until a tap anywhere, then the punch
// button's; each is stored as done and never shows again, even after the game is loaded anew.

#include "content/scenes/DailyGift.h"
#include "content/scenes/TrainingHints.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/missions/TrainingBase.h"
#include "game/missions/TrainingManager.h"
#include "tests/content/GameplayFixture.h"
#include "tests/content/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Game::GlobalComponent::Training::TrainingManager;
using namespace content::scenes;

constexpr const char* MoveStick = "UI/Canvas/Game/Controls/Character/OnGroundControls/MoveJoystick";

class TrainingHintsContentTest : public testing_support::GameplayFixture {
protected:
    TrainingHintsContentTest() { testing_support::ForgetReturningPlayer(); }

    static Vector2 Middle(const GameObject* object) {
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    void Tap(const Vector2& at) {
        engine::InputFeed::TouchBegan(3, at);
        Step();
        engine::InputFeed::TouchEnded(3);
        Step();
    }

    static GameObject* Panel() {
        engine::Transform* panel =
            GameObject::Find("UI/Canvas/Game")->transform()->Find("HintPanel");
        return panel != nullptr ? panel->gameObject() : nullptr;
    }

    static std::string Text(const char* child) {
        return Panel()
            ->transform()
            ->Find(child)
            ->gameObject()
            ->GetComponent<engine::ui::Text>()
            ->text();
    }

    // Steps until a hint shows, at most `seconds`.
    void RunUntilAHintShows(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30.0f); ++frame) {
            if (TrainingManager::Instance()->CurrentTraining() != nullptr) {
                return;
            }
            Step();
        }
    }

    static std::vector<std::string> Completed() {
        return BaseProfile::ResolveArray<std::string>(TrainingManager::CompletedTrainingsArrayName)
            .value_or(std::vector<std::string>{});
    }
};

TEST_F(TrainingHintsContentTest, ANewPlayerIsShownTheStickTheJumpAndThePunchButtonOnceEach) {
    LoadGame();
    ASSERT_NE(TrainingManager::Instance(), nullptr);
    // The daily gift comes first and holds the hints back while it shows.
    GameObject* gift = GameObject::Find(DailyGiftPanel);
    ASSERT_NE(gift, nullptr);
    RunFor(4.0f);
    EXPECT_EQ(TrainingManager::Instance()->CurrentTraining(), nullptr);
    Tap(Middle(GameObject::Find(DailyGiftTakeButton)));
    ASSERT_FALSE(gift->activeInHierarchy());

    // The stick's hint, 3 s into the game at the earliest: the game runs on.
    RunUntilAHintShows(8.0f);
    auto* hint = TrainingManager::Instance()->CurrentTraining();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->TrainingName, MoveHint);
    ASSERT_TRUE(Panel()->activeInHierarchy());
    EXPECT_EQ(Text("Message"), "Drag the stick to walk.");
    EXPECT_EQ(Text("ToContinue"), "Try it yourself to continue");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Framed: each pointer on the stick, a fifth larger.
    GameObject* stick = GameObject::Find(MoveStick);
    ASSERT_NE(stick, nullptr);
    auto* stickRect = stick->GetComponent<engine::RectTransform>();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Pointer" + std::to_string(i);
        engine::Transform* pointer = stick->transform()->parent()->Find(name);
        ASSERT_NE(pointer, nullptr) << name << " moved beside the stick";
        auto* rect = pointer->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchoredPosition(), stickRect->anchoredPosition());
        EXPECT_NEAR(rect->sizeDelta().x, stickRect->rect().width * 1.2f, 0.01f);
        EXPECT_NEAR(rect->sizeDelta().y, stickRect->rect().height * 1.2f, 0.01f);
    }

    // A tap changes nothing; walking with the stick, through the panel, ends it.
    Tap({500.0f, 450.0f});
    EXPECT_EQ(TrainingManager::Instance()->CurrentTraining(), hint);
    const Vector3 from = root->transform()->position();
    const Vector2 knob = Middle(stick);
    engine::InputFeed::TouchBegan(9, knob);
    Step();
    engine::InputFeed::TouchMoved(9, knob + Vector2(100.0f, 100.0f));
    RunFor(1.5f);
    engine::InputFeed::TouchEnded(9);
    Step();
    EXPECT_GT((root->transform()->position() - from).magnitude(), 1.0f) << "the robot walked";
    EXPECT_EQ(TrainingManager::Instance()->CurrentTraining(), nullptr);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_EQ(Completed(), (std::vector<std::string>{MoveHint}));

    // The jump button's, 5 s after: it holds the game until a tap anywhere.
    // The stick's hint ended within the last second of the walk.
    RunFor(2.0f);
    EXPECT_EQ(TrainingManager::Instance()->CurrentTraining(), nullptr) << "5 s between hints";
    RunUntilAHintShows(4.0f);
    hint = TrainingManager::Instance()->CurrentTraining();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->TrainingName, JumpHint);
    EXPECT_EQ(Text("ToContinue"), "Tap anywhere to continue.");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Tap({500.0f, 450.0f});
    EXPECT_EQ(TrainingManager::Instance()->CurrentTraining(), nullptr);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Completed(), (std::vector<std::string>{MoveHint, JumpHint}));

    // Then the punch button's, pointing at the practice partner.
    RunUntilAHintShows(6.0f);
    hint = TrainingManager::Instance()->CurrentTraining();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->TrainingName, PunchHint);
    Tap({500.0f, 450.0f});
    EXPECT_EQ(TrainingManager::Instance()->CurrentTraining(), nullptr);
    EXPECT_EQ(Completed(), (std::vector<std::string>{MoveHint, JumpHint, PunchHint}));

    // Done hints stay done.
    world().LoadScene("Game");
    Step();
    RunUntilAHintShows(15.0f);
    EXPECT_EQ(TrainingManager::Instance()->CurrentTraining(), nullptr);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

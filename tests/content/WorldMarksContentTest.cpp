// The game screen's world marks: the quest mark over a target down the street with its
// metres from the player, a search mark from the style asset, hidden when the player is near.

#include "content/Content.h"
#include "content/scenes/WorldMarks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/BaseProfile.h"
#include "game/traffic/UIMarkManager.h"
#include "game/traffic/UIMarkView.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::GlobalComponent::UIMarkManager;
using Game::GlobalComponent::UIMarkView;

class WorldMarksContentTest : public testing_support::SceneFixture {
protected:
    WorldMarksContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        world().LoadScene("Game");
        RunFor(1.0f);
    }
    ~WorldMarksContentTest() override {
        engine::InputScript::Stop();
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(WorldMarksContentTest, QuestAndSearchMarksPointDownTheStreetAndHideNearTheTarget) {
    UIMarkManager* marks = UIMarkManager::Instance();
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(marks->m_Camera.get(), nullptr);
    auto* quest = GameObject::Find(content::scenes::QuestMark)->GetComponent<UIMarkView>();
    ASSERT_EQ(marks->m_StaticMark.mark.get(), quest);
    EXPECT_EQ(quest->m_CanvasGroup->alpha(), 0.0f) << "no quest target yet";

    const Vector3 player = PlayerInteractionsManager::Instance()->GetPlayerPosition();
    GameObject* target = GameObject::Create("QuestTarget");
    target->transform()->SetPosition(player + Vector3(0.0f, 0.0f, 40.4f));
    marks->SetTargetStaticMark(target->transform());
    auto search = marks->AddDinamicMark(target->transform(), "Search");
    ASSERT_NE(search->mark.get(), nullptr);
    EXPECT_EQ(search->mark->transform()->parent(),
              GameObject::Find(content::scenes::MarksNode)->transform());
    RunFor(0.2f);
    EXPECT_EQ(quest->m_CanvasGroup->alpha(), 1.0f);
    EXPECT_EQ(quest->m_DistanceLabel->text(), "40 M");
    EXPECT_EQ(search->mark->m_CanvasGroup->alpha(), 1.0f);
    // In view ahead of the camera, so over the target rather than on the border.
    const Vector3 seen = marks->m_Camera->WorldToViewportPoint(target->transform()->position());
    const Vector3 shown = marks->m_Camera->ScreenToViewportPoint(quest->transform()->position());
    EXPECT_NEAR(shown.x, seen.x, 1e-3f);
    EXPECT_NEAR(shown.y, seen.y, 1e-3f);

    // Within the search style's 5 m and the quest mark's 20 m both hide.
    target->transform()->SetPosition(player + Vector3(0.0f, 0.0f, 3.0f));
    RunFor(0.2f);
    EXPECT_EQ(quest->m_CanvasGroup->alpha(), 0.0f);
    EXPECT_EQ(search->mark->m_CanvasGroup->alpha(), 0.0f);
    marks->RemoveDinamicMarks(search);
    RunFor(0.2f);
    EXPECT_TRUE(marks->DinamicMarks().empty());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// The player walks with the stick towards the quest target 40 m up the street: the mark counts
// the metres down as it goes and hides once the player is within its 20 m.
TEST_F(WorldMarksContentTest, WalkingUpToTheQuestTargetCountsTheMetresDownAndHidesTheMark) {
    UIMarkManager* marks = UIMarkManager::Instance();
    ASSERT_NE(marks, nullptr);
    auto* quest = GameObject::Find(content::scenes::QuestMark)->GetComponent<UIMarkView>();
    const Vector3 player = PlayerInteractionsManager::Instance()->GetPlayerPosition();
    GameObject* target = GameObject::Create("QuestTarget");
    target->transform()->SetPosition(player + Vector3(0.0f, 0.0f, 40.4f));
    marks->SetTargetStaticMark(target->transform());
    RunFor(0.2f);
    ASSERT_EQ(quest->m_DistanceLabel->text(), "40 M");

    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}],
        "8": [{"type": "virtualAxis", "name": "Vertical", "value": 0}]
    })"));
    RunFor(2.5f);
    const std::string halfway = quest->m_DistanceLabel->text();
    const int metres = std::stoi(halfway);
    EXPECT_LT(metres, 38) << halfway;
    EXPECT_GT(metres, 20) << halfway;
    EXPECT_EQ(quest->m_CanvasGroup->alpha(), 1.0f);
    RunFor(6.0f);
    const float left = (target->transform()->position() -
                        PlayerInteractionsManager::Instance()->GetPlayerPosition())
                           .magnitude();
    EXPECT_LT(left, 20.0f) << "walked up the street";
    EXPECT_EQ(quest->m_CanvasGroup->alpha(), 0.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace

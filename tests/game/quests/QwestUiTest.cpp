// The quest panels: the reward panel's lines and its pause, the task text, and the pause
// menu's quest list with select and cancel.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayUtils.h"
#include "game/quests/BaseTask.h"
#include "game/quests/QwestCompleteLineContent.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/QwestPanelManager.h"
#include "game/quests/QwestUIRecord.h"
#include "game/quests/TaskPanel.h"
#include "game/quests/TaskPanelManager.h"
#include "game/quests/UIEventManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/ui/BackButton.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIPanelStateStore.h"
#include "tests/game/quests/QuestFixture.h"

#include <gtest/gtest.h>

namespace quests_test {
namespace {

using Game::Character::CharacterController::Faction;

// A panel animator with the "Close" trigger; with `fadeSeconds` above 0 its close state plays
// a clip taking the group's alpha from 1 to 0 in that time, else it leaves the alpha alone.
engine::Animator* FadeAnimator(engine::CanvasGroup* group, float fadeSeconds) {
    // The fade is written as two keys, alpha 1 at time 0 and alpha 0 at the given length; for 0.3
    // s the second key stands at 0.3.
    const std::string clips =
        fadeSeconds > 0.0f
            ? R"("clips": [{"name": "Fade", "length": )" + std::to_string(fadeSeconds) +
                  R"(, "curves": [{"path": "", "type": "CanvasGroup", "property": "m_Alpha",
                     "keys": [[0, 1], [)" +
                  std::to_string(fadeSeconds) + R"(, 0]]}]}],)"
            : std::string();
    // The Fading state exists either way. Without a motion the trigger is still accepted and the
    // state entered, but nothing lowers the alpha, which is how a test gets a fade that does not
    // finish.
    const std::string motion = fadeSeconds > 0.0f ? R"("motion": "Fade",)" : "";
    const std::string json =
        R"({"name": "Panel", "parameters": [{"name": "Close", "type": "Trigger"}],)" + clips +
        R"("layers": [{"name": "Base Layer", "stateMachine": {
        "defaultState": "Shown", "states": [
          {"name": "Shown", "transitions": [{"to": "Fading", "hasExitTime": false,
            "duration": 0, "conditions": [{"parameter": "Close", "mode": "If"}]}]},
          {"name": "Fading", )" +
        motion + R"( "transitions": []}]}}]})";
    // Added to the object that carries the group, which is where the clip's alpha curve applies.
    auto* animator = group->gameObject()->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorControllerLoader::FromJson(json));
    // The panel stops game time while it is open, so a fade on scaled time would stand still and
    // the close would not progress.
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    return animator;
}

// Adds the reward panel and the task text panel to the quest world, with their fields wired by
// hand as a scene would do it.
class QwestUiTest : public QuestFixture {
protected:
    QwestUiTest() {
        engine::World::ConstructionScope scope(world());
        GameObject* node = Create("QuestComplete");
        // The component sits on the outer node and the visible part is a child. Hiding the child
        // therefore leaves the component active, so it can go on watching the pause and the fade.
        panel = node->AddComponent<Q::QwestCompletePanel>();
        GameObject* view = Create("Panel");
        view->AddComponent<engine::RectTransform>();
        view->transform()->SetParent(node->transform());
        panel->MissionCompletePanel = view->GetComponent<engine::RectTransform>();
        panel->CanvasGroup = view->AddComponent<engine::CanvasGroup>();
        panel->HeaderText = Create("Header")->AddComponent<engine::ui::Text>();
        GameObject* content = Create("Content");
        content->transform()->SetParent(view->transform());
        panel->ContentContainer = content->transform();
        GameObject* textLine = world().CreateTemplate("TextLine");
        auto* textContent = textLine->AddComponent<Q::QwestCompleteLineContent>();
        // The text line sets just its text field and the image line below just its image field;
        // Lines tells the two apart by that.
        textContent->TextSample = textLine->AddComponent<engine::ui::Text>();
        panel->LineWithTextSample = textContent;
        GameObject* imageLine = world().CreateTemplate("ImageLine");
        auto* imageContent = imageLine->AddComponent<Q::QwestCompleteLineContent>();
        imageContent->ImageSample = imageLine->AddComponent<engine::ui::Image>();
        panel->LineWithImageSample = imageContent;
        // The view begins hidden, so a test that finds it active knows that the panel opened it.
        view->SetActive(false);

        GameObject* task = Create("TaskPanel");
        tasks = task->AddComponent<Q::TaskPanelManager>();
        GameObject* taskView = Create("View");
        taskView->transform()->SetParent(task->transform());
        // Split in the same way as the reward panel: the manager stays active on the parent while
        // the view is switched on and off.
        auto* taskPanel = taskView->AddComponent<Q::TaskPanel>();
        taskPanel->taskText = Create("Text")->AddComponent<engine::ui::Text>();
        tasks->taskPanel = taskPanel;
        taskView->SetActive(false);
    }

    std::vector<std::pair<std::string, engine::Color>> Lines() const {
        std::vector<std::pair<std::string, engine::Color>> lines;
        engine::Transform* content = panel->ContentContainer.get();
        for (int i = 0; i < content->childCount(); ++i) {
            auto* line =
                content->GetChild(i)->gameObject()->GetComponent<Q::QwestCompleteLineContent>();
            if (line->TextSample) {
                lines.emplace_back(line->TextSample->text(), line->TextSample->color());
            }
        }
        return lines;
    }

    Q::QwestCompletePanel* panel = nullptr;
    Q::TaskPanelManager* tasks = nullptr;
};

TEST_F(QwestUiTest, AnEmptyRewardShowsNothingAndPausesNothing) {
    panel->ShowCompletedQwestInfo("任务完成", Q::UniversalReward{});
    EXPECT_FALSE(panel->MissionCompletePanel->gameObject()->activeSelf());
    // A reward without content opens no panel, so there would be nothing to close later. A pause
    // or blocked back buttons left behind here would stay.
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_TRUE(BackButton::BackButtonsActive());
}

TEST_F(QwestUiTest, TheRewardLinesShowMoneyExperienceAndRelationsAndTheGameWaitsForTheClose) {
    GameObject* registry = Create("ItemsManager");
    auto* items = registry->AddComponent<ItemsManager>();
    GameObject* rifle = Create("Rifle");
    // Parented before Init, so that the registry finds the item when it collects its children.
    rifle->transform()->SetParent(registry->transform(), false);
    auto* item = rifle->AddComponent<GameItem>();
    item->ID = 7;
    item->ShopVariables.ItemIcon = std::make_shared<engine::Sprite>();
    items->Init();
    // Makes sure the item is registered first; otherwise a missing icon line further down could
    // have two causes.
    ASSERT_EQ(items->GetItem(7), item);

    Q::UniversalReward reward;
    reward.MoneyReward = 100;
    reward.ExperienceReward = 50;
    reward.ItemRewardID = 7;
    // One rise, one fall and one change of 0, to cover each sign.
    reward.RelationRewards = {
        {Faction::Police, 2.0f}, {Faction::Gang, -1.0f}, {Faction::Mafia, 0.0f}};
    panel->ShowCompletedQwestInfo("任务完成", reward);
    EXPECT_TRUE(panel->MissionCompletePanel->gameObject()->activeSelf());
    EXPECT_EQ(panel->HeaderText->text(), "任务完成");
    EXPECT_FALSE(BackButton::BackButtonsActive());
    EXPECT_TRUE(GameplayUtils::OnPause());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << "no line for a change of 0";
    EXPECT_EQ(lines[0].first, "+100 代币!");
    EXPECT_EQ(lines[1].first, "+50 经验！");
    // The sign picks both the prefix and the colour, and the size is not shown: 2.0 becomes a
    // green plus line and -1.0 a red minus line.
    EXPECT_EQ(lines[2], std::pair(std::string("+Police 关系"), engine::Color::green));
    EXPECT_EQ(lines[3], std::pair(std::string("-Gang 关系"), engine::Color::red));
    // The item's shop icon, after the experience and before the relations.
    engine::Transform* content = panel->ContentContainer.get();
    // Four text lines and one image line make five children.
    ASSERT_EQ(content->childCount(), 5);
    auto* image = content->GetChild(2)->gameObject()->GetComponent<Q::QwestCompleteLineContent>();
    ASSERT_NE(image->ImageSample.get(), nullptr);
    EXPECT_EQ(image->ImageSample->sprite(), item->ShopVariables.ItemIcon);

    // A second reward replaces the lines; gems say so.
    Q::UniversalReward gems;
    gems.MoneyReward = 5;
    gems.RewardInGems = true;
    panel->ShowCompletedQwestInfo("任务完成", gems);
    // No step runs between the two calls, so the five earlier lines must be out of the container
    // by the time the second call returns.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].first, "+5 宝石！");

    // No fading animator: the close is at once.
    panel->HideQwestInfo();
    // Again without a step: hiding the view, ending the pause and freeing the back buttons all
    // happen inside the call.
    EXPECT_FALSE(panel->MissionCompletePanel->gameObject()->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_TRUE(BackButton::BackButtonsActive());
}

// The item reward shows its shop icon between the experience and the relations.
TEST_F(QwestUiTest, AKnownItemRewardShowsAnImageLineWithItsShopIcon) {
    auto* items = Create("ItemsManager")->AddComponent<ItemsManager>();
    // Here the item sits on the manager's own object instead of a child, and Init has to find it
    // there too.
    auto* item = items->gameObject()->AddComponent<GameItem>();
    item->ID = 77;
    item->ShopVariables.ItemIcon = std::make_shared<engine::Sprite>();
    items->Init();
    Q::UniversalReward reward;
    reward.ExperienceReward = 5;
    reward.ItemRewardID = 77;
    reward.RelationRewards = {{Faction::Police, 1.0f}};
    panel->ShowCompletedQwestInfo("任务完成", reward);
    engine::Transform* content = panel->ContentContainer.get();
    // Experience, icon and relation give three children. Without a money line the icon moves up to
    // index 1.
    ASSERT_EQ(content->childCount(), 3);
    const auto* image =
        content->GetChild(1)->gameObject()->GetComponent<Q::QwestCompleteLineContent>();
    ASSERT_TRUE(image->ImageSample);
    EXPECT_EQ(image->ImageSample->sprite(), item->ShopVariables.ItemIcon);
    // The pause is static state, so the panel is closed here to end the one it made.
    panel->HideQwestInfo();
}

TEST_F(QwestUiTest, APanelOpenedWhilePausedLeavesThePauseButOwnsOneItMadeItself) {
    // This animator accepts the close but leaves the alpha alone, so the test moves the alpha by
    // hand and decides when the fade counts as done.
    FadeAnimator(panel->CanvasGroup.get(), 0.0f);
    // Paused before the panel opens, so the panel finds time already stopped and must not claim
    // that pause.
    GameplayUtils::PauseGame();
    Q::UniversalReward reward;
    reward.MoneyReward = 1;
    panel->ShowCompletedQwestInfo("任务完成", reward);
    panel->HideQwestInfo();
    // The alpha is still 1, so these steps must not finish the close.
    Step(2);
    EXPECT_TRUE(panel->RewardShown()) << "waits for the fade";
    // An alpha of 0.1 already counts as faded; the panel does not wait for exactly 0.
    panel->CanvasGroup->SetAlpha(0.1f);
    Step();
    EXPECT_FALSE(panel->RewardShown());
    EXPECT_TRUE(GameplayUtils::OnPause()) << "the pause was not the panel's";

    // Opened over a pause that something else then ends (a dialog's close): the panel stops
    // time again, and that pause is its own to end.
    panel->CanvasGroup->SetAlpha(1.0f);
    panel->ShowCompletedQwestInfo("任务完成", reward);
    GameplayUtils::ResumeGame();
    // The panel notices the ended pause in its own update, so it takes a step before time is
    // stopped again.
    Step();
    EXPECT_TRUE(GameplayUtils::OnPause());
    panel->HideQwestInfo();
    panel->CanvasGroup->SetAlpha(0.0f);
    Step();
    EXPECT_FALSE(panel->RewardShown());
    // The second pause was made by the panel itself, so this close ends it, unlike the first one.
    EXPECT_FALSE(GameplayUtils::OnPause());
}

// Closing starts the animator's fade, which runs while time stands still; the panel hides
// when it is done. A fade that never brings the alpha down gives up after 2 s, and a bare
// animator without the trigger does not hold the close at all.
TEST_F(QwestUiTest, TheCloseWaitsForTheFadeButNeverPinsThePause) {
    Q::UniversalReward reward;
    reward.MoneyReward = 1;
    // The allowed time covers the whole close and leaves some room for frame length: 0.45 s for a
    // fade of 0.3 s, and 2.1 s for the limit of 2 s.
    struct Case {
        const char* what;
        float fadeSeconds; // < 0: an animator without the trigger
        float closedBy;
    };
    for (const Case& c : {Case{"fade 0.3 s", 0.3f, 0.45f}, Case{"no fade clip", 0.0f, 2.1f},
                          Case{"no trigger", -1.0f, 0.0f}}) {
        engine::GameObject* view = panel->CanvasGroup->gameObject();
        // The animator of the previous case must be gone at once, or the object would hold two and
        // the panel might ask the wrong one.
        if (auto* old = view->GetComponent<engine::Animator>()) {
            engine::Object::DestroyImmediate(old);
        }
        panel->CanvasGroup->SetAlpha(1.0f);
        if (c.fadeSeconds >= 0.0f) {
            FadeAnimator(panel->CanvasGroup.get(), c.fadeSeconds);
        } else {
            // A bare animator has no controller and so no Close trigger to set.
            view->AddComponent<engine::Animator>();
        }
        panel->ShowCompletedQwestInfo("任务完成", reward);
        Step();
        ASSERT_TRUE(GameplayUtils::OnPause()) << c.what;
        panel->HideQwestInfo();
        // Measured in unscaled time, since scaled time does not advance while the panel holds the
        // pause.
        const float start = engine::Time::unscaledTime();
        // The 5 s limit keeps a panel that does not close from hanging the test; the check after
        // the loop then reports it.
        while (panel->RewardShown() && engine::Time::unscaledTime() - start < 5.0f) {
            Step();
        }
        const float took = engine::Time::unscaledTime() - start;
        EXPECT_FALSE(panel->RewardShown()) << c.what;
        // For the case without a trigger the bound is 0, so the panel must be closed before the
        // loop takes a single step.
        EXPECT_LE(took, c.closedBy) << c.what;
        if (c.fadeSeconds > 0.0f) {
            // The close may come a little before the clip's end, because an alpha of 0.1 is
            // enough. For 0.3 s the lower bound is 0.24 s.
            EXPECT_GE(took, c.fadeSeconds * 0.8f) << c.what << ": it waited for the fade";
            EXPECT_LE(panel->CanvasGroup->alpha(), 0.1f) << c.what;
        } else if (c.fadeSeconds == 0.0f) {
            EXPECT_GE(took, 1.9f) << c.what << ": it waited the longest fade";
        }
        EXPECT_FALSE(GameplayUtils::OnPause()) << c.what;
        EXPECT_FALSE(view->activeSelf()) << c.what;
        // The close left the view inactive; it is switched on again so that the next case sets up
        // its animator on an active object.
        view->SetActive(true);
    }
}

TEST_F(QwestUiTest, TheTaskTextShowsWhatTheMarkedQuestAsksAndAnEmptyOneOnlyWhenAllowed) {
    tasks->ShowTaskText("go");
    EXPECT_TRUE(tasks->taskPanel->gameObject()->activeSelf());
    EXPECT_EQ(tasks->taskPanel->taskText->text(), "go");
    tasks->ShowEmptyTaskText = false;
    tasks->ShowTaskText("");
    EXPECT_EQ(tasks->taskPanel->taskText->text(), "go") << "left as it was";
    // The refresh goes by the marked quest and not by the text shown last, so the earlier "go"
    // does not keep the panel open.
    tasks->RefreshTaskText();
    EXPECT_FALSE(tasks->taskPanel->gameObject()->activeSelf()) << "no hub, no marked quest";
}

// The list: record 0 alone without quests; one record a quest, the marked one marked; a
// select during a massacre changes nothing; cancel ends the countdown and fails the quest.
TEST_F(QwestUiTest, TheQuestListShowsSelectsAndCancels) {
    GameEventManager* hub = Hub("");
    GameObject* list = Create("QuestList");
    auto* manager = list->AddComponent<Q::QwestPanelManager>();
    // Two separate sprite objects, because the checks below tell marked from unmarked by pointer.
    manager->markSprite = std::make_shared<engine::Sprite>();
    manager->defaultSprite = std::make_shared<engine::Sprite>();
    // Record 0 is the line for an empty list, which leaves two records for quests. The three
    // quests started below are one too many on purpose.
    for (int i = 0; i < 3; ++i) {
        GameObject* line = Create("Record");
        line->transform()->SetParent(list->transform());
        line->AddComponent<engine::ui::Image>();
        GameObject* label = Create("Label");
        label->transform()->SetParent(line->transform());
        // The text sits on a child of the record while the image sits on the record itself,
        // matching the way the checks look them up.
        label->AddComponent<engine::ui::Text>();
        manager->Records.emplace_back(line->AddComponent<Q::QwestUIRecord>());
    }
    const auto record = [&](int i) { return manager->Records[static_cast<std::size_t>(i)].get(); };
    manager->Refresh();
    EXPECT_TRUE(record(0)->gameObject()->activeSelf());
    EXPECT_FALSE(record(1)->gameObject()->activeSelf());

    // Long and short task texts differ so that the test can tell which one a panel uses: the list
    // shows the title with the long text, the task panel the short one.
    const auto make = [](const char* name, float timer) {
        auto qwest = std::make_shared<Qwest>();
        qwest->Name = name;
        qwest->QwestTitle = name;
        qwest->TimerValue = timer;
        auto task = std::make_shared<Q::BaseTask>();
        task->TaskText = "do it";
        task->shotTaskText = std::string("short ") + name;
        qwest->TasksList = {task};
        return qwest;
    };
    const auto first = make("First", 0.0f);
    const auto second = make("Second", 0.0f);
    const auto third = make("Third", 0.0f);
    for (const auto& qwest : {first, second, third}) {
        hub->PlaceQuestOnMap(qwest);
        // The order of starting matters, since the list shows the active quests in that order from
        // record 1 on.
        ASSERT_TRUE(hub->StartQwest(qwest.get()));
    }
    manager->Refresh();
    EXPECT_FALSE(record(0)->gameObject()->activeSelf());
    EXPECT_EQ(record(1)->Qwest.lock(), first);
    EXPECT_EQ(record(1)->GetComponentInChildren<engine::ui::Text>()->text(), "First: do it");
    EXPECT_EQ(record(2)->GetComponent<engine::ui::Image>()->sprite(), manager->defaultSprite);
    // The third quest gets no record, and the list says so in the log instead of reaching past its
    // last line.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "more active quests than quest lines"));
    // Set directly on the hub, so the list has to be refreshed by hand before the sprites follow.
    hub->MarkedQwest = second;
    manager->Refresh();
    EXPECT_EQ(record(2)->GetComponent<engine::ui::Image>()->sprite(), manager->markSprite);

    // While this flag is set a click must leave the marked quest as it is.
    hub->MassacreTaskActive = true;
    record(1)->RecordClick();
    EXPECT_EQ(hub->MarkedQwest, second);
    hub->MassacreTaskActive = false;
    // The same click now takes effect, and it updates the task text and the list's sprites without
    // a separate refresh.
    record(1)->RecordClick();
    EXPECT_EQ(hub->MarkedQwest, first);
    EXPECT_EQ(tasks->taskPanel->taskText->text(), "short First");
    EXPECT_EQ(record(1)->GetComponent<engine::ui::Image>()->sprite(), manager->markSprite);

    // The first quest has a timer value of 0 and so started no clock. The countdown is begun by
    // hand to give the cancel something to stop.
    timer->StartCountdown(30.0f, first.get());
    record(1)->CancelQwest();
    EXPECT_FALSE(timer->Counting());
    // The cancelled quest is gone and the others keep their order, so the second quest moves up to
    // record 1.
    EXPECT_EQ(hub->ActiveQwests, (std::vector<std::shared_ptr<Qwest>>{second, third}));
    EXPECT_EQ(record(1)->Qwest.lock(), second) << "the list shows what is left";
}

} // namespace
} // namespace quests_test

namespace {

// Needs a plain world only, without the quest hooks, pools and templates.
class UIEventManagerTest : public testing_support::SceneFixture {};

TEST_F(UIEventManagerTest, OpenedPanelsAreRecordedAndPassedOn) {
    // Connects the menu's opening hook to the event manager, so that one call reaches both the
    // listeners and the state store.
    UIEventManager::InstallPanelRelay();
    std::vector<std::string> heard;
    // The listener captures a local list by reference, so the token is kept to remove it before
    // the list goes out of scope.
    const auto token = UIEventManager::Instance().MenuPanelActionEvent.Add(
        [&heard](const std::string& name) { heard.push_back(name); });
    MenuPanelManager::OnMenuPanelOpened("PausePanel");
    EXPECT_EQ(heard, (std::vector<std::string>{"PausePanel"}));
    EXPECT_EQ(UIPanelStateStore::Instance().GetPanelStatus("PausePanel"), PanelStatus::Open);
    // A panel that was not reported has a state of its own, apart from any that was opened.
    EXPECT_EQ(UIPanelStateStore::Instance().GetPanelStatus("Never"), PanelStatus::Undefined);
    UIEventManager::Instance().MenuPanelActionEvent.Remove(token);
    // The hook is static and would stay connected for the tests that follow, so it is cleared
    // here.
    MenuPanelManager::OnMenuPanelOpened = nullptr;
}

} // namespace

// The side quests in the game screen: the quest text reads cleanly, the roots are offered at
// their start triggers, and a player walks into "Errand", taps through its dialog, walks to
// its point and is paid, and finds it offered again; its start and its point show on the
// mini-map in turn.

#include "content/Content.h"
#include "content/scenes/GamePanels.h"
#include "content/scenes/Quests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/city/MarkForMiniMap.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/core/TolvaSerializier.h"
#include "game/missions/BossRespawner.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/quests/BaseTask.h"
#include "game/quests/Dialog.h"
#include "game/quests/DialogManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/QwestPanelManager.h"
#include "game/quests/QwestProfile.h"
#include "game/quests/QwestStart.h"
#include "game/quests/QwestTimerManager.h"
#include "game/quests/QwestUIRecord.h"
#include "game/quests/TaskPanel.h"
#include "game/quests/TaskPanelManager.h"
#include "game/quests/UniversalReward.h"
#include "game/shop/CircleHighlight.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

using engine::GameObject;
using Qwest = GameEventManager::Qwest;
namespace Q = Game::GlobalComponent::Qwest;

class QuestsContentTest : public testing_support::SceneFixture {
protected:
    QuestsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    // The script is stopped here because a test may leave the stick pushed, and that input would
    // go on into the next test.
    ~QuestsContentTest() override {
        engine::InputScript::Stop();
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The map mark on the object, and whether its icon shows on the map at the object.
    static ::MarkForMiniMap* MapMark(const char* path) {
        GameObject* object = GameObject::Find(path);
        return object != nullptr ? object->GetComponent<::MarkForMiniMap>() : nullptr;
    }
    // True when the mark is active and drawing and its icon is fully opaque and lies exactly over
    // the place. Height is left out of the comparison, since the icon may sit at another level
    // than the ground; x and z must match to the bit, so the icon has to be placed from the same
    // position and not moved near it.
    static bool IconShownAt(const ::MarkForMiniMap* mark, const engine::Vector3& at) {
        if (mark == nullptr || !mark->gameObject()->activeInHierarchy() || !mark->Drawing() ||
            mark->IconRenderer() == nullptr || mark->IconRenderer()->color().a != 1.0f) {
            return false;
        }
        const engine::Vector3 icon = mark->DrawedIcon()->transform()->position();
        return icon.x == at.x && icon.z == at.z;
    }

    // A set, so the tests compare which quests are offered and not their order.
    static std::set<std::string> Offered() {
        std::set<std::string> names;
        for (const auto& qwest : GameEventManager::Instance().AvailableQwests()) {
            names.insert(qwest->Name);
        }
        return names;
    }
};

// Loads the quests through the real scene and then checks the loaded objects: unique names, known
// task kinds, links that stay inside their quest, dialogs that parse, and parents and children
// that name each other.
TEST_F(QuestsContentTest, TheQuestTextReadsWhole) {
    const engine::TextAsset* text = engine::Resources::LoadText(content::scenes::QuestsAsset);
    ASSERT_NE(text, nullptr);
    world().LoadScene("Game");
    Step();
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    for (const auto& entry : log().Entries()) {
        // A fresh store warns of other things (a new loadout); nothing of the quests.
        const bool quests = entry.message.find("quest") != std::string::npos ||
                            entry.message.find("Quest") != std::string::npos ||
                            entry.message.find("Dialog") != std::string::npos;
        EXPECT_FALSE(entry.level >= engine::LogLevel::Warning && quests) << entry.message;
    }
    const auto& quests = GameEventManager::Instance().AllQwests();
    ASSERT_EQ(quests.size(), 8u);
    std::set<std::string> names;
    for (const auto& qwest : quests) {
        // The insert reports false for a name already in the set, so a second quest with the same
        // name fails here.
        EXPECT_TRUE(names.insert(qwest->Name).second) << "names are the save keys";
        EXPECT_LT(qwest->MMMarkId, content::scenes::QuestStartMarkCount);
        ASSERT_FALSE(qwest->TasksList.empty()) << qwest->Name;
        for (const auto& task : qwest->TasksList) {
            ASSERT_NE(task, nullptr) << qwest->Name << ": every task kind is known";
            // Links stay inside the quest.
            for (const auto& link : {task->NextTask.lock(), task->PrevTask.lock()}) {
                // A link that is not set locks to null and is skipped; the first task has nothing
                // before it and the last nothing after it.
                if (link) {
                    EXPECT_NE(std::find(qwest->TasksList.begin(), qwest->TasksList.end(), link),
                              qwest->TasksList.end());
                }
            }
            for (const std::string* dialog : {&task->DialogData, &task->EndDialogData}) {
                // A text no longer than the minimum counts as no dialog, so it is not parsed and
                // an empty one is allowed.
                if (dialog->size() > Qwest::MinCharDialogLength) {
                    const auto read = Game::GlobalComponent::TolvaSerializier::JSONDeserialize<
                        Game::DialogSystem::Dialog>(*dialog);
                    EXPECT_FALSE(read.Replics.empty());
                }
            }
        }
        for (const std::string* dialog : {&qwest->StartDialog, &qwest->EndDialog}) {
            if (dialog->size() > Qwest::MinCharDialogLength) {
                const auto read = Game::GlobalComponent::TolvaSerializier::JSONDeserialize<
                    Game::DialogSystem::Dialog>(*dialog);
                EXPECT_FALSE(read.DialogName.empty()) << qwest->Name;
                EXPECT_FALSE(read.Replics.empty()) << qwest->Name;
            }
        }
        // Parents and children agree.
        for (const auto& child : qwest->QwestTree) {
            // Asserted, because the next line reads through the pointer.
            ASSERT_NE(child.lock(), nullptr);
            EXPECT_EQ(child.lock()->ParentQwest.lock(), qwest);
        }
        // The same relation from the child's side. The loop above would miss a quest that names a
        // parent which does not list it.
        if (const auto parent = qwest->ParentQwest.lock()) {
            const bool listed = std::any_of(parent->QwestTree.begin(), parent->QwestTree.end(),
                                            [&](const auto& c) { return c.lock() == qwest; });
            EXPECT_TRUE(listed) << qwest->Name;
        }
    }
    // Seven of the eight quests are expected; the one left out has to wait for its parent.
    EXPECT_EQ(Offered(), (std::set<std::string>{"Errand", "Courier", "Collector", "Tutorial",
                                                "Rampage", "Combo", "Shopper"}))
        << "the roots only";
}

// The play-through: the stick walks the robot up the street into the Errand start; its
// dialog holds the game until the continue button is tapped through; the walk goes on to the
// point, which pays 100 and offers the errand again where it began.
TEST_F(QuestsContentTest, APlayerWalksIntoTheErrandTapsThroughItsDialogAndIsPaidAtThePoint) {
    world().LoadScene("Game");
    RunFor(0.5f);
    GameEventManager& hub = GameEventManager::Instance();
    // The balance before the errand; the pay is checked as a difference, so the starting sum does
    // not matter.
    const int money = PlayerInfoManager::Money();
    ASSERT_TRUE(Offered().contains("Errand"));
    // The offered errand's start shows on the map; the target mark waits hidden.
    const std::shared_ptr<Qwest> offered =
        *std::find_if(hub.AllQwests().begin(), hub.AllQwests().end(),
                      [](const auto& q) { return q->Name == "Errand"; });
    auto* startMark = MapMark("Managers/QuestStartMarks/QuestStartMark0");
    auto* targetMark = MapMark("Managers/QuestTargetMark");
    // Both marks are looked up while their objects are active and the pointers are kept, since the
    // start mark's object is switched off later and a search by path would then miss it.
    ASSERT_NE(startMark, nullptr);
    ASSERT_NE(targetMark, nullptr);
    EXPECT_TRUE(IconShownAt(startMark, offered->StartPosition));
    EXPECT_FALSE(targetMark->Drawing());
    GameObject* arrowRoot = GameObject::Find(content::scenes::QuestArrowObject);
    ASSERT_NE(arrowRoot, nullptr);
    ASSERT_NE(arrowRoot->transform()->Find("Model"), nullptr);
    // The model is reached through its parent because it is switched off now, and a search by path
    // does not return an inactive object.
    GameObject* arrowModel = arrowRoot->transform()->Find("Model")->gameObject();
    EXPECT_FALSE(arrowModel->activeSelf()) << "no marked quest, no arrow";
    // Down the west street, clear of the start: the errand waits ahead at (-22, 0, -12).
    GameObject* robot = GameObject::FindWithTag("Player");
    // Same x as the start and 10 m south of it, so pushing the stick straight forward is enough to
    // reach it, with no steering.
    const engine::Vector3 street(-22.0f, 0.0f, -22.0f);
    robot->transform()->SetPosition(street);
    // The body is moved together with the transform, so that physics does not go on from the old
    // place.
    robot->GetComponent<engine::Rigidbody>()->SetPosition(street);
    Step();

    // The stick is pushed from the beginning and never let go. The robot therefore walks on by
    // itself once the dialog closes, and standing still during the dialog is the work of the
    // stopped time and not of a released stick.
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}]
    })"));
    // The frame limit turns a start that is never reached into a failed assertion below instead of
    // an endless loop.
    for (int frame = 0; frame < 150 && hub.ActiveQwests.empty(); ++frame) {
        Step();
    }
    ASSERT_EQ(hub.ActiveQwests.size(), 1u);
    // A shared copy, so the quest can still be read after it has left the active list.
    const std::shared_ptr<Qwest> errand = hub.ActiveQwests.front();
    EXPECT_EQ(errand->Name, "Errand");
    // Nobody picked it: the quest just started is marked by itself, and the target mark and the
    // arrow follow the marked quest.
    EXPECT_EQ(hub.MarkedQwest, errand);
    EXPECT_FALSE(Offered().contains("Errand"));
    ASSERT_NE(errand->GetQwestTarget(), nullptr);
    // The point is 14 m further up the same street, from z = -12 to z = 2, so the same stick leads
    // to it.
    EXPECT_EQ(errand->GetQwestTarget()->position(), engine::Vector3(-22.0f, 0.0f, 2.0f));
    // Started: its start leaves the map and the target mark shows the point.
    Step();
    // The two marks hide in different ways: the start's whole object goes inactive, while the
    // target mark stays active and stops drawing.
    EXPECT_FALSE(startMark->gameObject()->activeSelf());
    EXPECT_TRUE(IconShownAt(targetMark, errand->GetQwestTarget()->position()));
    // It pulses: the map's ring under its icon, in the icon's colour.
    const auto* ring = targetMark->DrawedIcon()->GetComponentInChildren<CircleHighlight>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->m_ControlSpriteRender.get(), targetMark->IconRenderer());
    // The ring belongs to the target's icon alone; the start's icon must not have picked one up.
    EXPECT_EQ(startMark->DrawedIcon()->GetComponentInChildren<CircleHighlight>(), nullptr);

    // The start dialog stops time until it is tapped through: a tap completes the typing,
    // the next goes on, and the last closes it.
    auto& dialogs = Game::DialogSystem::DialogManager::Instance();
    Step();
    EXPECT_TRUE(dialogs.Showing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Compared exactly on every pass. With the time scale at 0 the robot may not move at all,
    // though the stick is still pushed.
    const float z = robot->transform()->position().z;
    // Two lines with two taps each make 4. The limit of 6 leaves room to count a dialog that needs
    // too many taps, and ends the loop if it never closes.
    int taps = 0;
    for (; taps < 6 && dialogs.Showing(); ++taps) {
        EXPECT_EQ(robot->transform()->position().z, z)
            << "no one walks while the dialog holds the game";
        Tap(content::scenes::DialogContinue);
        Step();
    }
    EXPECT_EQ(taps, 4) << "two lines: complete and go on, twice";
    EXPECT_FALSE(dialogs.Showing());
    // The scale has to be back at 1, or the walk below would never get anywhere.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    auto* taskText = GameObject::Find(content::scenes::TaskPanelObject)
                         ->GetComponent<Q::TaskPanelManager>()
                         ->taskPanel->taskText.get();
    // The panel shows the text of the errand's current task, so it has to have been filled by the
    // start of the quest.
    EXPECT_EQ(taskText->text(), "送包裹到街口");

    // The arrow floats over the robot and points up the street at the point.
    Step();
    EXPECT_TRUE(arrowModel->activeSelf());
    const engine::Transform* arrow = arrowRoot->transform();
    // Measured from the robot and not from the world, as the robot is already walking again. The
    // arrow must be more than 1 m above it and less than 0.5 m to the side.
    const engine::Vector3 over = arrow->position() - robot->transform()->position();
    EXPECT_GT(over.y, 1.0f);
    EXPECT_LT(std::abs(over.x), 0.5f);
    // The robot and the point share x = -22, so the direction is almost exactly (0, 0, 1) and its
    // z part close to 1.
    EXPECT_GT(arrow->forward().z, 0.9f) << "toward the point at z = 2";

    // Ends as soon as the quest leaves the active list; reaching the limit instead fails the next
    // check.
    for (int frame = 0; frame < 300 && !hub.ActiveQwests.empty(); ++frame) {
        Step();
    }
    EXPECT_TRUE(hub.ActiveQwests.empty()) << "the point ended the quest";
    EXPECT_EQ(hub.MarkedQwest, nullptr);
    Step();
    EXPECT_FALSE(arrowModel->activeSelf()) << "the arrow hides with the quest over";
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_TRUE(Offered().contains("Errand")) << "repeatable: offered again";
    Step();
    EXPECT_FALSE(targetMark->Drawing()) << "nothing marked: the target mark hides";
    EXPECT_TRUE(IconShownAt(startMark, offered->StartPosition)) << "its start is back on the map";
    using Status = std::map<std::string, bool>;
    // A store with no entry reads as an empty map, so this holds whether nothing was ever written
    // or other quests were.
    EXPECT_FALSE(BaseProfile::ResolveValue<Status>("QwestStatus", {}).contains("Errand"))
        << "and never recorded";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

// The arena's boss spot waits switched off; the boss task's enabling brings the humanoid boss up
// the street with the boss bar full and the robot as its grudge, and disabling puts both away.
TEST_F(QuestsContentTest, TheArenasBossSpotBringsTheHumanoidBossAndItsBar) {
    world().LoadScene("Game");
    RunFor(0.5f);
    GameObject* spot = GameObject::Find(content::scenes::QuestBossRespawnerObject);
    ASSERT_NE(spot, nullptr);
    auto* respawner = spot->GetComponent<Game::GlobalComponent::BossRespawner>();
    ASSERT_NE(respawner, nullptr);
    // The component is off while its object stays active, which is why the object can be found by
    // name above.
    EXPECT_FALSE(respawner->enabled());
    EXPECT_EQ(engine::FindObjectOfType<Game::GlobalComponent::BossRespawner>(), respawner)
        << "the first in the scene, as the boss task looks for it";
    EXPECT_EQ(spot->transform()->childCount(), 0) << "its placeholder went at the start";
    // The search by path passes over inactive objects, so null here means hidden. The bar itself
    // is then taken from the respawner's own reference.
    GameObject* bar = GameObject::Find("UI/Canvas/Game/Main/BossHpBar");
    EXPECT_EQ(bar, nullptr) << "hidden";
    bar = respawner->BossHPBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->name(), "BossHpBar");
    EXPECT_FALSE(bar->activeSelf());

    // No frame is stepped before the checks below: enabling has to bring the boss and the bar
    // within the call itself.
    respawner->SetEnabled(true);
    GameObject* boss = respawner->controlledObject.get();
    ASSERT_NE(boss, nullptr);
    // The pool knows which template an object in use came from, so this proves the kind of boss
    // and not just that something appeared.
    EXPECT_EQ(PoolManager::Instance().PrefabOf(boss), world().GetTemplate("NPC/HumanoidBoss"));
    EXPECT_TRUE(bar->activeSelf());
    RunFor(1.0f);
    ASSERT_TRUE(respawner->controlledObject) << "the boss stays out";
    const auto* health = respawner->controlledHitEntity->Health.get();
    // The argument asks for inactive children too, so the display is found whatever its state.
    auto* display = bar->GetComponentInChildren<Game::Character::Stats::CharacterStatDisplay>(true);
    ASSERT_NE(display, nullptr);
    // The boss's health has to be tied to this very bar. Comparing the numbers alone could pass by
    // chance with a bar that follows nothing.
    EXPECT_EQ(health->StatDisplay.get(), display);
    EXPECT_FLOAT_EQ(display->max, health->Max);
    EXPECT_FLOAT_EQ(display->current, health->Current);
    // The cast gives null when another controller is running the boss, so the assertion below
    // checks which brain is active.
    auto* brain =
        dynamic_cast<SmartHumanoidController*>(boss->GetComponent<BaseNPC>()->CurrentController());
    ASSERT_NE(brain, nullptr) << "on its combat brain";
    EXPECT_TRUE(brain->HasPersonalTarget(PlayerInteractionsManager::Instance()->Player()));

    // Disabling also has to work at once, with no frame in between.
    respawner->SetEnabled(false);
    EXPECT_FALSE(bar->activeSelf());
    // The pointer taken earlier can still be used as a key, and the pool no longer has a template
    // for it: the boss is not in use any more.
    EXPECT_EQ(PoolManager::Instance().PrefabOf(boss), nullptr) << "back in its pool";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

// The pause menu lists the running errand and the timed courier run: tapping the errand's line
// marks it, the courier's "X" cancels it with its clock, and the arrow setting switches off.
TEST_F(QuestsContentTest, ThePauseMenuListsTheActiveQuestsToMarkOrCancelAndSwitchesTheArrow) {
    world().LoadScene("Game");
    RunFor(0.5f);
    GameEventManager& hub = GameEventManager::Instance();
    // Needs a name that exists, as the result of the search is read without a check. It returns a
    // shared copy, not a reference into the list.
    auto quest = [&](const char* name) {
        return *std::find_if(hub.AllQwests().begin(), hub.AllQwests().end(),
                             [&](const auto& q) { return q->Name == name; });
    };
    const std::shared_ptr<Qwest> errand = quest("Errand");
    const std::shared_ptr<Qwest> courier = quest("Courier");
    // Their talk is the dialog test's; here it would only hold the game.
    for (const auto& q : {errand, courier}) {
        // The loaded quests themselves are changed, so this has to come before they are started.
        // An empty text is under the minimum length and opens no dialog.
        q->StartDialog.clear();
        for (const auto& task : q->TasksList) {
            task->DialogData.clear();
        }
    }
    // Started directly through the manager, without walking to either trigger.
    ASSERT_TRUE(hub.StartQwest(errand.get()));
    ASSERT_TRUE(hub.StartQwest(courier.get()));
    ASSERT_EQ(hub.ActiveQwests.size(), 2u);
    // The clock comes with the courier run; it has to be counting here for its stop after the
    // cancel to mean anything.
    ASSERT_TRUE(Q::QwestTimerManager::Instance().Counting());
    RunFor(0.2f);

    Tap(content::scenes::PauseButton);
    ASSERT_TRUE(GameObject::Find(content::scenes::PausePanel)->activeInHierarchy());
    GameObject* list = GameObject::Find(content::scenes::QuestListObject);
    ASSERT_NE(list, nullptr);
    auto* panel = list->GetComponent<Q::QwestPanelManager>();
    // The list has a fixed number of rows that are shown or hidden as needed. Row 0 is the one for
    // no active quests, and the quests follow from row 1: the errand in 1, the courier in 2, and
    // row 3 stays hidden.
    ASSERT_EQ(panel->Records.size(), static_cast<std::size_t>(content::scenes::QuestListRecords));
    auto line = [&](int i) { return panel->Records[static_cast<std::size_t>(i)]->gameObject(); };
    auto status = [&](int i) {
        return line(i)->transform()->Find("Text")->GetComponent<engine::ui::Text>()->text();
    };
    // A marked row is told by its background sprite.
    auto marked = [&](int i) {
        return line(i)->GetComponent<engine::ui::Image>()->sprite() == panel->markSprite;
    };
    EXPECT_FALSE(line(0)->activeSelf()) << "quests are active";
    ASSERT_TRUE(line(1)->activeInHierarchy());
    ASSERT_TRUE(line(2)->activeInHierarchy());
    EXPECT_FALSE(line(3)->activeSelf());
    EXPECT_EQ(status(1), errand->GetQwestStatus());
    EXPECT_EQ(status(2), courier->GetQwestStatus());
    // Which of the two is marked after both starts is left open; the rows just have to agree with
    // the manager.
    EXPECT_EQ(marked(1), hub.MarkedQwest == errand);
    EXPECT_EQ(marked(2), hub.MarkedQwest == courier);

    // The path is built from the row's own name, so the test does not depend on how the rows are
    // called.
    const std::string errandLine =
        std::string(content::scenes::QuestListObject) + "/" + line(1)->name();
    Tap(errandLine.c_str());
    EXPECT_EQ(hub.MarkedQwest, errand);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));

    const std::string cancel =
        std::string(content::scenes::QuestListObject) + "/" + line(2)->name() + "/Cancel";
    Tap(cancel.c_str());
    EXPECT_FALSE(Q::QwestTimerManager::Instance().Counting()) << "its clock ends with it";
    // The errand keeps its place in row 1, and row 2, with no quest left for it, is hidden.
    ASSERT_EQ(hub.ActiveQwests.size(), 1u);
    EXPECT_EQ(hub.ActiveQwests.front(), errand);
    EXPECT_TRUE(line(1)->activeSelf());
    EXPECT_FALSE(line(2)->activeSelf()) << "the cancelled line goes at once";

    // On by default in the emptied store; read before the tap so that the change is seen to come
    // from it.
    EXPECT_TRUE(QwestProfile::QwestArrow());
    Tap(content::scenes::QuestArrowToggleObject);
    EXPECT_FALSE(QwestProfile::QwestArrow());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

// The reward panel holds the game; its close button fades it out in about 0.3 s of real time
// while the game stands still, then lets the game run again.
TEST_F(QuestsContentTest, TheRewardPanelFadesOutOnCloseAndTheGameRunsAgain) {
    world().LoadScene("Game");
    RunFor(0.5f);
    // The game must be running first, or the pause found below could be an old one.
    ASSERT_FALSE(GameplayUtils::OnPause());
    auto& complete = Q::QwestCompletePanel::Instance();
    Q::UniversalReward reward;
    reward.MoneyReward = 100;
    complete.ShowCompletedQwestInfo("任务完成", reward);
    Step(3);
    EXPECT_TRUE(GameplayUtils::OnPause());
    engine::CanvasGroup* group = complete.CanvasGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    Tap(content::scenes::QuestCompleteClose);
    // Unscaled time, because the game's own clock stands still while the panel holds it and would
    // measure no fade at all.
    const float start = engine::Time::unscaledTime();
    float last = group->alpha();
    bool faded = false;
    // The 3 s limit ends the loop if the panel never closes; the checks after it then fail.
    while (complete.RewardShown() && engine::Time::unscaledTime() - start < 3.0f) {
        EXPECT_TRUE(GameplayUtils::OnPause()) << "held while it fades";
        // Stays true once the alpha has dropped between two frames. A panel that vanished in one
        // go would leave it false.
        faded = faded || group->alpha() < last;
        last = group->alpha();
        Step();
    }
    const float took = engine::Time::unscaledTime() - start;
    EXPECT_FALSE(complete.RewardShown());
    EXPECT_TRUE(faded) << "the alpha went down frame by frame";
    // The bounds lie around the fade of about 0.3 s: the lower one catches a panel that closes at
    // once, the upper one a panel that waits for its cap.
    EXPECT_GT(took, 0.15f);
    EXPECT_LT(took, 0.6f) << "the fade, not the 2 s cap";
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FALSE(complete.MissionCompletePanel->gameObject()->activeSelf());

    // Shown again, it is whole again.
    complete.ShowCompletedQwestInfo("任务完成", reward);
    // The fade left the group's alpha lowered, so a second showing has to set it back to 1 itself.
    Step(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

} // namespace

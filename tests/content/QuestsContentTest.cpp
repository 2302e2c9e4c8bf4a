// The side quests in the game screen: the quest text reads cleanly, the roots are offered at
// their start triggers, and a player walks into "Errand", taps through its dialog, walks to
// its point and is paid, and finds it offered again; its start and its point show on the
// mini-map in turn.

#include "content/Content.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/city/MarkForMiniMap.h"
#include "game/core/BaseProfile.h"
#include "game/core/TolvaSerializier.h"
#include "game/quests/BaseTask.h"
#include "game/quests/Dialog.h"
#include "game/quests/DialogManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestStart.h"
#include "game/quests/TaskPanel.h"
#include "game/quests/TaskPanelManager.h"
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
    static bool IconShownAt(const ::MarkForMiniMap* mark, const engine::Vector3& at) {
        if (mark == nullptr || !mark->gameObject()->activeInHierarchy() || !mark->Drawing() ||
            mark->IconRenderer() == nullptr || mark->IconRenderer()->color().a != 1.0f) {
            return false;
        }
        const engine::Vector3 icon = mark->DrawedIcon()->transform()->position();
        return icon.x == at.x && icon.z == at.z;
    }

    static std::set<std::string> Offered() {
        std::set<std::string> names;
        for (const auto& qwest : GameEventManager::Instance().AvailableQwests()) {
            names.insert(qwest->Name);
        }
        return names;
    }

    // A finger down and up on the middle of the button.
    void Tap(const char* path) {
        GameObject* object = GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 middle((corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f);
        engine::InputFeed::TouchBegan(3, middle);
        Step();
        engine::InputFeed::TouchEnded(3);
        Step();
    }
};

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
    ASSERT_EQ(quests.size(), 3u);
    std::set<std::string> names;
    for (const auto& qwest : quests) {
        EXPECT_TRUE(names.insert(qwest->Name).second) << "names are the save keys";
        EXPECT_LT(qwest->MMMarkId, content::scenes::QuestStartMarkCount);
        ASSERT_FALSE(qwest->TasksList.empty()) << qwest->Name;
        for (const auto& task : qwest->TasksList) {
            ASSERT_NE(task, nullptr) << qwest->Name << ": every task kind is known";
            // Links stay inside the quest.
            for (const auto& link : {task->NextTask.lock(), task->PrevTask.lock()}) {
                if (link) {
                    EXPECT_NE(std::find(qwest->TasksList.begin(), qwest->TasksList.end(), link),
                              qwest->TasksList.end());
                }
            }
            for (const std::string* dialog : {&task->DialogData, &task->EndDialogData}) {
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
            ASSERT_NE(child.lock(), nullptr);
            EXPECT_EQ(child.lock()->ParentQwest.lock(), qwest);
        }
        if (const auto parent = qwest->ParentQwest.lock()) {
            const bool listed = std::any_of(parent->QwestTree.begin(), parent->QwestTree.end(),
                                            [&](const auto& c) { return c.lock() == qwest; });
            EXPECT_TRUE(listed) << qwest->Name;
        }
    }
    EXPECT_EQ(Offered(), (std::set<std::string>{"Errand", "Courier"})) << "the roots only";
}

// The play-through: the stick walks the robot up the street into the Errand start; its
// dialog holds the game until the continue button is tapped through; the walk goes on to the
// point, which pays 100 and offers the errand again where it began.
TEST_F(QuestsContentTest, APlayerWalksIntoTheErrandTapsThroughItsDialogAndIsPaidAtThePoint) {
    world().LoadScene("Game");
    RunFor(0.5f);
    GameEventManager& hub = GameEventManager::Instance();
    const int money = PlayerInfoManager::Money();
    ASSERT_TRUE(Offered().contains("Errand"));
    // The offered errand's start shows on the map; the target mark waits hidden.
    const std::shared_ptr<Qwest> offered =
        *std::find_if(hub.AllQwests().begin(), hub.AllQwests().end(),
                      [](const auto& q) { return q->Name == "Errand"; });
    auto* startMark = MapMark("Managers/QuestStartMarks/QuestStartMark0");
    auto* targetMark = MapMark("Managers/QuestTargetMark");
    ASSERT_NE(startMark, nullptr);
    ASSERT_NE(targetMark, nullptr);
    EXPECT_TRUE(IconShownAt(startMark, offered->StartPosition));
    EXPECT_FALSE(targetMark->Drawing());
    GameObject* arrowRoot = GameObject::Find(content::scenes::QuestArrowObject);
    ASSERT_NE(arrowRoot, nullptr);
    ASSERT_NE(arrowRoot->transform()->Find("Model"), nullptr);
    GameObject* arrowModel = arrowRoot->transform()->Find("Model")->gameObject();
    EXPECT_FALSE(arrowModel->activeSelf()) << "no marked quest, no arrow";
    // Down the west street, clear of the start: the errand waits ahead at (-22, 0, -12).
    GameObject* robot = GameObject::FindWithTag("Player");
    const engine::Vector3 street(-22.0f, 0.0f, -22.0f);
    robot->transform()->SetPosition(street);
    robot->GetComponent<engine::Rigidbody>()->SetPosition(street);
    Step();

    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}]
    })"));
    for (int frame = 0; frame < 150 && hub.ActiveQwests.empty(); ++frame) {
        Step();
    }
    ASSERT_EQ(hub.ActiveQwests.size(), 1u);
    const std::shared_ptr<Qwest> errand = hub.ActiveQwests.front();
    EXPECT_EQ(errand->Name, "Errand");
    EXPECT_EQ(hub.MarkedQwest, errand);
    EXPECT_FALSE(Offered().contains("Errand"));
    ASSERT_NE(errand->GetQwestTarget(), nullptr);
    EXPECT_EQ(errand->GetQwestTarget()->position(), engine::Vector3(-22.0f, 0.0f, 2.0f));
    // Started: its start leaves the map and the target mark shows the point.
    Step();
    EXPECT_FALSE(startMark->gameObject()->activeSelf());
    EXPECT_TRUE(IconShownAt(targetMark, errand->GetQwestTarget()->position()));

    // The start dialog stops time until it is tapped through: a tap completes the typing,
    // the next goes on, and the last closes it.
    auto& dialogs = Game::DialogSystem::DialogManager::Instance();
    Step();
    EXPECT_TRUE(dialogs.Showing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float z = robot->transform()->position().z;
    int taps = 0;
    for (; taps < 6 && dialogs.Showing(); ++taps) {
        EXPECT_EQ(robot->transform()->position().z, z)
            << "no one walks while the dialog holds the game";
        Tap(content::scenes::DialogContinue);
        Step();
    }
    EXPECT_EQ(taps, 4) << "two lines: complete and go on, twice";
    EXPECT_FALSE(dialogs.Showing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    auto* taskText = GameObject::Find(content::scenes::TaskPanelObject)
                         ->GetComponent<Q::TaskPanelManager>()
                         ->taskPanel->taskText.get();
    EXPECT_EQ(taskText->text(), "送包裹到街口");

    // The arrow floats over the robot and points up the street at the point.
    Step();
    EXPECT_TRUE(arrowModel->activeSelf());
    const engine::Transform* arrow = arrowRoot->transform();
    const engine::Vector3 over = arrow->position() - robot->transform()->position();
    EXPECT_GT(over.y, 1.0f);
    EXPECT_LT(std::abs(over.x), 0.5f);
    EXPECT_GT(arrow->forward().z, 0.9f) << "toward the point at z = 2";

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
    EXPECT_FALSE(BaseProfile::ResolveValue<Status>("QwestStatus", {}).contains("Errand"))
        << "and never recorded";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

} // namespace

// The HUD's debug helpers: the gems message once a second, the spinning elements, and the
// camera switch.

#include "game/ui/CameraSwitch.h"
#include "game/ui/TestUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "game/ui/InGameLogManager.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <string>

namespace {

using engine::GameObject;

class DebugHelpersTest : public testing_support::SceneFixture {
protected:
    // 0.1 s frames: ten a second.
    DebugHelpersTest() : SceneFixture(Frames(0.1f)) {}

    // Sets up a message log together with the pool manager. A lifetime of 100 s and room for 100
    // messages mean that none expires or is pushed out during the few seconds of a test, so the
    // count shows what was posted.
    InGameLogManager* MessageLog() {
        Create("Pools")->AddComponent<PoolManager>();
        GameObject* rowTemplate = world().CreateTemplate("LogRow");
        rowTemplate->AddComponent<engine::RectTransform>();
        GameObject* panel = Create("LogPanel");
        panel->AddComponent<engine::RectTransform>();
        auto* messages = Create("Log")->AddComponent<InGameLogManager>();
        messages->TextSample = rowTemplate->AddComponent<engine::ui::Text>();
        messages->InGameLogPanel = panel;
        messages->StartTextPosition = panel->GetComponent<engine::RectTransform>();
        messages->MessageLifeTime = 100.0f;
        messages->MaxMessageCount = 100;
        return messages;
    }

    // Adds the waiting and the shown messages, so it does not matter how far the log has got with
    // displaying them.
    static std::size_t Posted(const InGameLogManager& messages) {
        return messages.MessageStack().size() + messages.ShowedMessage().size();
    }
};

TEST_F(DebugHelpersTest, WhileWorkingAGemsMessageGoesToTheLogOnceASecond) {
    InGameLogManager* messages = MessageLog();
    auto* test = Create("TestUI")->AddComponent<TestUI>();
    RunFor(1.0f);
    EXPECT_EQ(Posted(*messages), 0u) << "idle until switched on";

    test->Work();
    Step();
    EXPECT_EQ(Posted(*messages), 1u) << "at once: the timer had run out";
    // Stops just short of 3 s: messages fall due 1 s and 2 s after the first, which makes three,
    // and a fourth is not yet due.
    RunFor(2.95f);
    EXPECT_EQ(Posted(*messages), 3u) << "then once a second";
    // Work is a toggle, so the second call switches the messages off and the count stays at three.
    test->Work();
    RunFor(3.0f);
    EXPECT_EQ(Posted(*messages), 3u);
}

TEST_F(DebugHelpersTest, TheTwoElementsSpinAboutZWhileTheirFlagsAreSet) {
    auto* test = Create("TestUI")->AddComponent<TestUI>();
    test->UIObject = Create("One")->AddComponent<engine::RectTransform>();
    test->UIObjectOnCanvas = Create("Two")->AddComponent<engine::RectTransform>();
    test->Rotate();
    test->RotateCanvas();
    // Two frames of 0.1 s turn the first element by 15 degrees each and the second by 10 each.
    Step(2);
    EXPECT_NEAR(test->UIObject->localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(test->UIObjectOnCanvas->localEulerAngles().z, 20.0f, 1e-3f);
    // The flags are independent: the second element stops at 20 while the first goes on to 45.
    test->RotateCanvas();
    Step();
    EXPECT_NEAR(test->UIObject->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(test->UIObjectOnCanvas->localEulerAngles().z, 20.0f, 1e-3f);
}

TEST_F(DebugHelpersTest, TheCameraSwitchKeepsOneObjectOnAndNamesIt) {
    GameObject* holder = Create("Switch");
    // Kept off while the label and the objects are filled in, so the component has them when it is
    // switched on. The label reads "Front" right after that, with no Step.
    holder->SetActive(false);
    auto* cameras = holder->AddComponent<CameraSwitch>();
    cameras->text = Create("Label")->AddComponent<engine::ui::Text>();
    for (const char* name : {"Front", "Side", "Top"}) {
        cameras->objects.emplace_back(Create(name));
    }
    holder->SetActive(true);
    EXPECT_EQ(cameras->text->text(), "Front");

    // The third call wraps round from the last object to the first.
    for (const char* expected : {"Side", "Top", "Front"}) {
        cameras->NextCamera();
        EXPECT_EQ(cameras->text->text(), expected);
        for (const auto& object : cameras->objects) {
            // Checks the others too: the named object is on and the rest are off.
            EXPECT_EQ(object->activeSelf(), object->name() == expected) << object->name();
        }
    }

    // With nothing to switch between there is nothing to do, and nothing breaks.
    auto* empty = Create("Empty")->AddComponent<CameraSwitch>();
    // This one has neither objects nor a label, so the call must return without touching either
    // and leave the index at 0.
    empty->NextCamera();
    EXPECT_EQ(empty->currentActiveObject, 0);
}

} // namespace

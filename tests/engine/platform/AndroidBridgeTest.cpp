/*
 * Checks calls from game code to an Android activity on the desktop, and the bridge that carries
 * answers back. The desktop backend logs each call and may answer it after a scripted delay;
 * messages wait in the bridge until a frame start delivers them, on the main thread, to a method
 * of the named object. The bridge and the device info are static, so the fixture resets them
 * around its tests. The last test covers the text form in which scripted answers are written.
 */
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidJavaClass.h"
#include "engine/platform/DesktopAndroidBackend.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemInfo.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AndroidAnswer;
using engine::AndroidBridge;
using engine::AndroidJavaClass;
using engine::AndroidJavaObject;

// Stands for the game's bridge object that the activity calls back.
class Receiver : public engine::Component {
public:
    std::vector<std::string> answers;
    std::vector<std::thread::id> threads;
    bool paused = false;

    void AdSuccessCallBack(std::string text) {
        answers.push_back(std::move(text));
        threads.push_back(std::this_thread::get_id());
    }
    void OnApplicationPause(bool value) override { paused = value; }

    // Messages name their method by a string, so the callback has to be entered here under the
    // very name the tests send.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("AdSuccessCallBack", &Receiver::AdSuccessCallBack);
    }
};

class AndroidBridgeTest : public testing_support::SceneFixture {
protected:
    AndroidBridgeTest() {
        // State left by an earlier test, such as a queued message, would otherwise count in this
        // one.
        AndroidBridge::Reset();
        engine::Platform::Attach(world());
        receiver = Create("AndroidObj")->AddComponent<Receiver>();
    }
    ~AndroidBridgeTest() override {
        AndroidBridge::Reset();
        // Undoes SetDevice for later tests, even when the test that called it ends early.
        engine::SystemInfo::ResetDevice();
    }

    static AndroidJavaObject Activity() {
        return AndroidJavaClass("com.example.Player")
            .GetStatic<AndroidJavaObject>("currentActivity");
    }

    Receiver* receiver = nullptr;
};

TEST_F(AndroidBridgeTest, AnswerFromAnotherThreadIsDeliveredOnTheMainThread) {
    Step();
    std::thread sdk([] { AndroidBridge::SendMessage("AndroidObj", "AdSuccessCallBack", "3"); });
    // Joining first makes the count below certain: the message has been posted, and no frame has
    // run since to deliver it.
    sdk.join();
    EXPECT_TRUE(receiver->answers.empty()); // waits for a frame start
    EXPECT_EQ(AndroidBridge::pendingMessages(), 1u);
    Step();
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0], "3");
    EXPECT_EQ(receiver->threads[0], std::this_thread::get_id());
}

TEST_F(AndroidBridgeTest, ManyThreadsPostingLoseNothing) {
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value, since the loop changes it while the threads run.
        senders.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                AndroidBridge::SendMessage("AndroidObj", "AdSuccessCallBack", std::to_string(t));
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    Step();
    // 4 threads * 50 messages, all delivered in one frame; a post lost to a race would leave
    // fewer.
    EXPECT_EQ(receiver->answers.size(), 200u);
}

TEST_F(AndroidBridgeTest, ScriptedAnswerComesAfterItsDelay) {
    // Reads as call name, delay in seconds, object, callback and argument. {0} is filled with the
    // call's first argument, so the "6" passed below comes back.
    AndroidBridge::desktop()->AddAnswer(
        AndroidAnswer::Parse("GameVideo1=2:AndroidObj.AdSuccessCallBack({0})"));
    Activity().Call("GameVideo1", "6");
    EXPECT_TRUE(log().Contains("Android call: GameVideo1(6)"));
    RunFor(1.9f);
    EXPECT_TRUE(receiver->answers.empty());
    RunFor(0.2f);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0], "6");
    EXPECT_EQ(receiver->threads[0], std::this_thread::get_id());
}

TEST_F(AndroidBridgeTest, CallsWithoutAnAnswerAreOnlyLogged) {
    Activity().Call("ChaPing");
    RunFor(5.0f);
    EXPECT_TRUE(log().Contains("Android call: ChaPing()"));
    EXPECT_TRUE(receiver->answers.empty());
    ASSERT_EQ(AndroidBridge::desktop()->calls().size(), 1u);
}

TEST_F(AndroidBridgeTest, MessageToAMissingObjectIsDroppedWithAWarning) {
    AndroidBridge::SendMessage("Nobody", "AdSuccessCallBack", "1");
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no active object Nobody"));
    // The message has to leave the queue although nobody took it, or it could be tried again on
    // later frames.
    EXPECT_EQ(AndroidBridge::pendingMessages(), 0u);
}

TEST_F(AndroidBridgeTest, ApiLevelAndMoveToBackground) {
    engine::DeviceInfo phone;
    phone.apiLevel = 28;
    engine::SystemInfo::SetDevice(phone);
    EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 28);
    // No Step follows, so the pause has to reach the receiver within the call itself.
    Activity().Call("moveTaskToBack", true);
    EXPECT_TRUE(log().Contains("Android call: moveTaskToBack(true)"));
    EXPECT_TRUE(engine::Platform::isInBackground());
    EXPECT_TRUE(receiver->paused);
    engine::Platform::ReturnToForeground();
    EXPECT_FALSE(receiver->paused);
}

struct AnswerCase {
    const char* text;
    // When false, the test expects Parse to throw and leaves the fields below unread.
    bool valid;
    double delay;
    const char* object;
    const char* callback;
    const char* argument;
};

class AndroidAnswerParseTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AndroidAnswerParseTest, ReadsTheCommandLineForm) {
    const AnswerCase& c = GetParam();
    if (!c.valid) {
        EXPECT_THROW((void)AndroidAnswer::Parse(c.text), std::invalid_argument);
        return;
    }
    const AndroidAnswer answer = AndroidAnswer::Parse(c.text);
    EXPECT_EQ(answer.delay, c.delay);
    EXPECT_EQ(answer.objectName, c.object);
    EXPECT_EQ(answer.callback, c.callback);
    EXPECT_EQ(answer.argument, c.argument);
}

// An answer written without a delay is due at 0. The rejected forms have, in order, no equals
// sign, a negative delay, a delay that is no number, no dot between object and callback, an
// unclosed parenthesis, and a space in the call name.
INSTANTIATE_TEST_SUITE_P(
    Answers, AndroidAnswerParseTest,
    testing::Values(AnswerCase{"GameVideo1=2.5:AndroidObj.AdSuccessCallBack({0})", true, 2.5,
                               "AndroidObj", "AdSuccessCallBack", "{0}"},
                    AnswerCase{"Hide=AndroidObj.Closed()", true, 0.0, "AndroidObj", "Closed", ""},
                    AnswerCase{"GameVideo1", false, 0, "", "", ""},
                    AnswerCase{"GameVideo1=-1:A.B()", false, 0, "", "", ""},
                    AnswerCase{"GameVideo1=x:A.B()", false, 0, "", "", ""},
                    AnswerCase{"GameVideo1=1:AB()", false, 0, "", "", ""},
                    AnswerCase{"GameVideo1=1:A.B(", false, 0, "", "", ""},
                    AnswerCase{"Game Video=1:A.B()", false, 0, "", "", ""}));

} // namespace

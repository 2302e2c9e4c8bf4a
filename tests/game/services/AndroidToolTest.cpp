#include "game/services/AndroidTool.h"

#include "engine/net/Endpoints.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBackend.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AdManager1.h"
#include "game/services/RegionCheck.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AndroidBridge;
using engine::LogLevel;

// A listening socket on a free local port. Serve() answers one request; without it
// connections are taken by the kernel and never answered.
class LocalServer {
public:
    // The zeroed address leaves the port at 0, which lets the kernel choose a free one;
    // getsockname then tells which. Listening starts here, so a client can already connect before
    // Serve() has started its thread.
    LocalServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(socket_, 4);
        socklen_t length = sizeof(address);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        // The port comes back in network byte order and has to be turned round before it goes into
        // the URL.
        port_ = ntohs(address.sin_port);
    }
    ~LocalServer() {
        // The thread still uses the socket, so it is joined before the close, and destroying a
        // joinable thread would end the process. The join cannot hang for want of a client,
        // because the thread stops waiting after ten seconds.
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(socket_);
    }

    [[nodiscard]] std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/ip";
    }

    // Answers a single connection from a background thread, so the test can go on stepping frames.
    // Call it at most once per server: assigning over a running thread ends the process. The send
    // flag keeps a client that has already hung up from raising a signal.
    void Serve(std::string status, std::string body) {
        // The length is taken from the body and the connection is announced as closing, so the
        // client knows where the reply ends.
        std::string reply = "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\n" +
                            "Content-Length: " + std::to_string(body.size()) +
                            "\r\nConnection: close\r\n\r\n" + body;
        thread_ = std::thread([this, reply = std::move(reply)] {
            pollfd waiting{socket_, POLLIN, 0};
            // Zero is the timeout and a negative value an error; either way there is no client to
            // accept.
            if (::poll(&waiting, 1, 10000) <= 0) {
                return;
            }
            const int client = ::accept(socket_, nullptr, nullptr);
            std::string request;
            char buffer[1024];
            // The blank line ends the request headers. The bytes are collected because that mark
            // can be split over two reads.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
                // The client closed or the read failed. The loop ends, and the reply is still
                // attempted.
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
            }
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }

private:
    int socket_ = -1;
    int port_ = 0;
    // Stays empty when Serve() is not called, and the destructor then has nothing to join.
    std::thread thread_;
};

class AndroidToolTest : public testing_support::SceneFixture {
protected:
    AndroidToolTest() {
        AndroidBridge::Reset();
        engine::Endpoints::Clear();
        RegionCheck::settings = {};
        // Attached after the resets, so the platform starts on a cleared bridge with no endpoint.
        engine::Platform::Attach(world());
    }
    ~AndroidToolTest() override {
        AndroidBridge::Reset();
        engine::Endpoints::Clear();
        RegionCheck::settings = {};
    }

    // The method names in call order. Comparing the whole list also proves that nothing else was
    // asked.
    static std::vector<std::string> Calls() {
        std::vector<std::string> methods;
        for (const auto& call : AndroidBridge::desktop()->calls()) {
            methods.push_back(call.method);
        }
        return methods;
    }

    // Frames until the region check has logged its end (or `seconds` of real time passed).
    double StepUntilChecked(double seconds = 5.0) {
        // Real time is measured because the reply travels over a real socket, however many frames
        // have been stepped meanwhile.
        const auto start = std::chrono::steady_clock::now();
        const auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        while (!log().Contains("当前是否白包") && !log().Contains("下载成功") &&
               elapsed() < seconds) {
            Step();
            // Leaves the server thread some time and keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more frame lets the work behind the logged line finish before a test reads the flag.
        Step();
        return elapsed();
    }

    static void UseLookup(const LocalServer& server) {
        // A failed ASSERT returns only from this helper, not from the test that called it; the
        // settings below would then stay empty.
        ASSERT_TRUE(engine::Endpoints::Set("regionLookup", server.Url()));
        RegionCheck::settings.endpointName = "regionLookup";
        RegionCheck::settings.shieldProvince = "Named";
        // The empty entry is there on purpose: a reply without a city must not match it.
        RegionCheck::settings.shieldCities = {"", "Listed", "AlsoListed"};
    }
};

// --- Region check ---------------------------------------------------------------------

TEST_F(AndroidToolTest, WithoutAnEndpointNothingIsAskedAndAdsStayOff) {
    // A name without an address behind it counts as no endpoint, so the flag keeps its starting
    // value, which is set.
    RegionCheck::settings.endpointName = "regionLookup"; // named, but not configured
    AndroidTool& tool = AndroidTool::single();
    RunFor(3.0f);
    EXPECT_TRUE(tool.ShieldAddress);
    EXPECT_TRUE(tool.GetjsonText.empty());
    EXPECT_TRUE(log().Contains("no region endpoint configured"));
    EXPECT_FALSE(log().Contains("下载成功"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AndroidToolTest, AnUnansweredLookupFailsWithinTwoSecondsAndNoAdIsAsked) {
    // The kernel completes the connection, so the lookup gets through and then waits for a reply
    // that does not come. This tests the time limit, not a refused connection.
    LocalServer server; // never answers
    UseLookup(server);
    AndroidTool& tool = AndroidTool::single();
    tool.ShieldAddress = false; // as if set before: a failure must set it
    const double seconds = StepUntilChecked();
    EXPECT_TRUE(log().Contains("下载失败"));
    // One second of slack over the limit for a slow machine. The helper gives up only after five,
    // so a lookup that hangs fails here.
    EXPECT_LT(seconds, 3.0);
    EXPECT_TRUE(tool.ShieldAddress);
    // Every caller tests the flag; with it set, the game asks nothing of the activity.
    RunFor(5.0f);
    EXPECT_TRUE(Calls().empty());
}

// One server reply with the flag before and after it. Having both values tells a reply that leaves
// the flag alone from one that sets or clears it.
struct ReplyCase {
    // Becomes the suffix of the test's name, so only letters and digits will do.
    const char* name;
    const char* status;
    const char* body;
    bool before;
    bool after;
};

class RegionReplyTest : public AndroidToolTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(RegionReplyTest, TheReplySetsTheFlag) {
    const ReplyCase& c = GetParam();
    LocalServer server;
    // The reply is ready before the tool exists, because creating the tool starts the lookup.
    server.Serve(c.status, c.body);
    UseLookup(server);
    AndroidTool& tool = AndroidTool::single();
    // No frame has run since the tool was created, so this value is in place before the reply is
    // handled.
    tool.ShieldAddress = c.before; // the reply is not in yet
    StepUntilChecked();
    EXPECT_EQ(tool.ShieldAddress, c.after);
    // The reply names the player's address and city: the log keeps neither.
    for (const char* personal : {"10.1.2.3", "Listed", "Elsewhere", "Named"}) {
        // Each of these strings occurs in a reply or in the lookup settings, so a log line that
        // quoted either would be caught.
        EXPECT_FALSE(log().Contains(personal)) << personal;
    }
}

// A listed city sets the flag and an unlisted one clears it. The named province is looked at first
// and leaves the flag as it was: it stays clear even with a listed city, and stays set with an
// unlisted one. A reply without a usable record does not set a clear flag, while an HTTP error
// does.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegionReplyTest,
    testing::Values(
        ReplyCase{"ListedCity", "200 OK",
                  R"({"code":"0","data":{"province":"P","city":"Listed","ip":"10.1.2.3"}})", false,
                  true},
        ReplyCase{"NamedProvinceKeepsClear", "200 OK",
                  R"({"code":"0","data":{"province":"Named","city":"Listed"}})", false, false},
        ReplyCase{"NamedProvinceKeepsSet", "200 OK",
                  R"({"code":"0","data":{"province":"Named","city":"Elsewhere"}})", true, true},
        ReplyCase{"AnotherPlace", "200 OK",
                  R"({"code":"0","data":{"province":"P","city":"Elsewhere","ip":"10.1.2.3"}})",
                  true, false},
        // An empty city matches no empty list entry.
        ReplyCase{"NoCity", "200 OK", R"({"code":"0","data":{"province":"P"}})", true, false},
        ReplyCase{"NoData", "200 OK", R"({"code":"1"})", false, false},
        ReplyCase{"DataNotARecord", "200 OK", R"({"code":"1","data":"Listed"})", false, false},
        ReplyCase{"NotJson", "200 OK", "Listed?", false, false},
        ReplyCase{"HttpError", "500 Internal Server Error", "{}", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AndroidToolTest, AnsweredFromAnotherPlaceAnInterstitialAlsoAsksForTheBanner) {
    LocalServer server;
    server.Serve("200 OK", R"({"code":"0","data":{"province":"P","city":"Elsewhere"}})");
    UseLookup(server);
    AndroidTool& tool = AndroidTool::single();
    StepUntilChecked();
    // The banner is only asked for with the flag clear, so going on without that would test
    // nothing.
    ASSERT_FALSE(tool.ShieldAddress);
    EXPECT_FALSE(tool.GetjsonText.empty());

    // The argument is the delay in seconds: no call after 0.9 s, both after 1.1 s.
    tool.ChaPing(1.0f);
    RunFor(0.9f);
    EXPECT_TRUE(Calls().empty());
    RunFor(0.2f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ChaPing", "ShowBanner"}));
}

// --- Rewarded videos ------------------------------------------------------------------

TEST_F(AndroidToolTest, EachAnswerPaysTheRegisteredCallbackOncePerRequest) {
    AndroidTool& tool = AndroidTool::single();
    int first = 0;
    int second = 0;
    tool.CallAdEvent(AndroidToolEnum::TP, [&] { ++first; });
    // Registering again for the same purpose replaces the callback, but the request itself still
    // counts, so two are now outstanding.
    tool.CallAdEvent(AndroidToolEnum::TP, [&] { ++second; });
    const auto& calls = AndroidBridge::desktop()->calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.method, "GameVideo1");
        // The purpose crosses to the activity as its number in text form, and the answer has to
        // bring the same text back.
        EXPECT_EQ(call.args, (std::vector<std::string>{"4"}));
    }
    EXPECT_TRUE(log().Contains("视频广告TP"));

    // Messages are addressed by object name and method name, both plain strings, and are handled
    // during the next step.
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "4");
    Step();
    EXPECT_EQ(first, 0);
    // The first answer already pays the second callback, since the first was replaced. One of the
    // two requests is left.
    EXPECT_EQ(second, 1);
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "4");
    Step();
    EXPECT_EQ(second, 2);
    // Two videos were asked for: a third answer pays nothing.
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "4");
    Step();
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "answer dropped"));
    EXPECT_TRUE(tool.HasEvent(AndroidToolEnum::TP)); // stays registered for the next request
}

TEST_F(AndroidToolTest, TheActivitysScriptedAnswerPaysAfterADelay) {
    // The script reads as method, delay in seconds, then the object and method to answer. {0}
    // hands back the call's first argument, so the answer names the purpose that was asked for.
    AndroidBridge::desktop()->AddAnswer(
        engine::AndroidAnswer::Parse("GameVideo1=1.5:AndroidObj.AdSuccessCallBack({0})"));
    int paid = 0;
    AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, [&] { ++paid; });
    // 1.4 s and then 1.6 s bracket the scripted delay of 1.5 s.
    RunFor(1.4f);
    EXPECT_EQ(paid, 0);
    RunFor(0.2f);
    EXPECT_EQ(paid, 1);
}

TEST_F(AndroidToolTest, AnAnswerWithoutACallbackIsLoggedAndTheGameGoesOn) {
    AndroidTool& tool = AndroidTool::single();
    // 3 is the number of KillAll. Nothing is registered yet, so the answer only logs an error and
    // the frame goes on.
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "3");
    Step();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "此委托没有数据KillAll"));
    int paid = 0;
    tool.CallAdEvent(AndroidToolEnum::KillAll, [&] { ++paid; });
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "3");
    RunFor(1.0f);
    // The early answer was not saved up: the later request is paid once, by its own answer.
    EXPECT_EQ(paid, 1);
}

TEST_F(AndroidToolTest, AnswersThatNameNoPurposeAreDropped) {
    AndroidTool& tool = AndroidTool::single();
    int paid = 0;
    tool.CallAdEvent(AndroidToolEnum::TP, [&] { ++paid; });
    // The text must be a plain number in full: empty, worded, suffixed, padded, fractional and
    // signed texts fail. 99 is a number without a purpose, and the last one is too large even for
    // 64 bits.
    for (const char* text : {"", "four", "4x", " 4", "4.0", "-4", "99", "99999999999999999999"}) {
        AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", text);
        Step();
        EXPECT_EQ(paid, 0) << '"' << text << '"';
    }
    // The request is still outstanding.
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "4");
    Step();
    EXPECT_EQ(paid, 1);
}

TEST_F(AndroidToolTest, RemoveEventDropsOnlyTheCallbackItNames) {
    AndroidTool& tool = AndroidTool::single();
    int old = 0;
    int current = 0;
    // Each registration returns its own identifier, which is what lets a later removal tell an old
    // owner from the current one.
    const AndroidTool::AdCallBackId stale =
        tool.CallAdEvent(AndroidToolEnum::Respawn, [&] { ++old; });
    const AndroidTool::AdCallBackId id =
        tool.CallAdEvent(AndroidToolEnum::Respawn, [&] { ++current; });
    tool.RemoveEvent(AndroidToolEnum::Respawn, stale); // already replaced: nothing to drop
    EXPECT_TRUE(tool.HasEvent(AndroidToolEnum::Respawn));
    tool.RemoveEvent(AndroidToolEnum::Respawn, id);
    EXPECT_FALSE(tool.HasEvent(AndroidToolEnum::Respawn));
    // The requests are still outstanding, but with the callback gone the answer ends in the logged
    // error.
    AndroidBridge::SendMessage(AndroidTool::objName, "AdSuccessCallBack", "6");
    Step();
    EXPECT_EQ(old + current, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "此委托没有数据Respawn"));
}

TEST_F(AndroidToolTest, TestModeAnswersAtOnceAndAsksTheActivityNothing) {
    AndroidTool& tool = AndroidTool::single();
    tool.TestMode = true;
    // With the flag clear, only the test mode can be what holds the calls back.
    tool.ShieldAddress = false;
    int paid = 0;
    tool.CallAdEvent(AndroidToolEnum::NBWeapon, [&] { ++paid; });
    // Paid inside the call itself, with no message and no frame between.
    EXPECT_EQ(paid, 1);
    // Even without a delay, and with two seconds to run, neither operation reaches the activity.
    tool.ChaPing(0.0f);
    tool.ShowBanner();
    RunFor(2.0f);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(paid, 1);
}

struct ActivityCase {
    const char* name;
    // The listed operations take no argument and return nothing, so one pointer type fits them
    // all.
    void (AndroidTool::*operation)();
    const char* logText;
    const char* method;
};

class ActivityCallTest : public AndroidToolTest,
                         public testing::WithParamInterface<ActivityCase> {};

TEST_P(ActivityCallTest, EachOperationLogsAndCallsItsActivityMethod) {
    const ActivityCase& c = GetParam();
    AndroidTool& tool = AndroidTool::single();
    (tool.*c.operation)();
    EXPECT_TRUE(log().Contains(c.logText));
    // Exactly one call, made at once without a step. The flag still has its starting value here,
    // so these operations do not test it themselves.
    EXPECT_EQ(Calls(), (std::vector<std::string>{c.method}));
}

// The activity's method name need not match the operation's: YinSiButton calls Hide and IniVersion
// calls Version. The names are strings on both sides, so only this table notices a changed one.
INSTANTIATE_TEST_SUITE_P(
    Operations, ActivityCallTest,
    testing::Values(
        ActivityCase{"Native", &AndroidTool::Native, "插屏广告", "ChaPing"},
        ActivityCase{"Ad3Func", &AndroidTool::Ad3Func, "按钮插屏广告", "BtnChaPing"},
        ActivityCase{"KeFu", &AndroidTool::KeFu, "联系客服", "KeFu"},
        ActivityCase{"MoreGame", &AndroidTool::MoreGame, "更多精彩", "MoreGame"},
        ActivityCase{"QuitGame", &AndroidTool::QuitGame, "退出游戏", "QuitGame"},
        ActivityCase{"YinSiButton", &AndroidTool::YinSiButton, "隐私政策", "Hide"},
        ActivityCase{"ExitCallBack", &AndroidTool::ExitCallBack, "退出广告", "U3DToAndroidExit"},
        ActivityCase{"TimerAD", &AndroidTool::TimerAD, "计时广告", "TimerAD"},
        ActivityCase{"DeleteAllAD", &AndroidTool::DeleteAllAD, "删除广告", "DeleteAllAD"},
        ActivityCase{"IniVersion", &AndroidTool::IniVersion, "选择版本", "Version"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AndroidToolTest, ShowYuanShengAsksForAnInterstitialASecondLater) {
    AndroidTool& tool = AndroidTool::single();
    tool.ShowYuanSheng();
    EXPECT_TRUE(log().Contains("zt"));
    RunFor(0.9f);
    EXPECT_TRUE(Calls().empty());
    RunFor(0.2f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ChaPing"})); // shielded: no banner
}

TEST_F(AndroidToolTest, TheChannelIsARawPreference) {
    // The fixture does not clear the preferences, so the key is deleted before and after. Without
    // a value the channel reads as an empty string.
    engine::PlayerPrefs::DeleteKey(AndroidTool::VersionKey);
    EXPECT_EQ(AndroidTool::GetVersion(), "");
    AndroidTool::SetVersion("X");
    EXPECT_EQ(AndroidTool::GetVersion(), "X");
    // Read directly from the preferences, to show that the value is stored under this key
    // unchanged.
    EXPECT_EQ(engine::PlayerPrefs::GetString("VersionNum"), "X");
    engine::PlayerPrefs::DeleteKey(AndroidTool::VersionKey);
}

// --- The consent screen's check -------------------------------------------------------

TEST_F(AndroidToolTest, AClearFlagAtInitDataSchedulesAnInterstitialEveryThirtySeconds) {
    AdManager1& manager = AdManager1::instance();
    // The flag starts out set and InitData acts on it, so it has to be cleared first.
    manager.ShieldAddress = false;
    manager.InitData();
    EXPECT_TRUE(manager.isInit);
    // 29.9 s and then 30.1 s bracket the first tick. The log line marks the tick; the interstitial
    // follows within the next second.
    RunFor(29.9f);
    EXPECT_FALSE(log().Contains("执行"));
    RunFor(0.2f);
    EXPECT_TRUE(log().Contains("执行"));
    RunFor(1.0f);
    // Only the interstitial is asked for: clearing the flag on the manager does not bring the
    // banner along.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ChaPing"}));
    // The clock now stands at 61.1 s, past the tick at 60 s and its delay, which makes two calls.
    RunFor(30.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ChaPing", "ChaPing"}));
    // A second InitData schedules nothing more.
    manager.InitData();
    RunFor(30.0f);
    // At 91.1 s the ticks at 30, 60 and 90 s have each made one call.
    EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(AndroidToolTest, AShieldedInitDataSchedulesNothing) {
    AdManager1& manager = AdManager1::instance();
    manager.InitData();
    // With the flag set, InitData does not mark itself as done.
    EXPECT_FALSE(manager.isInit);
    // Long enough for three ticks, had any been scheduled.
    RunFor(100.0f);
    EXPECT_FALSE(log().Contains("执行"));
    EXPECT_TRUE(Calls().empty());
}

} // namespace

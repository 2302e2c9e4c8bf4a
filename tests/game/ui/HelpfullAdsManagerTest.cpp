// The help offers: no video ready, no question; with a ready video (a controller that says
// so) the dialog asks, and only a video watched to the end helps. The free-money button.

#include "game/ui/HelpfullAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AdSdk.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdsController.h"
#include "game/ui/FreeMoneyManagerImproved.h"
#include "game/ui/HelpfulAds.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "tests/support/SceneFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// The controller of a device whose rewarded video is ready: it keeps the request, and the
// test answers it as the SDK would.
class VideoReadyController : public UITemplate::AdsController {
public:
    [[nodiscard]] bool IsRewardReady() const override { return true; }
    // Only stores the callback, so a test decides when and with which result the video ends. A new
    // request replaces the stored one.
    void ShowRewardAd(const AdsCallback& callback) override {
        ++requests;
        pending = callback;
    }
    AdsCallback pending;
    int requests = 0;
};

// An offer that records when its help ran.
class RecordingHelp : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override { return type; }
    // Writes the message rather than the type, as two offers share the Heal type and the log has
    // to show which of them ran. The order against the manager's answer shows as well.
    void HelpAccepted() override { events->push_back("help " + Message); }
    HelpfullAdsType type = HelpfullAdsType::Heal;
    // Points to the fixture's list and is not owned. Build sets it, and it has to be set before
    // any help runs.
    std::vector<std::string>* events = nullptr;
};

class HelpfullAdsManagerTest : public testing_support::SceneFixture {
protected:
    // Preferences and the ad SDK are static, so they are reset both before and after each test to
    // keep one test's state out of the next.
    HelpfullAdsManagerTest() {
        engine::PlayerPrefs::Reset();
        engine::AdSdk::Reset();
    }
    ~HelpfullAdsManagerTest() override {
        engine::AdSdk::Reset();
        engine::PlayerPrefs::Reset();
    }

    // Creates the dialog and the manager with its offers as child objects. Tests put their ads
    // controller in the scene first, then call Build and a Step before making an offer. The two
    // Heal entries are deliberate: the first one in child order is expected to be chosen.
    void Build(float cooldown) {
        engine::World::ConstructionScope scope(world());
        GameObject* dialogObject = Create("YesNoPanel");
        dialog = dialogObject->AddComponent<UniversalYesNoPanel>();
        GameObject* root = Create("HelpfullAdsManager");
        manager = root->AddComponent<HelpfullAdsManager>();
        manager->HelpTimerLength = cooldown;
        for (const auto& [type, message] : std::vector<std::pair<HelpfullAdsType, std::string>>{
                 {HelpfullAdsType::Heal, "first"},
                 {HelpfullAdsType::Heal, "second"},
                 {HelpfullAdsType::Ammo, "ammo"},
                 {HelpfullAdsType::FreeMoney, "money"}}) {
            GameObject* child = Create(message);
            child->transform()->SetParent(root->transform());
            auto* help = child->AddComponent<RecordingHelp>();
            help->type = type;
            help->Message = message;
            help->events = &events;
        }
    }
    // The manager's answer, recorded in `events`.
    std::function<void(bool)> Answer() {
        // The callback refers to the fixture and adds one entry per answer, so a double answer
        // would show up as an extra entry.
        return [this](bool helped) { events.push_back(helped ? "true" : "false"); };
    }

    UniversalYesNoPanel* dialog = nullptr;
    HelpfullAdsManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(HelpfullAdsManagerTest, WithoutAReadyVideoTheAnswerIsFalseAtOnceAndNothingIsAsked) {
    Create("Ads")->AddComponent<UITemplate::AdsController>(); // the real one: never ready
    // With a cooldown of 0, only the missing video can be the reason for the refusal.
    Build(0.0f);
    Step();
    manager->OfferAssistance(HelpfullAdsType::Heal, Answer());
    // The answer arrives inside the call itself, with no Step in between.
    EXPECT_EQ(events, std::vector<std::string>{"false"});
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // A missing kind is never looked up while no offer can be made.
    manager->OfferAssistance(HelpfullAdsType::Time, {});
    // The kind asked for is recorded even when the offer is refused. This call also passes an
    // empty callback, which must not be invoked.
    EXPECT_EQ(manager->LastAskedType, HelpfullAdsType::Time);
}

TEST_F(HelpfullAdsManagerTest, DecliningStartsTheCooldownAsAcceptingDoes) {
    auto* ads = Create("Ads")->AddComponent<VideoReadyController>();
    Build(10.0f);
    Step();
    ASSERT_TRUE(manager->IsReady()) << "the first offer is possible at once";
    manager->OfferAssistance(HelpfullAdsType::Heal, Answer());
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the dialog stops the game";
    // A refusal in the dialog answers at once, without requesting a video.
    dialog->NoClick();
    EXPECT_EQ(events, std::vector<std::string>{"false"});
    EXPECT_EQ(ads->requests, 0);
    EXPECT_FALSE(manager->IsReady());
    // During the cooldown a further offer does not open the dialog, although a video is ready.
    manager->OfferAssistance(HelpfullAdsType::Heal, Answer());
    EXPECT_FALSE(dialog->IsShown());
    // Just past the 10 s cooldown. The time scale is back at 1, so the game's clock runs again
    // after the dialog closed.
    RunFor(10.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(manager->IsReady());

    manager->OfferAssistance(HelpfullAdsType::Ammo, Answer());
    // The cooldown starts with the click: the manager is no longer ready although the video has
    // not reported any result yet.
    dialog->YesClick();
    EXPECT_EQ(ads->requests, 1);
    EXPECT_FALSE(manager->IsReady());
    // Cuts the cooldown short, but readiness follows in the next frame, hence the Step before the
    // check.
    manager->DecraseLastofferTime();
    Step();
    EXPECT_TRUE(manager->IsReady()) << "the next frame, not 10 s later";
}

TEST_F(HelpfullAdsManagerTest, OnlyAVideoWatchedToTheEndHelpsThenAnswersTrue) {
    auto* ads = Create("Ads")->AddComponent<VideoReadyController>();
    Build(0.0f);
    Step();
    struct Case {
        AdsResult result;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{AdsResult::Finished, {"help first", "true"}}, Case{AdsResult::Skipped, {"false"}},
          Case{AdsResult::Failed, {"false"}}}) {
        events.clear();
        RunFor(0.1f);
        manager->OfferAssistance(HelpfullAdsType::Heal, Answer());
        ASSERT_TRUE(dialog->IsShown());
        dialog->YesClick();
        ASSERT_TRUE(ads->pending);
        // The result is only queued here and delivered during a later frame, which is why the list
        // is still empty just after this call. For a finished video the help runs first and the
        // answer true follows.
        ads->pending(c.result);
        EXPECT_TRUE(events.empty()) << "answered on the main thread, later";
        Step(2);
        EXPECT_EQ(events, c.expected) << static_cast<int>(c.result);
        // The desktop SDK's close after the reward must not answer again.
        ads->pending(AdsResult::Skipped);
        Step(2);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(HelpfullAdsManagerTest, AMissingKindThrowsWithItsName) {
    Create("Ads")->AddComponent<VideoReadyController>();
    Build(0.0f);
    Step();
    try {
        manager->OfferAssistance(HelpfullAdsType::VehicleRepair, Answer());
        // FAIL returns from the test rather than throwing, so the handler below does not swallow
        // it.
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "HelpfullAds for VehicleRepair type not found!");
    }
    // The lookup fails before the dialog opens, so no question is left on screen without an offer
    // behind it.
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(manager->GetAdsByType(HelpfullAdsType::Heal)->Message, "first");
}

TEST_F(HelpfullAdsManagerTest, TheFreeMoneyButtonIsOffAfterAClickUntilAnOfferCanBeMadeAgain) {
    Create("Ads")->AddComponent<VideoReadyController>();
    // The 3 s cooldown sets the timing below: 2 s after the refusal the button is still off, and
    // after 4 s it is on again.
    Build(3.0f);
    FreeMoneyManagerImproved* free = nullptr;
    engine::ui::Button* button = nullptr;
    {
        // The button sits on a child of the object given to the free-money manager, and everything
        // is linked before the scope closes, so that the manager can find it among the children.
        engine::World::ConstructionScope scope(world());
        GameObject* money = Create("MoneyButton");
        GameObject* face = Create("Face");
        face->transform()->SetParent(money->transform());
        face->AddComponent<engine::RectTransform>();
        button = face->AddComponent<engine::ui::Button>();
        free = Create("FreeMoney")->AddComponent<FreeMoneyManagerImproved>();
        free->MoneyButton = money;
    }
    Step();
    EXPECT_EQ(free->button.get(), button) << "the first button among its children";
    EXPECT_TRUE(button->interactable());
    free->ButtonClick();
    EXPECT_EQ(manager->LastAskedType, HelpfullAdsType::FreeMoney);
    // The button goes off with the click itself, while the dialog is still waiting for an answer.
    EXPECT_FALSE(button->interactable());
    dialog->NoClick();
    RunFor(2.0f);
    EXPECT_FALSE(button->interactable());
    RunFor(2.0f);
    EXPECT_TRUE(button->interactable());
    EXPECT_FLOAT_EQ(FreeMoneyManager::UpdateTime(), 3.0f);
}

} // namespace

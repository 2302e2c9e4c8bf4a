/*
 * Tests for the on-screen timers of running power-ups, first one timer alone and then the panel
 * that collects them. The item tests start a timer with Init on a hand-made power-up and set
 * remainingTime themselves, so each result follows from a known value. The panel tests activate
 * power-ups, let the panel find them through its periodic check or a direct CheckActualPowerUp
 * call, and then read the tracked list and the layout parts. Both fixtures reset PlayerPrefs
 * before and after each test, so stored values do not carry over.
 */
#include "game/store/PowerUpTimeStatusItem.h"

#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "game/store/GameItemPowerUp.h"
#include "game/store/PowerUpTimeStatusPanel.h"
#include "game/store/StuffManager.h"
#include "game/ui/UIDescriptor.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class PowerUpTimeStatusItemTest : public testing_support::SceneFixture {
protected:
    // The timer's Text and Image sit on objects of their own, so a test can read back what Update
    // drew. No descriptor exists yet; the test that needs one builds it.
    PowerUpTimeStatusItemTest() {
        engine::PlayerPrefs::Reset();
        engine::World::ConstructionScope scope(world());
        powerUp = Create("PowerUp")->AddComponent<GameItemPowerUp>();
        powerUp->ID = 802;
        powerUp->ShopVariables.Description = "Faster";
        GameObject* object = Create("StatusItem");
        object->AddComponent<engine::RectTransform>();
        item = object->AddComponent<PowerUpTimeStatusItem>();
        item->TimerText = Create("Timer")->AddComponent<engine::ui::Text>();
        item->Filler = Create("Filler")->AddComponent<engine::ui::Image>();
    }
    ~PowerUpTimeStatusItemTest() override { engine::PlayerPrefs::Reset(); }

    // The item started on a power-up with that much running time, then one frame.
    void Show(int remaining, float shown) {
        powerUp->RemainingDuration = remaining;
        item->Init(powerUp);
        // Set after Init, because Init takes its time from the power-up and would overwrite a
        // value chosen earlier.
        item->remainingTime = shown;
        item->Update();
    }

    GameItemPowerUp* powerUp = nullptr;
    PowerUpTimeStatusItem* item = nullptr;
};

TEST_F(PowerUpTimeStatusItemTest, TheTimerShowsMinutesFromAMinuteOnAndTwoDigitSecondsBelow) {
    // remaining is the power-up's own time and shown is the item's count once the frame has
    // passed. In each row the two lie within four seconds of each other, so the snap-back does not
    // interfere.
    struct Case {
        int remaining;
        float shown;
        const char* text;
        float fill;
    };
    // Fractions are cut, not rounded: 75 seconds read as one minute and 9.5 seconds as 09. The
    // fill is the time divided by 60 and held at 1, so 75 gives 1 and 30 gives 0.5.
    for (const Case& c : {Case{75, 75.0f, "1分钟", 1.0f}, Case{10, 9.5f, "09", 9.5f / 60.0f},
                          Case{30, 30.0f, "30", 0.5f}, Case{0, 0.5f, "00", 0.5f / 60.0f}}) {
        // Update takes one frame's time off before it draws, so the same amount is added here and
        // the text is worked out from exactly c.shown.
        Show(c.remaining, c.shown + engine::Time::deltaTime());
        EXPECT_EQ(item->TimerText->text(), c.text) << c.shown;
        EXPECT_NEAR(item->Filler->fillAmount(), c.fill, 1e-3f) << c.shown;
    }
}

// The drift is measured against RemainingDuration. 65 against 60 is nearly 5 seconds off and jumps
// to 60; 63 is about 3 off and loses only the frame's time.
TEST_F(PowerUpTimeStatusItemTest, ADriftOfMoreThanFourSecondsSnapsBack) {
    Show(60, 65.0f);
    EXPECT_FLOAT_EQ(item->remainingTime, 60.0f);
    Show(60, 63.0f);
    EXPECT_NEAR(item->remainingTime, 63.0f - engine::Time::deltaTime(), 1e-4f);
}

TEST_F(PowerUpTimeStatusItemTest, TheDescriptionEndsWithTheTimeLeft) {
    GameObject* pop = nullptr;
    UIDescriptor* descriptor = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        pop = Create("Descriptor");
        pop->AddComponent<engine::RectTransform>();
        descriptor = pop->AddComponent<UIDescriptor>();
        descriptor->DescriptionText = pop->AddComponent<engine::ui::Text>();
    }
    powerUp->RemainingDuration = 75;
    item->Init(powerUp);
    item->ShowDescription();
    EXPECT_EQ(descriptor->DescriptionText->text(), "Faster (01:15)");
    item->ShowDescriptionOnClick = false;
    // With ShowDescriptionOnClick off, the call must leave the text alone. The time is changed
    // first so that a rewritten text would differ from the old one and fail the comparison.
    item->remainingTime = 10.0f;
    item->ShowDescription();
    EXPECT_EQ(descriptor->DescriptionText->text(), "Faster (01:15)");
}

class PowerUpTimeStatusPanelTest : public testing_support::SceneFixture {
protected:
    PowerUpTimeStatusPanelTest() {
        engine::PlayerPrefs::Reset();
        // The list is static, so entries left by one test would still be there for the next; the
        // destructor clears it too.
        StuffManager::ActivePowerUps.clear();
        engine::World::ConstructionScope scope(world());
        Create("PoolManager")->AddComponent<PoolManager>();
        GameObject* itemTemplate = world().CreateTemplate("PowerUpStatusItem");
        itemTemplate->AddComponent<engine::RectTransform>();
        auto* prefab = itemTemplate->AddComponent<PowerUpTimeStatusItem>();
        GameObject* object = Create("PowerUps");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::ui::Image>();
        panel = object->AddComponent<PowerUpTimeStatusPanel>();
        panel->StatusItemPrefab = prefab;
        panel->RatioFitter = object->AddComponent<engine::ui::RatioFitter>();
        panel->GridLayoutGroup = object->AddComponent<engine::ui::GridLayoutGroup>();
        panel->ContentContainer = object->GetComponent<engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            auto* powerUp = Create("PowerUp" + std::to_string(i))->AddComponent<GameItemPowerUp>();
            powerUp->ID = 801 + i;
            powerUp->RemainingDuration = 60;
            powerUps.push_back(powerUp);
        }
    }
    ~PowerUpTimeStatusPanelTest() override {
        StuffManager::ActivePowerUps.clear();
        engine::PlayerPrefs::Reset();
    }

    // Returns the tracked power-ups in the panel's own order, so the comparisons check order as
    // well as content.
    std::vector<GameItemPowerUp*> Shown() const {
        std::vector<GameItemPowerUp*> shown;
        for (const auto& powerUp : panel->trackedPowerUps) {
            shown.push_back(powerUp.get());
        }
        return shown;
    }

    PowerUpTimeStatusPanel* panel = nullptr;
    std::vector<GameItemPowerUp*> powerUps;
};

TEST_F(PowerUpTimeStatusPanelTest, TimersComeAndGoInTheTwoSecondCheckAndThePanelWidensWithThem) {
    // This one is activated together with the others, so the flag is the only difference that can
    // keep it out.
    powerUps[2]->OffCD = true;
    for (GameItemPowerUp* powerUp : powerUps) {
        powerUp->Activate();
    }
    // Slightly longer than the two-second interval, so a check falls within the run.
    RunFor(2.1f);
    EXPECT_EQ(Shown(), (std::vector{powerUps[0], powerUps[1]})) << "OffCD never shows";
    // Two timers give 2.5 and one gives 1.5 further down, which is the count plus a half.
    EXPECT_FLOAT_EQ(panel->RatioFitter->aspectRatio, 2.5f);
    EXPECT_TRUE(panel->GridLayoutGroup->enabled());
    const PowerUpTimeStatusItem* status = panel->powerUpToStatus.at(powerUps[0]).get();
    EXPECT_EQ(status->CurrentPowerUp(), powerUps[0]);
    EXPECT_EQ(status->transform()->parent(), panel->transform());

    powerUps[0]->Deactivate();
    powerUps[2]->Deactivate();
    RunFor(2.1f);
    EXPECT_EQ(Shown(), (std::vector{powerUps[1]}));
    EXPECT_FLOAT_EQ(panel->RatioFitter->aspectRatio, 1.5f);

    powerUps[1]->Deactivate();
    RunFor(2.1f);
    // With no timers left, the layout parts and the background image are switched off instead of
    // being sized for zero.
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(panel->GridLayoutGroup->enabled());
    EXPECT_FALSE(panel->RatioFitter->enabled());
    EXPECT_FALSE(panel->GetComponent<engine::ui::Image>()->enabled());
}

TEST_F(PowerUpTimeStatusPanelTest, TheLimitsShowFewer) {
    powerUps[0]->Activate();
    powerUps[1]->Activate();
    panel->MaxShowedItemsCount = 1;
    // Called directly, so the limits are tested without waiting for the interval.
    panel->CheckActualPowerUp();
    EXPECT_EQ(Shown(), (std::vector{powerUps[0]}));

    // Zero means no cap: the last check of this test shows two timers under it.
    panel->MaxShowedItemsCount = 0;
    panel->MinRemainingDurationToShow = 30;
    powerUps[1]->RemainingDuration = 60;
    panel->CheckActualPowerUp();
    EXPECT_EQ(Shown(), (std::vector{powerUps[0]})) << "more time than the threshold";
    // The threshold is inclusive: 60 seconds left keeps the timer out, exactly 30 lets it in.
    powerUps[1]->RemainingDuration = 30;
    panel->CheckActualPowerUp();
    EXPECT_EQ(Shown(), (std::vector{powerUps[0], powerUps[1]}));
}

} // namespace

// The follow-us widget's pages and its one-time bonus.

#include "game/hud/FollowUs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

// The used-up flag and the purse are kept in stored preferences, so they are cleared on both sides
// of each test; a flag left set would stop the bonus from being paid.
class FollowUsTest : public testing_support::SceneFixture {
protected:
    FollowUsTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
    }
    ~FollowUsTest() override { engine::PlayerPrefs::Reset(); }

    // The label and the pages are linked before the step, so the start finds the label and can
    // write the first text to it.
    FollowUs* Widget() {
        engine::GameObject* object = Create("FollowUs");
        auto* follow = object->AddComponent<FollowUs>();
        follow->VkPage = "https://example.com/one";
        follow->FBPage = "https://example.com/two";
        follow->bonusText = Create("Label")->AddComponent<engine::ui::Text>();
        Step();
        return follow;
    }
};

TEST_F(FollowUsTest, TheFirstPagePaysTheBonusOnceAndTheLabelSaysSo) {
    Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    PlayerInfoManager::SetMoney(100);
    FollowUs* follow = Widget();
    EXPECT_EQ(follow->bonusText->text(), "follow us to get bonuses 2000");
    EXPECT_FALSE(FollowUs::BonusUsed());

    // The bonus is paid within the call, with no step needed: 100 + 2000 = 2100. The flag and the
    // label change in the same call.
    follow->openVkPage();
    EXPECT_TRUE(log().Contains("OpenURL: opening a web address"));
    EXPECT_EQ(PlayerInfoManager::Money(), 2100);
    EXPECT_TRUE(FollowUs::BonusUsed());
    EXPECT_EQ(follow->bonusText->text(), "follow us");

    follow->openFBPage();
    EXPECT_EQ(PlayerInfoManager::Money(), 2100) << "the second page pays nothing";
    EXPECT_EQ(follow->bonusText->text(), "follow us");

    // The text is fixed, whatever the bonus.
    FollowUs::SetBonusUsed(false);
    // The bonus field is changed to 50 and the label still says 2000, so the field must not be
    // taken for the source of the text.
    follow->bonus = 50;
    follow->ChangeText();
    EXPECT_EQ(follow->bonusText->text(), "follow us to get bonuses 2000");
}

TEST_F(FollowUsTest, TheFlagOutlivesANewGameAndANewWidget) {
    Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    Widget()->openFBPage();
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_TRUE(FollowUs::BonusUsed());
    FollowUs* again = Widget();
    EXPECT_EQ(again->bonusText->text(), "follow us");
    // Read after the profile is cleared, so the check does not depend on what the clearing did to
    // the purse.
    const int before = PlayerInfoManager::Money();
    again->openVkPage();
    EXPECT_EQ(PlayerInfoManager::Money(), before);
}

TEST_F(FollowUsTest, WithoutThePlayersValuesTheBonusStaysToBeHad) {
    // No PlayerInfoManager is created here, so there is no purse to pay into. The flag must stay
    // unset then, or the player would lose the bonus without having received it.
    FollowUs* follow = Widget();
    follow->openVkPage();
    EXPECT_FALSE(FollowUs::BonusUsed());
    EXPECT_EQ(follow->bonusText->text(), "follow us to get bonuses 2000");
}

} // namespace

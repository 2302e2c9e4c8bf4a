// The scrolling credits: the music lines, the rows' life and fade, the pause after the end.

#include "game/hud/CreditsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/sound/BackgroundMusic.h"
#include "game/sound/RadioManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class CreditsManagerTest : public testing_support::SceneFixture {
protected:
    CreditsManagerTest() { engine::PlayerPrefs::Reset(); }
    ~CreditsManagerTest() override { engine::PlayerPrefs::Reset(); }

    // The parent is set without keeping the world placement, and the position and size are written
    // after it, so y and height count within the parent. A null parent leaves the object at the
    // root.
    GameObject* Rect(const std::string& name, GameObject* parent, float y, float height = 10.0f) {
        GameObject* object = Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        if (parent != nullptr) {
            rect->SetParent(parent->transform(), false);
        }
        rect->SetAnchoredPosition({0.0f, y});
        rect->SetSizeDelta({400.0f, height});
        return object;
    }

    // A panel with marks 300 units apart and a 40-unit row template, not yet woken.
    CreditsManager* Credits(std::vector<std::string> lines) {
        Step(); // a frame has passed: its time is the one the life is measured in
        panel = Rect("Credits", nullptr, 0.0f, 720.0f);
        // The panel is off while the manager is added and linked, so nothing starts until the test
        // switches it on. A test can still change the links or lines in between, as the music test
        // does with its radio.
        panel->SetActive(false);
        GameObject* sample = Rect("Row", panel, -150.0f, 40.0f);
        sample->AddComponent<engine::ui::Text>();
        sample->SetActive(false);
        auto* credits = panel->AddComponent<CreditsManager>();
        credits->CreditsLines = std::move(lines);
        credits->ScrollSpeed = 2.0f;
        credits->TextSample = sample->GetComponent<engine::RectTransform>();
        credits->StartTextPosition =
            Rect("Start", panel, -150.0f)->GetComponent<engine::RectTransform>();
        credits->EndTextPosition =
            Rect("End", panel, 150.0f)->GetComponent<engine::RectTransform>();
        credits->CreditsPanel = Rect("Rows", panel, 0.0f);
        credits->MusicArchiveUrl = "https://example.com/music";
        return credits;
    }

    // Rows come in child order, and the tests rely on the newest being last: Rows().back() is the
    // line that was added most recently. The pointers are good until a row is dropped, so the list
    // is fetched anew after steps.
    std::vector<engine::ui::Text*> Rows() {
        std::vector<engine::ui::Text*> rows;
        engine::Transform* parent = panel->transform()->Find("Rows");
        for (int i = 0; i < parent->childCount(); ++i) {
            GameObject* row = parent->GetChild(i)->gameObject();
            rows.push_back(row->GetComponent<engine::ui::Text>());
        }
        return rows;
    }

    GameObject* panel = nullptr;
};

// Clip A is the source's current clip and also stands in Clips and in the station, yet is listed
// once. B is in both lists and is not the current clip, so it appears twice: A, then B from Clips,
// then B and C from the station.
TEST_F(CreditsManagerTest, TheMusicPlayersClipComesFirstAndOnceThenTheOthersAsHeld) {
    auto a = engine::AudioClip::FromLength("A", 1.0f);
    auto b = engine::AudioClip::FromLength("B", 1.0f);
    auto c = engine::AudioClip::FromLength("C", 1.0f);
    GameObject* music = Create("BackgroundMusic");
    // The music object stays off until its clip and its Clips are set, so it wakes with both in
    // place.
    music->SetActive(false);
    music->AddComponent<engine::AudioSource>()->SetClip(a);
    music->AddComponent<BackgroundMusic>()->Clips = {a, b};
    music->SetActive(true);
    auto* radio = Create("Radio")->AddComponent<RadioManager>();
    radio->Stations.resize(1);
    radio->Stations[0].AudioClips = {a, b, c};

    CreditsManager* credits = Credits({"Robot City"});
    credits->RadioManagerPrefub = radio;
    panel->SetActive(true);
    const std::vector<std::string> expected = {"Robot City",
                                               " ",
                                               "Used music:",
                                               "A",
                                               "B",
                                               "B",
                                               "C",
                                               "All music was downloaded from "
                                               "https://example.com/music",
                                               " "};
    EXPECT_EQ(credits->CreditsLines, expected);
}

TEST_F(CreditsManagerTest, RowsLiveTheirWayToTheEndMarkFadingAndThePassPausesAfterTheLast) {
    CreditsManager* credits = Credits({"one", "two"});
    panel->SetActive(true);
    // 300 units at 2 a frame of 1/30 s.
    EXPECT_FLOAT_EQ(credits->TextLifeTime(), 5.0f);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->text(), "one");

    const float start = engine::Time::time();
    engine::ui::Text* first = Rows()[0];
    // Stops at 2.5 s, half of the 5 s life. The small tolerance keeps summed frame times that fall
    // just short of 2.5 from costing an extra step. Alpha is then 1 - 2.5 / 5 = 0.5, and 75 frames
    // at 2 units lift the row from -150 to 0.
    while (engine::Time::time() - start < 2.5f - 1e-4f) {
        Step();
    }
    EXPECT_NEAR(first->color().a, 0.5f, 0.01f);
    EXPECT_NEAR(first->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                -150.0f + 2.0f * 75.0f, 0.01f);

    // Six lines ("one", "two", " ", "Used music:", the archive line, " "), one row each
    // time the last has risen past the template's 40 units; then 3 s without a new row.
    while (credits->WaitTimer() <= 0.0f) {
        Step();
        // The bound turns a pause that never begins into a failure instead of an endless loop.
        ASSERT_LT(engine::Time::time() - start, 10.0f);
    }
    EXPECT_EQ(Rows().back()->text(), " ");
    const float waitStart = engine::Time::time();
    while (credits->WaitTimer() > 0.0f) {
        // Counted before the step because older rows may still reach their end during the pause:
        // the number may fall but must not grow.
        const std::size_t rows = Rows().size();
        Step();
        EXPECT_LE(Rows().size(), rows) << "no row while waiting";
    }
    EXPECT_NEAR(engine::Time::time() - waitStart, 3.0f, 0.05f);
    // The wait loop ends on the frame that brings the timer to zero; the first line is expected
    // one frame later.
    Step();
    EXPECT_EQ(Rows().back()->text(), "one") << "after the pause it starts again";

    // A row fades below 0.1 and goes before the end of its life.
    RunFor(5.0f);
    // With a life of 5 s and a linear fade, alpha 0.1 is reached after about 4.5 s, so no row
    // still held may be fainter than that.
    for (engine::ui::Text* row : Rows()) {
        EXPECT_GE(row->color().a, 0.1f);
    }
    // The drop is checked after a further step, which gives the rows time to be destroyed.
    panel->SetActive(false);
    Step();
    EXPECT_TRUE(Rows().empty()) << "closing the credits drops the rows";
}

TEST_F(CreditsManagerTest, AFirstFrameOrPausedStartStillGivesRowsALife) {
    // The scale has to be 0 before Credits() is called, because that helper steps one frame and
    // the life is worked out from that frame's time. With a frame time of 0 the formula distance /
    // (speed / time) would give a life of 0.
    engine::Time::SetTimeScale(0.0f);
    CreditsManager* credits = Credits({"one"});
    panel->SetActive(true);
    engine::Time::SetTimeScale(1.0f);
    // The expected value has the fixed step in place of the frame time: 300 units at 2 units per
    // fixed step. The scale is already back to 1, so the three steps below really age the row.
    EXPECT_FLOAT_EQ(credits->TextLifeTime(), 300.0f / (2.0f / engine::Time::fixedDeltaTime()));
    Step(3);
    EXPECT_EQ(Rows().size(), 1u) << "the first row is not dropped at once";
}

} // namespace

/*
 * Checks a traffic light that works out its phase from the global time, so lights switched on at
 * different moments still agree. A light runs through its phases to the last one and then back
 * again. The first and last phases are halved, because each is played twice in a row around a
 * turn. Later tests cover phase lists that are refused, packs that the generator puts in place of
 * workpieces, and the listing of lights by the stash manager.
 */
#include "game/city/TrafficLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/city/StashManager.h"
#include "game/city/TrafficLightsGenerator.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using Color = Game::Traffic::TrafficLight::TrafficLightColor;
using Game::Traffic::TrafficLight;
using testing_support::SceneFixture;

namespace {

class TrafficLightTest : public SceneFixture {
protected:
    // A light with one lamp per phase; times are the authored ones (before halving).
    TrafficLight* MakeLight(bool redFirst, const std::vector<Color>& colors,
                            const std::vector<float>& times) {
        // The light is added before its lamps and times are filled in. The scope holds its set-up
        // back until this function returns; without it the light would check an empty phase list
        // and refuse it.
        engine::World::ConstructionScope scope(world());
        GameObject* object = Create("Light");
        auto* light = object->AddComponent<TrafficLight>();
        light->RedFirst = redFirst;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            GameObject* lamp = Create("Lamp" + std::to_string(i));
            lamp->transform()->SetParent(object->transform(), false);
            // The phase's place in the list matters as well as its colour: LampOn takes an index,
            // and a list in Red, Yellow, Green order has indices equal to the colour's enum value.
            light->LightAndObjects.push_back({colors[i], times[i], {lamp}});
        }
        return light;
    }
    // The two ends are halved and the middle is not: 5 + 2 + 5 gives a pass of 12 s, and there and
    // back takes 24 s.
    TrafficLight* Standard(bool redFirst) {
        return MakeLight(redFirst, {Color::Red, Color::Yellow, Color::Green}, {10, 2, 10});
    }
    // Reads only the first object of a phase, so the phase must have at least one lamp; MakeLight
    // gives each phase exactly one.
    static bool LampOn(const TrafficLight& light, int phase) {
        return light.LightAndObjects[static_cast<std::size_t>(phase)].Objects.front()->activeSelf();
    }
};

TEST_F(TrafficLightTest, EnabledAtThirtySecondsShowsYellowWithOneSecondLeft) {
    // A full round is 24 s, so 30 s is 6 s into the second round. Red takes the first 5 s and
    // yellow runs from 5 to 7, which leaves 1 s.
    RunFor(30.0f);
    TrafficLight* light = Standard(true);
    EXPECT_FLOAT_EQ(light->CycleTime(), 12.0f);
    EXPECT_EQ(light->CurrentColor(), Color::Yellow);
    EXPECT_NEAR(light->RemainingTime(), 1.0f, 0.05f);
    EXPECT_FALSE(LampOn(*light, 0));
    EXPECT_TRUE(LampOn(*light, 1));
    EXPECT_FALSE(LampOn(*light, 2));
}

TEST_F(TrafficLightTest, OppositeLightsShowGreenAgainstRedAndYellowTogether) {
    TrafficLight* a = Standard(true);
    TrafficLight* b = Standard(false);
    int redGreen = 0;
    int yellow = 0;
    // Fifty seconds at 30 frames a second, enough for two full rounds of 24 s, so both directions
    // of the sequence are compared.
    for (int frame = 0; frame < 30 * 50; ++frame) {
        Step();
        if (a->CurrentColor() == Color::Red) {
            EXPECT_EQ(b->CurrentColor(), Color::Green) << "frame " << frame;
            ++redGreen;
        } else if (a->CurrentColor() == Color::Green) {
            EXPECT_EQ(b->CurrentColor(), Color::Red) << "frame " << frame;
        } else {
            EXPECT_EQ(b->CurrentColor(), Color::Yellow) << "frame " << frame;
            ++yellow;
        }
        // Exactly the lamp of the colour on.
        for (int phase = 0; phase < 3; ++phase) {
            EXPECT_EQ(LampOn(*a, phase), static_cast<int>(a->CurrentColor()) == phase);
        }
    }
    // The colour checks inside the loop depend on which branch is taken, so the counters prove
    // that red against green and shared yellow really occurred.
    EXPECT_GT(redGreen, 0);
    EXPECT_GT(yellow, 0);
}

TEST_F(TrafficLightTest, RunsRedYellowGreenYellowRedWithWholeEndPhases) {
    TrafficLight* light = Standard(true);
    std::vector<Color> sequence{light->CurrentColor()};
    std::vector<float> changes;
    // The run stops at 49 s, after the change at 43 s and before the next one at 53 s, so exactly
    // eight changes are recorded. The starting colour is put in beforehand, which makes nine
    // colours.
    for (int frame = 0; frame < 30 * 49; ++frame) {
        Step();
        if (light->CurrentColor() != sequence.back()) {
            sequence.push_back(light->CurrentColor());
            changes.push_back(engine::Time::time());
        }
    }
    const std::vector<Color> expected{Color::Red,    Color::Yellow, Color::Green,
                                      Color::Yellow, Color::Red,    Color::Yellow,
                                      Color::Green,  Color::Yellow, Color::Red};
    EXPECT_EQ(sequence, expected);
    // Red 5 s at first, then 10 s greens and reds around the turns, 2 s yellows.
    const std::vector<float> times{5, 7, 17, 19, 29, 31, 41, 43};
    ASSERT_EQ(changes.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        // A change is seen only at the frame after it happens. At 30 frames a second that is up to
        // about 0.033 s late, which the tolerance covers.
        EXPECT_NEAR(changes[i], times[i], 0.05f) << i;
    }
}

TEST_F(TrafficLightTest, EnabledInTheLastPhaseStaysInStepWithTheCycle) {
    TrafficLight* early = Standard(true);
    // Green lasts from 7 s to 17 s across the turn at 12 s. The late light starts at 10 s, so it
    // must go through the turn and still end its green at 17 s: 16.8 s is just before that and
    // 17.2 s just after.
    RunFor(10.0f);
    TrafficLight* late = Standard(true);
    EXPECT_EQ(late->CurrentColor(), Color::Green);
    RunFor(6.8f);
    EXPECT_EQ(early->CurrentColor(), Color::Green);
    EXPECT_EQ(late->CurrentColor(), Color::Green);
    RunFor(0.4f);
    EXPECT_EQ(early->CurrentColor(), Color::Yellow);
    EXPECT_EQ(late->CurrentColor(), Color::Yellow);
}

TEST_F(TrafficLightTest, SwitchedOnAgainShowsThePhaseOfTheGlobalTime) {
    TrafficLight* light = Standard(false);
    RunFor(3.0f);
    // The light is off from 3 s to 23 s. Both moments fall in green for a light that starts with
    // green, so the colour alone would not expose a light that resumed where it stopped. The
    // remaining time would, since it was 2 s at the moment of switching off.
    light->gameObject()->SetActive(false);
    RunFor(20.0f);
    light->gameObject()->SetActive(true);
    TrafficLight* fresh = Standard(false);
    EXPECT_EQ(light->CurrentColor(), fresh->CurrentColor());
    EXPECT_NEAR(light->RemainingTime(), fresh->RemainingTime(), 1e-4f);
    for (int phase = 0; phase < 3; ++phase) {
        EXPECT_EQ(LampOn(*light, phase), LampOn(*fresh, phase));
    }
}

TEST_F(TrafficLightTest, SingleElementLastsAQuarter) {
    TrafficLight* light = MakeLight(true, {Color::Red}, {8});
    // A lone phase is both first and last, so it is halved twice: 8 becomes 4 and then 2. The 5 s
    // run below passes more than two such cycles, and the turns must not change the colour.
    EXPECT_FLOAT_EQ(light->LightAndObjects.front().ActiveTime, 2.0f);
    EXPECT_FLOAT_EQ(light->CycleTime(), 2.0f);
    EXPECT_EQ(light->CurrentColor(), Color::Red);
    RunFor(5.0f);
    EXPECT_EQ(light->CurrentColor(), Color::Red);
    EXPECT_TRUE(LampOn(*light, 0));
}

TEST_F(TrafficLightTest, PhasesOutOfColourOrderOrWithoutTimeAreRefused) {
    struct Case {
        std::vector<Color> colors;
        std::vector<float> times;
    };
    const std::vector<Case> cases{
        {{Color::Red, Color::Green}, {10, 10}},                   // no yellow
        {{Color::Red, Color::Green, Color::Yellow}, {10, 10, 2}}, // swapped
        {{Color::Red, Color::Yellow, Color::Green}, {0, 0, 0}},   // no time
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count below covers only the error of the light just made.
        log().Clear();
        TrafficLight* light = MakeLight(true, c.colors, c.times);
        EXPECT_FALSE(light->IsValid());
        EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
        RunFor(1.0f);
        // Checked after a second of frames, because a refused light must stay dark while it is
        // being updated, not just at creation.
        EXPECT_EQ(light->CurrentColor(), Color::None);
        for (std::size_t phase = 0; phase < c.colors.size(); ++phase) {
            EXPECT_FALSE(LampOn(*light, static_cast<int>(phase)));
        }
    }
}

TEST_F(TrafficLightTest, WorkpiecesGetConfiguredPacksAlternatingRedFirst) {
    GameObject* prefab = world().CreateTemplate("Pack");
    auto* templateLight = prefab->AddComponent<TrafficLight>();
    GameObject* anchor = GameObject::Create("Workpiece");
    anchor->transform()->SetParent(prefab->transform(), false);
    // The anchor sits 1 m off the pack's root, which shows that the pack is placed by its anchor
    // and not by its root. For the piece at x = 10, an unrotated pack has its root at x = 9.
    anchor->transform()->SetLocalPosition({1, 0, 0});
    GameObject* gone = GameObject::Create("Gone");
    templateLight->LightAndObjects = {{Color::Red, 10, {anchor, gone}}};
    // Destroying the object after it was listed leaves a dead reference in the template's phase,
    // which the generated packs carry over. ClearTrafficLightsLinks has to remove it later.
    engine::Object::DestroyImmediate(gone);

    std::vector<GameObject*> pieces;
    for (float x : {10.0f, 20.0f, 30.0f}) {
        GameObject* piece = Create("Workpiece");
        piece->transform()->SetPosition({x, 0, 5});
        pieces.push_back(piece);
    }
    auto* generator = Create("Tools")->AddComponent<TrafficLightsGenerator>();
    generator->WorkpieceName = "Workpiece";
    generator->ConfigurateWorkpiecePrefab = prefab;
    generator->GenerateTrafficLightsOnWorkpiece();

    GameObject* container = GameObject::Find("Traffic Lights");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* pack = container->transform()->GetChild(i)->gameObject();
        // The packs alternate in the order of the pieces: false for the first, true for the
        // second, false for the third.
        EXPECT_EQ(pack->GetComponent<TrafficLight>()->RedFirst, i % 2 == 1);
        const engine::Vector3 at = pack->transform()->Find("Workpiece")->position();
        EXPECT_NEAR((at - pieces[static_cast<std::size_t>(i)]->transform()->position()).magnitude(),
                    0.0f, 1e-4f);
        EXPECT_FALSE(pieces[static_cast<std::size_t>(i)]->activeSelf());
    }

    TrafficLightsGenerator::ClearTrafficLightsLinks();
    for (int i = 0; i < 3; ++i) {
        auto* light =
            container->transform()->GetChild(i)->gameObject()->GetComponent<TrafficLight>();
        // Of the two entries only the anchor is left: the dead reference is gone and the live one
        // is kept.
        EXPECT_EQ(light->LightAndObjects.front().Objects.size(), 1u);
    }
}

TEST_F(TrafficLightTest, StashListsTheLights) {
    TrafficLight* light = Standard(true);
    auto* stash = Create("Managers")->AddComponent<Game::GlobalComponent::StashManager>();
    stash->UpdateObjects();
    // No RootCity is set here, and the light stands at the top of the scene, yet it is still
    // found.
    ASSERT_EQ(stash->ObjectsToManage.size(), 1u);
    EXPECT_EQ(stash->ObjectsToManage.front().get(), light->gameObject());
}

} // namespace

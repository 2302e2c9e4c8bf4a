// The tutorial slides: the random first slide and the taps after it leave one slide on.

#include "game/missions/RandomTutorialBackground.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::GlobalComponent::Training::RandomTutorialBackground;

class RandomTutorialBackgroundTest : public testing_support::SceneFixture {};

TEST_F(RandomTutorialBackgroundTest, OneSlideIsOnAfterTheRandomStartAndEveryTap) {
    engine::GameObject* object = nullptr;
    RandomTutorialBackground* slides = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        object = Create("Slides");
        slides = object->AddComponent<RandomTutorialBackground>();
        for (int i = 0; i < 4; ++i) {
            RandomTutorialBackground::Tutorial tutorial;
            engine::GameObject* page = Create("Page" + std::to_string(i));
            // Pages start switched off, so a page found on later was put on by the component.
            page->SetActive(false);
            tutorial.objects.emplace_back(page);
            slides->tutorials.push_back(tutorial);
        }
    }
    Step();
    const auto on = [slides] {
        int count = 0;
        for (const auto& tutorial : slides->tutorials) {
            // A slide counts as on when its flag and its page agree; a flag left set over a hidden
            // page would give 0.
            count += tutorial.Enabled && tutorial.objects[0]->activeSelf() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(on(), 1);
    // Six taps over four slides: some slide has to come up a second time, so the one left earlier
    // must have been put away properly.
    for (int tap = 0; tap < 6; ++tap) {
        slides->NextTutorial();
        EXPECT_EQ(on(), 1) << "tap " << tap;
    }
    slides->DeactivateAllTutorials();
    EXPECT_EQ(on(), 0);

    // No slides: nothing to do.
    slides->tutorials.clear();
    // With the list empty any index into it would be out of range; this call and the off-on switch
    // below only have to return.
    slides->NextTutorial();
    object->SetActive(false);
    object->SetActive(true);
}

} // namespace

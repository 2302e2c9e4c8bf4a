/*
 * Shows one tutorial slide at random and then steps through the list in order, wrapping at the
 * end. OnEnable and NextTutorial share indexOfNextTutorial, which stands one past the slide on
 * show, so after either has run on a non-empty list it lies between 1 and the slide count.
 */
#include "game/missions/RandomTutorialBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

namespace Game::GlobalComponent::Training {

void RandomTutorialBackground::RegisterMethods(engine::MethodTable& table) {
    // The button finds the handler by this text, so renaming it breaks buttons set up with the old
    // name.
    table.Add("NextTutorial", &RandomTutorialBackground::NextTutorial);
}

void RandomTutorialBackground::OnEnable() {
    if (tutorials.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(tutorials.size()));
    Activate(tutorials[static_cast<std::size_t>(index)]);
    // The index follows the shown slide, so the next tap turns this one off.
    indexOfNextTutorial = index + 1;
}

void RandomTutorialBackground::NextTutorial() {
    if (tutorials.empty()) {
        return;
    }
    const int count = static_cast<int>(tutorials.size());
    // With 3 slides and the last one showing, the index is 3: slide 2 goes off, the index wraps to
    // 0, slide 0 comes on and the index ends at 1.
    const int previous = indexOfNextTutorial <= 0 ? count - 1 : indexOfNextTutorial - 1;
    // The cap covers an index left beyond a shortened list: 7 with 3 slides gives 6, which is cut
    // to 2.
    Deactivate(tutorials[static_cast<std::size_t>(previous < count ? previous : count - 1)]);
    if (indexOfNextTutorial >= count || indexOfNextTutorial < 0) {
        indexOfNextTutorial = 0;
    }
    Activate(tutorials[static_cast<std::size_t>(indexOfNextTutorial)]);
    ++indexOfNextTutorial;
}

// Leaves the index alone, so the next tap carries on from the same place.
void RandomTutorialBackground::DeactivateAllTutorials() {
    for (Tutorial& tutorial : tutorials) {
        Deactivate(tutorial);
    }
}

void RandomTutorialBackground::Activate(Tutorial& tutorial) {
    for (const auto& object : tutorial.objects) {
        if (object) {
            object->SetActive(true);
        }
    }
    for (const auto& image : tutorial.ImageForAccentuation) {
        if (image) {
            image->SetColor(engine::Color::white);
        }
    }
    tutorial.Enabled = true;
}

void RandomTutorialBackground::Deactivate(Tutorial& tutorial) {
    for (const auto& object : tutorial.objects) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const auto& image : tutorial.ImageForAccentuation) {
        if (image) {
            engine::Color color = image->color();
            // Only the alpha changes here, while Activate sets full white.
            color.a = 0.5f;
            image->SetColor(color);
        }
    }
    tutorial.Enabled = false;
}

} // namespace Game::GlobalComponent::Training

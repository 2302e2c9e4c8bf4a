#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace Game::GlobalComponent::Training {

// Tutorial slides behind a screen: a random one when it comes on, the next on each tap.
class RandomTutorialBackground : public engine::Component {
public:
    struct Tutorial {
        std::string name;
        std::vector<engine::Ptr<engine::GameObject>> objects;
        std::vector<engine::Ptr<engine::ui::Image>> ImageForAccentuation;
        bool Enabled = false;
    };

    // The button's handler by name: "NextTutorial".
    static void RegisterMethods(engine::MethodTable& table);

    void OnEnable() override;
    void NextTutorial();
    void DeactivateAllTutorials();

    std::vector<Tutorial> tutorials;
    int indexOfNextTutorial = 0;

private:
    void Activate(Tutorial& tutorial);
    void Deactivate(Tutorial& tutorial);
};

} // namespace Game::GlobalComponent::Training
